// Gives a scene object its mesh. Clones of a template share the template's mesh until one of
// them edits it: EditableMesh() then gives that object a copy of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace lurno {

class MeshFilter : public Component {
    LURNO_COMPONENT(MeshFilter)

public:
    MeshFilter() = default;
    // A clone shares the original's mesh and owns none of its own yet.
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    const MeshRef& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshRef mesh) {
        mesh_ = std::move(mesh);
        owned_ = false;
    }
    // This object's own mesh, copied from the shared one the first time it is asked for.
    // Null when the filter has no mesh.
    Mesh* EditableMesh();

private:
    MeshRef mesh_;
    bool owned_ = false;
};

}  // namespace lurno
