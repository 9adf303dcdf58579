#include "content/cars/CarEngineSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "content/cars/CarLooks.h"

namespace lurno {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small deterministic generator, so every run makes the same notes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::uint32_t Seed(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// How one loop sounds.
struct Load {
    float pulse;      // strength of the exhaust pulses
    float resonance;  // Hz, ring of the exhaust
    float decay;      // of a pulse, in firing intervals
    float roar;       // combustion noise riding on the pulses
    float wobble;     // cycle-to-cycle unevenness
};

struct Engine {
    int cylinders;
    bool vee;
    float brightness;  // scales the exhaust ring
};

Engine EngineOf(const CarData& car) {
    const CarLook& look = CarLooks::Of(car);
    float brightness = 1.0f;
    switch (look.body) {
        case BodyLook::Wedge:
            brightness = 1.25f;
            break;
        case BodyLook::OffRoader:
            brightness = 0.8f;
            break;
        case BodyLook::Saloon:
            brightness = 0.9f;
            break;
        default:
            break;
    }
    return {std::max(1, look.cylinders), look.vee, brightness};
}

// Relative strength of each cylinder's pulse in the firing order: two banks whose pipes are
// not alike pulse unevenly, which a listener hears as the burble of a vee engine.
float CylinderWeight(const Engine& engine, int firing) {
    if (!engine.vee) {
        return 1.0f - 0.04f * static_cast<float>(firing % 2);
    }
    // The cross-plane order sends two pulses in a row down one bank now and then.
    static constexpr int kBank[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    return kBank[firing % 8] == 0 ? 1.0f : 0.72f;
}

// Adds one decaying exhaust pulse at sample `at`, wrapping round the loop when `wrap`.
void AddPulse(std::vector<float>& out, std::vector<float>& envelope, double at, float amplitude,
              float resonance, float decaySeconds, bool wrap) {
    const auto length = static_cast<int>(5.0f * decaySeconds * CarEngineSounds::kSampleRate);
    const auto start = static_cast<long>(std::floor(at));
    const auto size = static_cast<long>(out.size());
    for (int i = 0; i < length; ++i) {
        long index = start + i;
        if (index >= size) {
            if (!wrap) {
                return;
            }
            index %= size;
        }
        const float t =
            static_cast<float>(static_cast<double>(start + i) - at) / CarEngineSounds::kSampleRate;
        // A short attack keeps the onset free of clicks.
        const float fade = std::exp(-t / decaySeconds) * (1.0f - std::exp(-t / 0.0006f));
        // A thump with the exhaust's ring over it.
        const float thump =
            std::sin(kTwoPi * 0.35f * resonance * t) * (1.0f - t / (5.0f * decaySeconds));
        out[index] += amplitude * fade * (0.6f * thump + std::sin(kTwoPi * resonance * t));
        envelope[index] += amplitude * fade;
    }
}

// Low-passed noise that joins up with itself round the loop.
std::vector<float> LoopNoise(size_t size, float cutoff, Noise& noise) {
    std::vector<float> white(size);
    for (float& sample : white) {
        sample = noise.Next();
    }
    const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / CarEngineSounds::kSampleRate);
    std::vector<float> out(size);
    float y = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < size; ++i) {
            y += alpha * (white[i] - y);
            out[i] = y;
        }
    }
    return out;
}

void Normalise(std::vector<float>& samples, float peak) {
    float highest = 1e-6f;
    for (float sample : samples) {
        highest = std::max(highest, std::abs(sample));
    }
    for (float& sample : samples) {
        sample *= peak / highest;
    }
}

std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = CarEngineSounds::kSampleRate;
    clip->channels = 1;
    clip->samples = std::move(samples);
    return clip;
}

// `cycles` engine cycles at `rpm`, seamless.
std::vector<float> Loop(const Engine& engine, const Load& load, float rpm, int cycles,
                        std::uint32_t seed) {
    const int cycleSamples =
        static_cast<int>(std::lround(120.0f / rpm * CarEngineSounds::kSampleRate));
    const size_t size = static_cast<size_t>(cycleSamples) * cycles;
    std::vector<float> out(size, 0.0f), envelope(size, 0.0f);
    Noise noise(seed);
    const double interval = static_cast<double>(cycleSamples) / engine.cylinders;
    const float decay = load.decay * static_cast<float>(interval) / CarEngineSounds::kSampleRate;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const float unevenness = 1.0f + load.wobble * noise.Next();
        for (int firing = 0; firing < engine.cylinders; ++firing) {
            const double at =
                cycle * cycleSamples + firing * interval + 0.04 * interval * noise.Next();
            const float amplitude = load.pulse * unevenness * CylinderWeight(engine, firing) *
                                    (1.0f + 0.06f * noise.Next());
            AddPulse(out, envelope, std::max(0.0, at), amplitude,
                     load.resonance * engine.brightness, decay, true);
        }
    }
    // The crank's own rumble: low orders of the cycle, which repeat with it.
    const float cycleHz = rpm / 120.0f;
    const std::vector<float> roar = LoopNoise(size, 1800.0f * engine.brightness, noise);
    for (size_t i = 0; i < size; ++i) {
        const float t = static_cast<float>(i) / CarEngineSounds::kSampleRate;
        float rumble = 0.0f;
        for (int order = 1; order <= 4; ++order) {
            rumble += std::sin(kTwoPi * cycleHz * order * t + order) / order;
        }
        out[i] += 0.12f * rumble + load.roar * roar[i] * envelope[i];
    }
    Normalise(out, 0.9f);
    return out;
}

// The starter turning the engine over, the engine catching, flaring and settling to idle.
std::vector<float> Start(const Engine& engine, std::uint32_t seed) {
    constexpr float kSeconds = 1.6f, kCatch = 0.55f;
    const auto size = static_cast<size_t>(kSeconds * CarEngineSounds::kSampleRate);
    std::vector<float> out(size, 0.0f), envelope(size, 0.0f);
    Noise noise(seed);
    double phase = 0.0;  // in firing intervals
    int lastFiring = 0;
    for (size_t i = 0; i < size; ++i) {
        const float t = static_cast<float>(i) / CarEngineSounds::kSampleRate;
        // Cranking, then a flare past idle that dies back down to it.
        float rpm = 250.0f;
        if (const float since = t - kCatch; since > 0.0f) {
            rpm = since < 0.2f ? 950.0f + 850.0f * since / 0.2f
                               : 950.0f + 850.0f * std::exp(-(since - 0.2f) / 0.25f);
        }
        phase += rpm / 120.0f * engine.cylinders / CarEngineSounds::kSampleRate;
        const int firing = static_cast<int>(phase);
        if (firing != lastFiring) {
            lastFiring = firing;
            const bool caught = t > kCatch;
            const float interval = 120.0f / rpm / engine.cylinders;
            AddPulse(out, envelope, static_cast<double>(i),
                     (caught ? 1.0f : 0.25f) * CylinderWeight(engine, firing % engine.cylinders),
                     (caught ? 260.0f : 140.0f) * engine.brightness, 0.35f * interval, false);
        }
        if (t < kCatch + 0.1f) {
            // The starter motor's whine.
            out[i] += 0.08f * std::sin(kTwoPi * 180.0f * t) * (0.7f + 0.3f * noise.Next());
        }
        // Fade out at the end, where the idle loop has taken over.
        out[i] *= std::clamp((kSeconds - t) / 0.3f, 0.0f, 1.0f);
    }
    Normalise(out, 0.9f);
    return out;
}

}  // namespace

EngineClips CarEngineSounds::For(const CarData& car) {
    const std::string base(car.name);
    const auto find = [&](const char* what) { return AudioClips::Find(base + what); };
    EngineClips clips{find(" Engine On"), find(" Engine Off"), find(" Engine Idle"),
                      find(" Engine Start")};
    if (clips.on && clips.off && clips.idle && clips.start) {
        return clips;
    }
    const Engine engine = EngineOf(car);
    const std::uint32_t seed = Seed(car.name);
    const auto make = [&](const char* what, std::vector<float> samples) {
        std::shared_ptr<const AudioClip> clip = MakeClip(base + what, std::move(samples));
        AudioClips::Register(clip);
        return clip;
    };
    clips.on =
        make(" Engine On", Loop(engine, {1.0f, 420.0f, 0.45f, 0.5f, 0.05f}, kLoopRpm, 30, seed));
    clips.off = make(" Engine Off",
                     Loop(engine, {0.55f, 240.0f, 0.3f, 0.15f, 0.1f}, kLoopRpm, 30, seed + 1));
    clips.idle = make(" Engine Idle",
                      Loop(engine, {0.8f, 200.0f, 0.35f, 0.2f, 0.18f}, kIdleRpm, 10, seed + 2));
    clips.start = make(" Engine Start", Start(engine, seed + 3));
    return clips;
}

}  // namespace lurno
