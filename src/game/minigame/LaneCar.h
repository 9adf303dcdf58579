// One of Duolane's two cars: it sits on one of its two lanes and switches to the other on a tap.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class LaneCar : public Component {
    LURNO_COMPONENT(LaneCar)
public:
    static constexpr std::string_view kTag = "CAR";
    // How near a lane (world units) counts as on it.
    static constexpr float kLaneTolerance = 1e-2f;

    // World x of the two lanes.
    float leftLane = 0.0f;
    float rightLane = 0.0f;
    float rotationDegree = 25.0f;
    float rotationInterval = 0.1f;
    float moveInterval = 0.1f;

    // To the other lane; a car on neither lane stays.
    void ChangeLane();
    static bool IsOnLane(float x, float lane);
};

}  // namespace lurno
