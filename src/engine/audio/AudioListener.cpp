#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lurno {

void AudioListener::OnEnable() {
    enabled_.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(enabled_, this);
}

AudioListenerState AudioListener::State() {
    AudioListenerState state;
    state.volume = std::clamp(volume, 0.0f, 1.0f);
    if (const AudioListener* listener = Active()) {
        const Transform& at = listener->transform();
        state.position = at.position();
        state.forward = at.forward();
        state.up = at.up();
    }
    return state;
}

}  // namespace lurno
