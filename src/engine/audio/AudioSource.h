// A sound emitter on a scene object. It plays its own clip (Play/Stop, looped or not) and any
// number of one-shots over it (PlayOneShot). A source with spatialBlend above 0.5 is placed in
// the world at its object's position and fades with distance from the listener; otherwise it
// is heard the same everywhere. An AudioHighPassFilter on the same object filters it.
//
// The fields may change at any time; the AudioSystem sends them to the output once a frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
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
    // World units. Full volume up to minDistance, falling as minDistance / distance (scaled by
    // rolloff) out to maxDistance, and no lower beyond it.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float rolloff = 1.0f;
    // How strongly its motion against the listener bends its pitch; 0 turns that off.
    float dopplerLevel = 1.0f;

    void Play();
    void Stop();
    // Plays `oneShot` once at volume × volumeScale; a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // True from Play until Stop, or until a clip that does not loop has played through.
    bool isPlaying() const;
    uint64_t sourceId() const { return playback_.sourceId; }

    // True while its own clip or a one-shot may still be heard.
    bool isSounding() const;
    // The settings the output gets this frame, in world space. The velocity is the motion since
    // the previous call `seconds` ago; the first call after a silence counts as standing still.
    AudioSourceState FrameState(float seconds);
    // Called while it is silent, so that a jump made in the meantime is not heard as speed.
    void ForgetMotion() { playback_.moved = false; }

    // Enabled sources on active objects, in the order they were enabled.
    static const std::vector<AudioSource*>& Enabled() { return enabled_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the source is doing now. A clone of a playing source is a new, silent source, so
    // copying a component copies none of this.
    struct Playback {
        uint64_t sourceId = 0;  // given on Awake
        bool playing = false;
        double endsAt = 0.0;
        double oneShotsEndAt = 0.0;
        bool moved = false;  // lastPosition holds the previous frame's position
        glm::vec3 lastPosition{0.0f};
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };
    Playback playback_;
    static uint64_t NextSourceId();
    static inline std::vector<AudioSource*> enabled_;
};

}  // namespace lurno
