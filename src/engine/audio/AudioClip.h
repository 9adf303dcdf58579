// A sound: mono or interleaved stereo PCM samples in [-1, 1] at any sample rate. Clips are
// shared, immutable assets held through std::shared_ptr; content synthesises them (or converts
// 16-bit PCM with FromPcm16) and registers them by resource name. A device output uploads each
// clip once and frees the upload when the last owner lets the clip go.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lurno {

struct AudioClip : std::enable_shared_from_this<AudioClip> {
    AudioClip() = default;

    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    float lengthSeconds() const {
        return samples.empty()
                   ? 0.0f
                   : static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
    }

    // Empty when the clip can be played; otherwise why not ("2 channels only", ...). Outputs
    // log this once per clip and play nothing for it.
    std::string_view Problem() const;

    // A clip from signed 16-bit PCM, interleaved when stereo.
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, int sampleRate, int channels,
                                                std::span<const int16_t> pcm);
};

// Clips by resource name, for the whole run.
class AudioClips {
public:
    // Registering a name again replaces the clip.
    static void Register(std::shared_ptr<const AudioClip> clip);
    // Null when no clip has that name.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    static void Clear();
};

}  // namespace lurno
