/*
 * Changes the time scale and the sound level together, with `paused_` deciding which calls take
 * effect.
 */
#include "game/flow/GamePause.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

namespace lurno {

void GamePause::Pause() {
    if (paused_) {
        return;
    }
    paused_ = true;
    // Read before the scale is zeroed. Without the check above, a second Pause would store 0 here
    // and Resume would leave the world stopped.
    heldTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
    AudioListener::duck = kDuckedVolume;
}

void GamePause::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    Time::SetTimeScale(heldTimeScale_);
    AudioListener::duck = 1.0f;
}

}  // namespace lurno
