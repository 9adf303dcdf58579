// Merges the skinned meshes below an object into one skinned mesh with one texture atlas, so a
// model dressed from many pieces draws in one call. Combines when it starts (or on Combine()):
// the parts, in hierarchy order, become one mesh on this object; their textures, tinted by
// their materials' colours, are packed into one atlas that a copy of `material` shows; the
// parts' objects are destroyed.
//
// Each part keeps its own bind poses in the merged bone list, so the merged mesh moves exactly
// as its parts did, whatever pose the bones are in when it merges.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lurno {

class SkinnedMeshCombiner : public Component {
    LURNO_COMPONENT(SkinnedMeshCombiner)
public:
    // The look of the merged mesh; its main texture becomes the atlas. Null: a plain material.
    MaterialRef material;

    // Merges now (once: a merged combiner does nothing more); returns the merged renderer, or
    // null (logged) when there was nothing to merge.
    SkinnedMeshRenderer* Combine();
    bool isMerged() const { return merged_.Get() != nullptr; }

protected:
    // Unless merged already by hand.
    void Start() override {
        if (!isMerged()) {
            Combine();
        }
    }

private:
    Handle<SkinnedMeshRenderer> merged_;
};

}  // namespace lurno
