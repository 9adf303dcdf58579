// The overturn lift on every car: the player's car lying on its side or roof (roll between
// kRollLow and kRollHigh degrees) is lifted by kLift every kPeriod seconds, from kFirstDelay
// after it is made, until it has rolled back; turning it upright is left to the car's own
// recovery.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lurno {

class FixRotationVehicle : public Component {
    LURNO_COMPONENT(FixRotationVehicle)
public:
    static constexpr float kFirstDelay = 0.1f;           // s
    static constexpr float kPeriod = 0.35f;              // s
    static constexpr float kRollLow = 80.0f;             // degrees
    static constexpr float kRollHigh = 280.0f;           // degrees
    static constexpr glm::vec3 kLift{2.0f, 4.0f, 2.0f};  // m, world

    // Lifts the object once when it is the player's car and overturned.
    void CheckOverturn();

protected:
    void Start() override;
};

}  // namespace lurno
