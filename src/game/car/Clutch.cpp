/*
 * Step chooses a target from gear, launch and throttle, eases the clutch toward it, then lets the
 * forced openings override the result.
 */
#include "game/car/Clutch.h"

#include <cmath>

#include "engine/core/MathUtils.h"

namespace lurno {

float Clutch::Step(const ClutchInputs& in, float clutch, float step) const {
    float target = 0.0f;
    if (in.gear != 0) {
        target = in.changingGear ? 1.0f : 0.0f;
    } else if (settings.useClutchMarginAtFirstGear && in.launched < 0.25f) {
        target = 1.0f;
    } else {
        // At half the shift speed with inertia 0.25 this gives 0.125. A shift speed of 0 counts as
        // reached, which avoids dividing by zero.
        const float engaged =
            math::Lerp(settings.clutchInertia, 0.0f,
                       in.firstShiftSpeed > 0.0f ? in.rearWheelSpeed / in.firstShiftSpeed : 1.0f);
        target = math::Lerp(1.0f, engaged, std::abs(in.throttle));
    }
    clutch = math::Lerp(clutch, target, 5.0f * step);
    if (in.cutGas || in.handbrake >= kHandbrakeOpens || in.neutral) {
        clutch = 1.0f;
    }
    return math::Clamp01(clutch);
}

float Clutch::Launch(float launched, float throttle, float frameTime) {
    launched += throttle >= 0.1f ? throttle * frameTime : -frameTime;
    return math::Clamp01(launched);
}

}  // namespace lurno
