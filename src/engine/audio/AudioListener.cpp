/*
 * Keeps a stack of enabled listeners and turns the top one into the state an output hears from.
 * FrameState also remembers that listener and its position, so each call measures motion against
 * the one before.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lurno {

void AudioListener::OnEnable() {
    enabled_.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(enabled_, this);
}

AudioListenerState AudioListener::FrameState(float seconds) {
    AudioListenerState state;
    // NaN passes a clamp untouched, and a device fed it goes silent or worse.
    const float heard = volume * duck;
    state.volume = std::isnan(heard) ? 0.0f : std::clamp(heard, 0.0f, 1.0f);
    AudioListener* listener = Active();
    if (listener != nullptr) {
        const Transform& at = listener->transform();
        state.position = at.position();
        state.forward = at.forward();
        state.up = at.up();
        // A change of listener would otherwise read as a huge speed. Moving 3 units in 0.5 seconds
        // gives 6 units per second.
        if (listener == last_.Get() && seconds > 0.0f) {
            state.velocity = (state.position - lastPosition_) / seconds;
        }
    }
    last_ = listener;
    lastPosition_ = state.position;
    return state;
}

}  // namespace lurno
