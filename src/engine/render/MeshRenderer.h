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
    // This renderer's own copy of material `index`, made on the first call and put in its
    // place, so that changing it changes no other renderer sharing the original. A clone of this
    // renderer shares the copy until it asks for its own. Null when there is no such material.
    Material* InstanceMaterial(size_t index = 0) {
        if (index >= materials.size() || materials[index] == nullptr) {
            return nullptr;
        }
        if (instancedBy_ != this) {
            instanced_.clear();
            instancedBy_ = this;
        }
        if (index >= instanced_.size()) {
            instanced_.resize(materials.size(), nullptr);
        }
        if (instanced_[index] != materials[index].get()) {
            materials[index] = std::make_shared<Material>(*materials[index]);
            instanced_[index] = materials[index].get();
        }
        return materials[index].get();
    }

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }

private:
    bool lodVisible_ = true;
    // The copies this renderer made; a clone (which copies these fields) is told apart by
    // `instancedBy_`, so it never takes its original's copies for its own.
    std::vector<const Material*> instanced_;
    const MeshRenderer* instancedBy_ = nullptr;
};

}  // namespace lurno
