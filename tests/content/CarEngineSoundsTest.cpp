// The synthesised engine notes: loops that join up with themselves, one exhaust pulse per
// cylinder in each engine cycle, and an on-load note that is harder than the off-load one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarEngineSounds.h"

namespace lurno {
namespace {

// Checks the synthesised engine clips by measuring their samples rather than comparing them with
// recordings. Two small helpers give loudness and sample-to-sample change, which together show how
// harsh a note is and how large a step its loop seam makes. A third smooths a clip into an
// envelope and correlates it with itself to count the exhaust pulses. The tests share the clip
// registry, which is emptied after each one.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<float> Differences(const std::vector<float>& samples) {
    // Needs at least one sample: the size is unsigned, so on an empty clip the subtraction would
    // wrap round to a huge length.
    std::vector<float> out(samples.size() - 1);
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        out[i] = samples[i + 1] - samples[i];
    }
    return out;
}

// Exhaust pulses per engine cycle, read from the loudness envelope's shortest strong repeat.
int PulsesPerCycle(const AudioClip& clip, float rpm) {
    // A four-stroke cycle takes two revolutions, hence 120 / rpm seconds. At 3000 rpm and 44100
    // Hz, for example, that is 0.04 s or 1764 samples.
    const auto cycle = static_cast<int>(std::lround(120.0f / rpm * clip.sampleRate));
    std::vector<float> envelope(clip.samples.size());
    float level = 0.0f;
    // The first pass only brings the level to where the loop ends; the second overwrites the
    // envelope from there, so no rise from silence is left at its start.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < clip.samples.size(); ++i) {
            level += 0.15f * (std::abs(clip.samples[i]) - level);
            envelope[i] = level;
        }
    }
    float mean = 0.0f;
    for (float e : envelope) {
        mean += e / static_cast<float>(envelope.size());
    }
    // Lags run to half a cycle, the spacing of two pulses, plus one entry so that the last
    // candidate still has a right-hand neighbour to be compared with.
    std::vector<float> correlation(cycle / 2 + 2, 0.0f);
    for (int lag = 1; lag < static_cast<int>(correlation.size()); ++lag) {
        for (size_t i = 0; i < envelope.size(); ++i) {
            correlation[lag] +=
                (envelope[i] - mean) * (envelope[(i + lag) % envelope.size()] - mean);
        }
    }
    // The first lags are left out because a smoothed envelope always resembles itself when shifted
    // by a few samples.
    const float best = *std::max_element(correlation.begin() + 10, correlation.end());
    for (int lag = 10; lag + 1 < static_cast<int>(correlation.size()); ++lag) {
        // Multiples of the pulse spacing correlate strongly too, so the first local peak with 60 %
        // of the best score is taken, not the highest. In a cycle of 1764 samples, a peak at lag
        // 147 means 12 pulses.
        if (correlation[lag] >= 0.6f * best && correlation[lag] >= correlation[lag - 1] &&
            correlation[lag] >= correlation[lag + 1]) {
            return static_cast<int>(std::lround(static_cast<float>(cycle) / lag));
        }
    }
    // No peak was found; zero matches no cylinder count, so the caller's comparison fails.
    return 0;
}

class CarEngineSoundsTest : public ::testing::Test {
protected:
    void TearDown() override { AudioClips::Clear(); }
};

TEST_F(CarEngineSoundsTest, LoopsJoinUpWithoutAClick) {
    for (const CarData& car : CarCatalogue::All()) {
        const EngineClips clips = CarEngineSounds::For(car);
        for (const auto& clip : {clips.on, clips.off, clips.idle}) {
            ASSERT_NE(clip, nullptr) << car.name;
            EXPECT_TRUE(clip->Problem().empty()) << clip->name;
            ASSERT_GT(clip->lengthSeconds(), 0.5f) << clip->name;
            std::vector<float> steps = Differences(clip->samples);
            for (float& s : steps) {
                s = std::abs(s);
            }
            std::sort(steps.begin(), steps.end());
            const float seam = std::abs(clip->samples.front() - clip->samples.back());
            // The step from the last sample back to the first may be no larger than the 99th
            // percentile of the steps inside the clip, so the limit follows each note's own
            // roughness.
            EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << clip->name;
        }
        EXPECT_GT(clips.start->lengthSeconds(), 0.8f);
        // The start sound is not checked as a loop, so it has to fade to near zero to end without
        // a click.
        EXPECT_LT(std::abs(clips.start->samples.back()), 1e-3f);
    }
}

TEST_F(CarEngineSoundsTest, EveryCylinderFiresOncePerCycle) {
    struct Case {
        const char* car;
        int cylinders;
    };
    for (const Case& c : {Case{"Megane-RS_withDoor", 4}, Case{"M3-E46_withDoor", 6},
                          Case{"Aventador_withDoor", 12}}) {
        const EngineClips clips = CarEngineSounds::For(*CarCatalogue::Find(c.car));
        EXPECT_EQ(PulsesPerCycle(*clips.on, CarEngineSounds::kLoopRpm), c.cylinders) << c.car;
        EXPECT_EQ(PulsesPerCycle(*clips.idle, CarEngineSounds::kIdleRpm), c.cylinders) << c.car;
    }
}

// On load the note is harder-edged than with the foot lifted, at the same loudness peak.
TEST_F(CarEngineSoundsTest, OnLoadIsHarderThanOffLoad) {
    for (const CarData& car : CarCatalogue::All()) {
        const EngineClips clips = CarEngineSounds::For(car);
        // Dividing by the clip's own loudness leaves only its harshness: doubling every sample
        // doubles both values and keeps the ratio.
        EXPECT_GT(Rms(Differences(clips.on->samples)) / Rms(clips.on->samples),
                  Rms(Differences(clips.off->samples)) / Rms(clips.off->samples))
            << car.name;
    }
}

TEST_F(CarEngineSoundsTest, ClipsAreMadeOncePerCarAndShared) {
    const CarData& car = *CarCatalogue::Find("Sahin_withDoor");
    const EngineClips first = CarEngineSounds::For(car);
    const EngineClips again = CarEngineSounds::For(car);
    EXPECT_EQ(first.on, again.on);
    EXPECT_EQ(AudioClips::Find("Sahin_withDoor Engine Idle"), first.idle);
    EXPECT_NE(CarEngineSounds::For(*CarCatalogue::Find("Passat_withDoor")).on, first.on);
}

}  // namespace
}  // namespace lurno
