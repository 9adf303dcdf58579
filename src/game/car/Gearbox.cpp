/*
 * Answers which gear to ask for from the state the caller passes in; an empty answer means no
 * shift. Besides the settings, the box remembers between calls just whether reverse is allowed.
 * UpdateReverseAllowed sets that and AutomaticShift reads it, so the update belongs before the
 * shift query in a step; the manual shifts do not consult it.
 */
#include "game/car/Gearbox.h"

namespace lurno {

// Between the two cases the last answer stands: without autoReverse, a brake of 0.5 at 0.5 m/s
// changes nothing.
void Gearbox::UpdateReverseAllowed(float brakePedal, float speed, float forwardVelocity) {
    if (settings.autoReverse || (brakePedal < 0.1f && speed < 5.0f)) {
        reverseAllowed_ = true;
    } else if (brakePedal > 0.0f && forwardVelocity > 1.0f) {
        reverseAllowed_ = false;
    }
}

std::optional<int> Gearbox::AutomaticShift(const GearboxInputs& in,
                                           std::span<const float> shiftSpeeds) const {
    if (!settings.automatic || in.changingGear) {
        return std::nullopt;
    }
    if (settings.selectsReverse && !settings.semiAutomatic) {
        if (in.brakeInput > 0.9f && in.forwardVelocity < 1.0f && reverseAllowed_ &&
            in.direction != -1) {
            return kReverse;
        }
        if (in.brakeInput < 0.1f && in.forwardVelocity > -1.0f && in.direction == -1) {
            return 0;
        }
    }
    const int gear = in.currentGear;
    // The top-gear test comes first because shiftSpeeds has no entry for that gear.
    if (gear < settings.totalGears - 1 && in.speed >= shiftSpeeds[gear] && in.frontLeftRpm > 0.0f &&
        (!settings.semiAutomatic || in.direction != -1)) {
        return gear + 1;
    }
    // With an up-shift speed of 50 km/h the gear above drops back below 40, a gap that keeps the
    // box from hunting between the two.
    if (gear > 0 && in.speed < 0.8f * shiftSpeeds[gear - 1] && in.direction != -1) {
        return gear - 1;
    }
    return std::nullopt;
}

std::optional<int> Gearbox::ShiftUp(int currentGear, int direction, bool changingGear) const {
    if (currentGear >= settings.totalGears - 1 || changingGear) {
        return std::nullopt;
    }
    return direction == -1 ? 0 : currentGear + 1;
}

std::optional<int> Gearbox::ShiftDown(int currentGear) const {
    if (currentGear < 0) {
        return std::nullopt;
    }
    return currentGear - 1;
}

EngagedGear Gearbox::Engage(int gear) {
    if (gear == kReverse) {
        return {0, -1};
    }
    return {gear, 1};
}

}  // namespace lurno
