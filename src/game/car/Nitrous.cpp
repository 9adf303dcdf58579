/*
 * Moves the charge one physics step along, burning or refilling it, and reports what the sound
 * should do; the caller owns both charges.
 */
#include "game/car/Nitrous.h"

namespace lurno {

NitrousSound Nitrous::Step(const NitrousInputs& in, float& charge, float& forceFilling,
                           float step) {
    NitrousSound sound;
    if (!settings.useNOS) {
        return sound;
    }
    if (in.boostInput > 1.5f && in.throttle >= 0.8f && charge > kEmpty) {
        // A step of 0.02 s takes 0.5, or 0.75 at the strong boost.
        charge -= (in.boostInput == 5.0f ? 1.5f : 1.0f) * kBurnRate * step;
        idleTime_ = 0.0f;
        sound.playing = true;
        // Uses the charge after the burn, so the step that brings it down to kEmpty already drops
        // the pitch to 1.
        sound.pitch = BoostMultiplier(settings.useNOS, in.boostInput, charge) >= 4.5f ? 2.5f : 1.0f;
    } else {
        if (charge < kFull && idleTime_ > 3.0f && in.drifting) {
            charge += kBurnRate / 1.5f * step;
        }
        idleTime_ += step;
        sound.stop = in.boostInput < 1.5f;
    }
    if (forceFilling < 100.0f && in.drifting) {
        forceFilling += 15.0f * step;
    }
    return sound;
}

float Nitrous::BoostMultiplier(bool useNOS, float boostInput, float charge) {
    return useNOS && charge > kEmpty ? boostInput : 1.0f;
}

}  // namespace lurno
