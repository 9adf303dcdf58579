// The fall guard: an object that has fallen through the world (down to kFloor or below) is put
// back at kRestart, above the middle of the map.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lurno {

class ResetPosition : public Component {
    LURNO_COMPONENT(ResetPosition)
public:
    static constexpr float kFloor = -18.5f;                  // m
    static constexpr glm::vec3 kRestart{0.0f, 18.5f, 0.0f};  // m, world

protected:
    void Update() override;
};

}  // namespace lurno
