// Rounded body-part meshes for the characters, built by lofting: a stack of elliptical rings
// (bottom to top along +y), joined into a smooth skin and closed at both ends. Limbs taper,
// heads and hands are squashed spheres, shoes are lofted along the foot.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Mesh.h"

namespace lurno {

// One cross-section: its centre and its half widths across x and z.
struct LoftRing {
    glm::vec3 center{0.0f};
    float radiusX = 0.1f;
    float radiusZ = 0.1f;
};

class BodyMesh {
public:
    // Joins the rings in order, closing the first and last with flat caps. Fewer than two rings
    // give an empty mesh (logged).
    static MeshRef Loft(std::string name, const std::vector<LoftRing>& rings, int segments = 18);
    // An ellipsoid of these half sizes centred on `center`.
    static MeshRef Ellipsoid(std::string name, glm::vec3 radii, glm::vec3 center = glm::vec3(0.0f),
                             int segments = 18);
    // A limb hanging down from its joint at the origin: `length` long, `top` and `bottom` the
    // half widths (x, z) at its ends, with a gentle bulge a third of the way down and
    // rounded ends.
    static MeshRef Limb(std::string name, float length, glm::vec2 top, glm::vec2 bottom,
                        float bulge = 1.08f);
};

}  // namespace lurno
