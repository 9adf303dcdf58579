/*
 * Computes the motorbike sounds as sample buffers and keeps them in AudioClips, which serves as
 * the cache: a public method looks its names up first and synthesises only when a clip is missing.
 * Engine loops come from Loop, the gear click and crash from Burst, and the nitrous hiss fills its
 * own buffer. All of them end in Make, which sets the level and registers the clip. Noise is
 * seeded from the bike's name or from fixed numbers, so the results repeat from run to run.
 */
#include "content/bikes/BikeSoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace lurno {
namespace {

constexpr float kTwoPi = 6.28318531f;

struct Cylinders {
    int cylinders;
    float brightness;  // how sharp each exhaust pulse is
};

Cylinders EngineOf(std::string_view bike) {
    if (bike == "Bike1") {
        return {4, 1.4f};
    }
    if (bike == "Bike3") {
        return {1, 0.7f};
    }
    return {2, 1.0f};
}

// A small noise source that gives the same samples every run.
class Noise {
public:
    // The lowest bit is set because a zero state would stay zero through every shift and xor.
    explicit Noise(uint32_t seed) : state_(seed | 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits over 0x800000 give 0 to just under 2, so samples run from -1 to just
        // below 1.
        return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x800000) - 1.0f;
    }

private:
    uint32_t state_;
};

std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples) {
    // Brings the loudest sample, of either sign, to 0.9. The buffer must not be empty, as the peak
    // is read through an iterator; the 1e-6 floor keeps silence from dividing by zero.
    const float peak = std::max(
        1e-6f, std::abs(*std::max_element(samples.begin(), samples.end(), [](float a, float b) {
            return std::abs(a) < std::abs(b);
        })));
    for (float& sample : samples) {
        sample *= 0.9f / peak;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = BikeSoundClips::kSampleRate;
    clip->samples = std::move(samples);
    AudioClips::Register(clip);
    return clip;
}

// A loop of exhaust pulses at `rpm`: a whole number of engine cycles (two crank turns), so it
// repeats without a seam. `load` opens the sound up (more noise, more harmonics).
std::vector<float> Loop(const Cylinders& engine, float rpm, float load, int cycles, uint32_t seed) {
    // Two turns at 1200 rpm take 0.1 s, so 8 cycles are 0.8 s or 17640 samples; 20 cycles at 3000
    // rpm come to the same length.
    const float cycle = 120.0f / rpm;  // s
    const int count = static_cast<int>(std::round(cycle * cycles * BikeSoundClips::kSampleRate));
    std::vector<float> out(static_cast<size_t>(count), 0.0f);
    Noise noise(seed);
    const float interval = cycle / static_cast<float>(engine.cylinders);
    const float decay = 0.25f * interval / engine.brightness;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / BikeSoundClips::kSampleRate;
        // Time since the last pulse: decay and tone both restart from it, once per cylinder in
        // each cycle.
        const float since = std::fmod(t, interval);
        const float pulse = std::exp(-since / decay);
        const float tone = std::sin(kTwoPi * (180.0f + 260.0f * engine.brightness) * since);
        out[static_cast<size_t>(i)] =
            pulse * (0.7f * tone + (0.15f + 0.35f * load) * noise.Next()) +
            0.1f * std::sin(kTwoPi * t / interval);
    }
    return out;
}

// Noise over a sine, fading out. The length spans about five decay times: the crash's 0.9 s
// against 0.18 s ends at e^-5, under 1%, so it stops without a jump.
std::vector<float> Burst(float seconds, float decay, float tone, uint32_t seed) {
    const int count = static_cast<int>(seconds * BikeSoundClips::kSampleRate);
    std::vector<float> out(static_cast<size_t>(count));
    Noise noise(seed);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / BikeSoundClips::kSampleRate;
        out[static_cast<size_t>(i)] =
            std::exp(-t / decay) * (noise.Next() + 0.5f * std::sin(kTwoPi * tone * t));
    }
    return out;
}

// 32-bit FNV-1a; the cast to uint8_t gives the same hash whether char is signed or not.
uint32_t Seed(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

}  // namespace

BikeEngineClips BikeSoundClips::Engine(std::string_view bikeName) {
    const std::string base(bikeName);
    BikeEngineClips clips{AudioClips::Find(base + " Engine Idle"),
                          AudioClips::Find(base + " Engine Low"),
                          AudioClips::Find(base + " Engine High")};
    // One missing clip is enough to rebuild all three.
    if (clips.idle && clips.low && clips.high) {
        return clips;
    }
    const Cylinders engine = EngineOf(bikeName);
    const uint32_t seed = Seed(bikeName);
    clips.idle = Make(base + " Engine Idle", Loop(engine, 1200.0f, 0.1f, 8, seed));
    clips.low = Make(base + " Engine Low", Loop(engine, 3000.0f, 0.3f, 20, seed + 1));
    clips.high = Make(base + " Engine High", Loop(engine, 3000.0f, 1.0f, 20, seed + 2));
    return clips;
}

std::shared_ptr<const AudioClip> BikeSoundClips::Nitro() {
    if (auto found = AudioClips::Find("Bike Nitro")) {
        return found;
    }
    // Steady hiss: a loop of noise with a slow flutter.
    const int count = kSampleRate;
    std::vector<float> out(static_cast<size_t>(count));
    Noise noise(7);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Six whole flutters fit the one-second loop, so the level at its end meets the level at
        // its start.
        out[static_cast<size_t>(i)] = noise.Next() * (0.8f + 0.2f * std::sin(kTwoPi * 6.0f * t));
    }
    return Make("Bike Nitro", std::move(out));
}

std::shared_ptr<const AudioClip> BikeSoundClips::Gear() {
    if (auto found = AudioClips::Find("Bike Gear")) {
        return found;
    }
    return Make("Bike Gear", Burst(0.08f, 0.015f, 900.0f, 11));
}

std::shared_ptr<const AudioClip> BikeSoundClips::Crash() {
    if (auto found = AudioClips::Find("Bike Crash")) {
        return found;
    }
    return Make("Bike Crash", Burst(0.9f, 0.18f, 70.0f, 13));
}

}  // namespace lurno
