// A sound emitter on a scene object.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace lurno {

class AudioSource : public Component {
    LURNO_COMPONENT(AudioSource)
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    // 0 = heard the same everywhere (interface), 1 = placed in the world.
    float spatialBlend = 0.0f;

    void Play();
    void Stop();
    // Plays `oneShot` once at volume × volumeScale; a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // True from Play until Stop, or until a clip that does not loop has played through.
    bool isPlaying() const;
    uint64_t sourceId() const { return playback_.sourceId; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // What the source is doing now. A clone of a playing source is a new, silent source, so
    // copying a component copies none of this.
    struct Playback {
        uint64_t sourceId = 0;  // given on Awake
        bool playing = false;
        double endsAt = 0.0;
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };
    Playback playback_;
    static uint64_t NextSourceId();
};

}  // namespace lurno
