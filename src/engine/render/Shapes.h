// Simple meshes for props, tool scenes and tests: boxes, ground planes and spheres, centred on
// the origin, with normals and uvs, wound so that their faces look outwards.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Mesh.h"

namespace lurno {

class Shapes {
public:
    static MeshRef Box(const glm::vec3& size);
    // Facing up (+y); uvs repeat `tiles` times across.
    static MeshRef Plane(const glm::vec2& size, float tiles = 1.0f);
    static MeshRef Sphere(float radius, int segments = 24);
};

}  // namespace lurno
