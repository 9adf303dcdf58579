// A capsule in the object's local space: a cylinder of `height` end to end (caps included)
// along one local axis, with hemispherical caps.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace lurno {

class CapsuleCollider : public Collider {
    LURNO_COMPONENT(CapsuleCollider)
public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    glm::vec3 center{0.0f};  // local
    float radius = 0.5f;     // metres
    float height = 2.0f;     // metres, end to end; below 2·radius it is a sphere
    int direction = YAxis;   // outside 0..2 is logged and taken as YAxis

private:
    void CreateShape(const glm::vec3& scale, ColliderState& state) const override;
};

}  // namespace lurno
