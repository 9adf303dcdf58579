// A box in the object's local space.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace lurno {

class BoxCollider : public Collider {
    LURNO_COMPONENT(BoxCollider)
public:
    glm::vec3 center{0.0f};  // local
    glm::vec3 size{1.0f};    // local, metres; each axis at or below 0 is logged and taken as 1 mm

private:
    void CreateShape(const glm::vec3& scale, ColliderState& state) const override;
};

}  // namespace lurno
