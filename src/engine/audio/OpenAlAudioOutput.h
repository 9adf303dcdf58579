// Sound through the machine's sound device, on OpenAL Soft.
//
// One call sets it up: `auto audio = OpenAlAudioOutput::Open(runtime);` opens the default
// device, makes the output current and adds its frame update to the runtime. Keep the pointer
// for as long as the game should sound; destroying it puts the silent output back. When there
// is no sound device, Open logs one line and returns null, the silent output stays current and
// the game plays on without sound.
//
// Voices come from a fixed pool made at open: a source playing its own clip holds one voice,
// each one-shot borrows one until it ends, and when all are busy the oldest one-shot gives its
// voice up. Each clip is uploaded once, on first play, and its upload freed once the clip itself
// is gone. After the pool and the uploads exist, a frame allocates nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"

namespace lurno {

class Runtime;

class OpenAlAudioOutput : public AudioOutput {
public:
    static constexpr int kMaxVoices = 64;

    // Null (with one log line) when no sound device can be used. The runtime must outlive the
    // output.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioOutput> Open(Runtime& runtime);
    OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
    OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;
    ~OpenAlAudioOutput() override;

    void PlayOneShot(uint64_t sourceId, const AudioClip& clip, float volume) override;
    void Play(uint64_t sourceId, const AudioClip& clip, float volume, float pitch,
              bool loop) override;
    void Stop(uint64_t sourceId) override;
    void UpdateSource(uint64_t sourceId, const AudioSourceState& state) override;
    void UpdateListener(const AudioListenerState& state) override;
    void EndFrame() override;

    int voiceCount() const;
    // Voices holding a sound now (started, or waiting for the end of the frame to start).
    int busyVoiceCount() const;
    // Clips whose samples are on the device.
    int uploadedClipCount() const;
    // False when the device lacks the effects extension: high-pass filters are then ignored.
    bool hasFilters() const;

private:
    struct Device;
    explicit OpenAlAudioOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
};

}  // namespace lurno
