// Where sources send their sound. Headless runs (and machines without a sound device) use the
// silent output, which plays nothing but remembers what was asked of it; the device output
// (OpenAlAudioOutput) replaces it through SetCurrent.
//
// Sources are named by id. Play, PlayOneShot and Stop arrive as the game calls them; once a
// frame the AudioSystem sends the listener and every sounding source's settings, then EndFrame.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace lurno {

struct AudioClip;

// A source's settings as the output needs them, in world space.
struct AudioSourceState {
    float volume = 1.0f;   // 0..1
    float pitch = 1.0f;    // 0 or more; 1 plays at the clip's own speed
    bool spatial = false;  // false: heard the same everywhere (interface, music)
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;    // full volume up to here
    float maxDistance = 500.0f;  // no further fall-off beyond here
    float rolloff = 1.0f;        // 1: volume = minDistance / distance
    // World units per second, already scaled by the source's Doppler level; zero when flat.
    glm::vec3 velocity{0.0f};
    // Gain of the low frequencies under the high-pass filter; 1 when the source has none.
    float highPassGainLF = 1.0f;
};

struct AudioListenerState {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};  // world units per second
    float volume = 1.0f;       // master volume, 0..1
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts `clip` once on source `sourceId` at `volume` (0..1), mixed over what that source
    // already plays.
    virtual void PlayOneShot(uint64_t sourceId, const AudioClip& clip, float volume) = 0;
    // Starts the source's own clip, replacing what it played.
    virtual void Play(uint64_t sourceId, const AudioClip& clip, float volume, float pitch,
                      bool loop) = 0;
    virtual void Stop(uint64_t sourceId) = 0;

    // The frame's settings of a sounding source: its own clip and its one-shots follow them
    // (a one-shot keeps the volume it started with).
    virtual void UpdateSource(uint64_t /*sourceId*/, const AudioSourceState& /*state*/) {}
    virtual void UpdateListener(const AudioListenerState& /*state*/) {}
    // After the frame's updates: a chance to reclaim voices whose sound has ended.
    virtual void EndFrame() {}

    // The output in use; never null (the silent one by default).
    static AudioOutput& Current();
    // Null puts the silent output back. The output is not owned.
    static void SetCurrent(AudioOutput* output);
};

// Plays nothing. Keeps what each source was last asked to play and its latest settings, and a
// count of one-shots with the most recent few, so tests can see what would have been heard.
class SilentAudioOutput : public AudioOutput {
public:
    struct SourcePlayback {
        std::string clip;
        bool loop = false;
        AudioSourceState state;  // volume and pitch as given to Play until the first update
    };
    struct OneShot {
        uint64_t sourceId = 0;
        std::string clip;
        float volume = 0.0f;
    };
    static constexpr size_t kRecentOneShots = 32;

    void PlayOneShot(uint64_t sourceId, const AudioClip& clip, float volume) override;
    void Play(uint64_t sourceId, const AudioClip& clip, float volume, float pitch,
              bool loop) override;
    void Stop(uint64_t sourceId) override;
    void UpdateSource(uint64_t sourceId, const AudioSourceState& state) override;
    void UpdateListener(const AudioListenerState& state) override { listener_ = state; }

    // What the source plays as its own clip; null when it was never started or was stopped.
    const SourcePlayback* Playing(uint64_t sourceId) const;
    // Oldest first, at most kRecentOneShots.
    const std::vector<OneShot>& recentOneShots() const { return recentOneShots_; }
    uint64_t oneShotCount() const { return oneShotCount_; }
    const AudioListenerState& listener() const { return listener_; }

private:
    std::unordered_map<uint64_t, SourcePlayback> playing_;
    std::vector<OneShot> recentOneShots_;
    uint64_t oneShotCount_ = 0;
    AudioListenerState listener_;
};

}  // namespace lurno
