/*
 * Checks new clock settings before storing them and restores the starting state on Reset.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

namespace lurno {

void Time::SetTimeScale(float scale) {
    state_.timeScale = scale > 0.0f ? scale : 0.0f;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0.0f)) {
        Log::Error("Time: refused fixed step length {} (must be above zero)", seconds);
        return;
    }
    state_.fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        state_.maximumDeltaTime = seconds;
    }
}

void Time::Reset() {
    state_ = State{};
}

}  // namespace lurno
