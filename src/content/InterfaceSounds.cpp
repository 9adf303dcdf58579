/*
 * Synthesises the interface sounds from a fixed table of recipes, each a name and a list of short
 * tones. Registering walks the table and makes one clip per entry; making a clip looks the recipe
 * up by name, sizes a silent buffer to the end of its last tone, adds each tone into it and clamps
 * the sum. The noise state is local to each clip, so a sound comes out the same whatever was made
 * before it.
 */
#include "content/InterfaceSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lurno {
namespace {

enum class Wave { Sine, Square, Triangle, Noise };

// One note of a sound: a pitch glide with a quick attack and an exponential decay.
struct Tone {
    // Tones may overlap or leave gaps, and their order in the list does not affect the clip's
    // length.
    float start;  // seconds from the start of the sound
    float length;
    float fromHz;
    float toHz;
    Wave wave;
    float volume;
};

struct SoundRecipe {
    std::string_view name;
    std::vector<Tone> tones;
};

// The table is built on the first call and kept for the process, so the reference stays valid.
// Names are matched by exact case: "click" and "Click" are two different sounds.
const std::vector<SoundRecipe>& Recipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"click", {{0.0f, 0.04f, 1800, 1200, Wave::Sine, 0.6f}}},
        {"Click", {{0.0f, 0.05f, 1400, 900, Wave::Triangle, 0.6f}}},
        {"PaintClick", {{0.0f, 0.05f, 2200, 1600, Wave::Sine, 0.5f}}},
        {"Blob", {{0.0f, 0.12f, 220, 520, Wave::Sine, 0.7f}}},
        {"Paint", {{0.0f, 0.25f, 3000, 3000, Wave::Noise, 0.25f}}},
        {"CoinBag",
         {{0.0f, 0.08f, 1976, 1976, Wave::Square, 0.25f},
          {0.07f, 0.08f, 2637, 2637, Wave::Square, 0.25f},
          {0.14f, 0.2f, 3136, 3136, Wave::Square, 0.2f}}},
        {"ChainUnlock",
         {{0.0f, 0.06f, 5000, 5000, Wave::Noise, 0.3f},
          {0.08f, 0.06f, 5000, 5000, Wave::Noise, 0.3f},
          {0.18f, 0.25f, 660, 990, Wave::Triangle, 0.5f}}},
        {"Dingaling",
         {{0.0f, 0.3f, 1318, 1318, Wave::Sine, 0.5f},
          {0.15f, 0.45f, 1760, 1760, Wave::Sine, 0.5f}}},
        {"Teleport", {{0.0f, 0.5f, 200, 1800, Wave::Triangle, 0.5f}}},
        {"Tada",
         {{0.0f, 0.12f, 523, 523, Wave::Square, 0.3f},
          {0.12f, 0.12f, 659, 659, Wave::Square, 0.3f},
          {0.24f, 0.45f, 784, 784, Wave::Square, 0.3f}}},
        {"CameraCapture",
         {{0.0f, 0.05f, 6000, 6000, Wave::Noise, 0.5f},
          {0.08f, 0.1f, 6000, 6000, Wave::Noise, 0.4f}}},
        {"AddCoins",
         {{0.0f, 0.06f, 1900, 2400, Wave::Sine, 0.5f},
          {0.07f, 0.06f, 2600, 3100, Wave::Sine, 0.45f}}},
        {"OpenSlide", {{0.0f, 0.2f, 400, 900, Wave::Noise, 0.25f}}},
        {"CloseSlide", {{0.0f, 0.2f, 900, 400, Wave::Noise, 0.25f}}},
        {"BuySuccess",
         {{0.0f, 0.1f, 880, 880, Wave::Triangle, 0.5f},
          {0.1f, 0.1f, 1109, 1109, Wave::Triangle, 0.5f},
          {0.2f, 0.3f, 1319, 1319, Wave::Triangle, 0.5f}}},
        {"NotEnough",
         {{0.0f, 0.15f, 220, 200, Wave::Square, 0.3f},
          {0.17f, 0.25f, 185, 160, Wave::Square, 0.3f}}},
        {"EnterCar", {{0.0f, 0.15f, 120, 80, Wave::Triangle, 0.6f}}},
        {"DoorOpen", {{0.0f, 0.18f, 300, 180, Wave::Noise, 0.35f}}},
        {"DoorClose",
         {{0.0f, 0.1f, 90, 60, Wave::Sine, 0.8f}, {0.0f, 0.05f, 1500, 1500, Wave::Noise, 0.3f}}},
        {"PortalClick", {{0.0f, 0.3f, 600, 1500, Wave::Sine, 0.5f}}},
        {"SurfClick", {{0.0f, 0.3f, 1500, 500, Wave::Sine, 0.5f}}},
        {"CollectStar",
         {{0.0f, 0.1f, 1319, 1319, Wave::Sine, 0.5f},
          {0.08f, 0.1f, 1760, 1760, Wave::Sine, 0.5f},
          {0.16f, 0.2f, 2637, 2637, Wave::Sine, 0.5f}}},
    };
    return recipes;
}

// Expects phase in [0, 1); the square and triangle shapes are wrong outside it. Only Noise reads
// and advances `noise`.
float Oscillator(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // fixed seed: the same sound every run
            // The top 24 bits fit a float exactly: 0 gives -1, and 2^23 gives 0, so the result
            // lies in [-1, 1).
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::shared_ptr<AudioClip> InterfaceSounds::Make(std::string_view name) {
    for (const SoundRecipe& recipe : Recipes()) {
        if (recipe.name != name) {
            continue;
        }
        float total = 0.0f;
        for (const Tone& tone : recipe.tones) {
            total = std::max(total, tone.start + tone.length);
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(name);
        clip->sampleRate = kSampleRate;
        // The longest reach sets the size: CoinBag ends at 0.14 + 0.2 = 0.34 s, about 14995
        // samples. The extra sample keeps the buffer from being empty.
        clip->samples.assign(static_cast<size_t>(total * kSampleRate) + 1, 0.0f);
        // Carried on from tone to tone, so the two noise bursts of ChainUnlock differ from each
        // other.
        uint32_t noise = 12345u;
        for (const Tone& tone : recipe.tones) {
            const auto first = static_cast<size_t>(tone.start * kSampleRate);
            const auto count = static_cast<size_t>(tone.length * kSampleRate);
            float phase = 0.0f;
            for (size_t i = 0; i < count && first + i < clip->samples.size(); ++i) {
                const float t = static_cast<float>(i) / kSampleRate;
                const float along = t / tone.length;
                const float hz = tone.fromHz + (tone.toHz - tone.fromHz) * along;
                // The phase is summed step by step because the pitch glides; working it out from
                // the current pitch and the time would bend the glide. "click" passes 1500 Hz
                // halfway from 1800 to 1200.
                phase = std::fmod(phase + hz / kSampleRate, 1.0f);
                // A 4 ms ramp from zero avoids a click at the start; the decay leaves exp(-4),
                // about 2 %, at the tone's end.
                const float attack = std::min(1.0f, t / 0.004f);
                const float decay = std::exp(-4.0f * along);
                clip->samples[first + i] +=
                    tone.volume * attack * decay * Oscillator(tone.wave, phase, noise);
            }
        }
        // Tones are added unscaled, so a recipe with several loud ones at once could pass full
        // scale.
        for (float& sample : clip->samples) {
            sample = std::clamp(sample, -1.0f, 1.0f);
        }
        return clip;
    }
    return nullptr;
}

// Each call renders every sound anew before registering it. Make finds the first recipe of a name,
// so names in the table must be unique.
void InterfaceSounds::Register() {
    for (const SoundRecipe& recipe : Recipes()) {
        AudioClips::Register(Make(recipe.name));
    }
}

}  // namespace lurno
