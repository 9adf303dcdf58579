// Where sources send their sound. Headless runs (and machines without a sound device) use the
// silent output; a real device output replaces it through SetCurrent.
#pragma once

#include <cstdint>
#include <memory>

namespace lurno {

struct AudioClip;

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

    // The output in use; never null (the silent one by default).
    static AudioOutput& Current();
    // Null puts the silent output back. The output is not owned.
    static void SetCurrent(AudioOutput* output);
};

class SilentAudioOutput : public AudioOutput {
public:
    void PlayOneShot(uint64_t, const AudioClip&, float) override {}
    void Play(uint64_t, const AudioClip&, float, float, bool) override {}
    void Stop(uint64_t) override {}
};

}  // namespace lurno
