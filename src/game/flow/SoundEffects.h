// The interface sound player: one for the whole run, kept across scenes. Each scene may carry
// one; the first to start becomes the player and later ones remove themselves.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class AudioSource;

class SoundEffects : public Component {
    LURNO_COMPONENT(SoundEffects)
    // Set by the scene, or taken from the object when left empty.
    Handle<AudioSource> audioSource;

    static inline Handle<SoundEffects> instance;
    static inline Handle<AudioSource> source;

    // Plays the clip of that resource name once on the shared source. A missing clip, or no
    // player yet, plays nothing.
    static void PlaySound(std::string_view name);

protected:
    void Start() override;
};

}  // namespace lurno
