// The moving face of a map's water: every frame, small waves running two ways roll over the
// surface mesh (an own copy of the object's mesh), and its normals follow them, so that the sky
// it mirrors ripples. The collider the wheels ride on stays flat; only the look moves.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class MeshFilter;

class WaterSurface : public Component {
    LURNO_COMPONENT(WaterSurface)
public:
    float amplitude = 0.05f;  // m
    float wavelength = 6.0f;  // m
    float waveSpeed = 1.5f;   // m/s

protected:
    void Start() override;
    void Update() override;

private:
    Handle<MeshFilter> filter_;
    std::vector<glm::vec3> rest_;
};

}  // namespace lurno
