// A sphere in the object's local space; scaled by the largest axis of the object's scale.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace lurno {

class SphereCollider : public Collider {
    LURNO_COMPONENT(SphereCollider)
public:
    glm::vec3 center{0.0f};  // local
    float radius = 0.5f;     // metres; at or below 0 is logged and taken as 1 mm

private:
    void CreateShape(const glm::vec3& scale, ColliderState& state) const override;
};

}  // namespace lurno
