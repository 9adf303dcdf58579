// Draws the mesh of the MeshFilter on the same object, one material per sub-mesh (the last
// material serves any sub-mesh beyond the list). A renderer without a filter, mesh or material
// draws nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Registered.h"

namespace lurno {

class MeshRenderer : public Component, public Registered<MeshRenderer> {
    LURNO_COMPONENT(MeshRenderer)
    std::vector<MaterialRef> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    // Metres from the camera to the nearest of its bounds beyond which it is neither drawn nor
    // cast as a shadow (the quality level scales it); 0 draws it at any distance. For props,
    // which nobody misses a few hundred metres down the street.
    float cullDistance = 0.0f;
    // Drawn into the sun's shadow map only: a cheap stand-in caster for a detailed object.
    bool shadowsOnly = false;

    // The first material, or null.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }

    // False while a LodGroup shows another of its levels.
    bool lodVisible() const { return lodVisible_; }
    void SetLodVisible(bool visible) { lodVisible_ = visible; }

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }

private:
    bool lodVisible_ = true;
};

}  // namespace lurno
