// The stunt force a car can fire from the drag ring of the touch panel. The stunt component
// implements it on the car; the panel only knows this interface.
//
// The charge (0..100) is the car's own `CarController::forceFilling`, which the stunt
// component fills over time; the panel fires only when it is exactly 100 and empties it after.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace lurno {

class CarForce : public Component {
public:
    // Charge, 0..100, as the stunt component keeps it in step with the car's forceFilling.
    float forceFilling = 0.0f;

    // Pushes the car towards `direction`, one of "N", "NE", "E", "SE", "S", "SW", "W", "NW"
    // (screen directions of the drag). An unknown name logs and does nothing.
    virtual void Force(std::string_view direction) = 0;
};

}  // namespace lurno
