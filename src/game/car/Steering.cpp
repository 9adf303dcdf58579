/*
 * Narrows the steering limit with speed, smooths the driver's input and combines the two into a
 * wheel angle; WheelAngle works from the value Smooth last stored.
 */
#include "game/car/Steering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtils.h"

namespace lurno {

float Steering::Limit(float speed) const {
    // From 40 degrees at rest, the default settings give 27.5 at 50 km/h.
    return math::Lerp(baseAngle_, settings.highSpeedSteerAngle,
                      speed / settings.highSpeedSteerAngleAtSpeed);
}

float Steering::Smooth(float steerInput, float speed) {
    // Sizes are compared without sign, so a swing from 0.5 to -0.4 is taken at once.
    if (settings.steerAngleSensitivityAdjuster && std::abs(steerInput) > std::abs(smoothed_)) {
        // At a standstill the steering follows at once.
        const float rate = speed > 0.0f ? 3.0f / speed : std::abs(steerInput);
        smoothed_ = math::MoveTowards(smoothed_, steerInput, rate);
    } else {
        smoothed_ = steerInput;
    }
    return smoothed_;
}

float Steering::WheelAngle(float limit, float driftSteerOffset, int gear) const {
    float input = smoothed_;
    if (settings.applyCounterSteering && gear != 0) {
        input += driftSteerOffset;
    }
    return std::clamp(limit * input, -limit, limit);
}

}  // namespace lurno
