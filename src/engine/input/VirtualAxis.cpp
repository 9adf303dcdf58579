/*
 * Moves a key-driven axis value one time step towards its target.
 */
#include "engine/input/VirtualAxis.h"

#include <cmath>

#include "engine/core/MathUtils.h"

namespace lurno {

float VirtualAxis::Step(float value, float target, float seconds) const {
    if (target == 0.0f) {
        return math::MoveTowards(value, 0.0f, gravity * seconds);
    }
    // From 0.6 with target -1, the step starts at 0, not 0.6.
    if (snap && value != 0.0f && std::signbit(value) != std::signbit(target)) {
        value = 0.0f;
    }
    return math::MoveTowards(value, target, sensitivity * seconds);
}

}  // namespace lurno
