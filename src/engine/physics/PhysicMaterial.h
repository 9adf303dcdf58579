// Surface properties shared by colliders. A material is identified by the object itself: the
// wheels' ground table compares the shared pointer, not the name, so two materials with equal
// values are still different grounds.
#pragma once

#include <memory>
#include <string>

namespace lurno {

struct PhysicMaterial {
    std::string name;
    // Coefficients for sliding and resting contact; the pair combines as the product of both.
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    // 0 = no bounce, 1 = elastic; the pair combines as the product of both.
    float bounciness = 0.0f;
};

using PhysicMaterialRef = std::shared_ptr<PhysicMaterial>;

}  // namespace lurno
