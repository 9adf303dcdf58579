// A sound: mono or interleaved stereo PCM samples in [-1, 1]. Clips are shared, immutable
// assets; content synthesises them or loads them and registers them by resource name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lurno {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    float lengthSeconds() const {
        return samples.empty()
                   ? 0.0f
                   : static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
    }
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
