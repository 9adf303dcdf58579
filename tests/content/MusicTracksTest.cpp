// The synthesised music: four loops of a minute or two that a player can listen to round and
// round: full-scale but unclipped, with no click where the end meets the start, and each its
// own piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/MusicTracks.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace lurno {
namespace {

float Rms(const std::vector<float>& samples, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

class MusicTracksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < static_cast<int>(MusicTracks::kTracks.size()); ++i) {
            tracks.push_back(MusicTracks::Synthesise(i));
        }
    }
    static void TearDownTestSuite() { tracks.clear(); }
    static inline std::vector<std::shared_ptr<AudioClip>> tracks;
};

TEST_F(MusicTracksTest, EveryTrackIsAPlayableLoopOfOneToTwoMinutes) {
    ASSERT_EQ(tracks.size(), 4u);
    for (size_t t = 0; t < tracks.size(); ++t) {
        const AudioClip& clip = *tracks[t];
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, MusicTracks::kTracks[t]);
        EXPECT_TRUE(clip.Problem().empty()) << clip.Problem();
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(clip.lengthSeconds(), 60.0f);
        EXPECT_LE(clip.lengthSeconds(), 120.0f);
        const auto& s = clip.samples;
        const float peak = std::abs(*std::max_element(
            s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.5f);
        // Sound all the way through: no silent stretch of a second.
        const size_t second = static_cast<size_t>(clip.sampleRate * clip.channels);
        for (size_t at = 0; at + second <= s.size(); at += second) {
            ASSERT_GT(Rms(s, at, second), 0.02f) << "silent from " << at / second << " s";
        }
        // Round the seam, the wave moves no more than it does anywhere else.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        EXPECT_LT(std::abs(s.front() - s.back()), 0.25f);
    }
}

TEST_F(MusicTracksTest, TheTracksAreDifferentPieces) {
    ASSERT_EQ(tracks.size(), 4u);
    for (size_t a = 0; a < tracks.size(); ++a) {
        for (size_t b = a + 1; b < tracks.size(); ++b) {
            const auto& x = tracks[a]->samples;
            const auto& y = tracks[b]->samples;
            EXPECT_NE(x.size(), y.size()) << tracks[a]->name << " and " << tracks[b]->name;
            // Compare a stretch in the middle: correlated pieces would be one track twice.
            double dot = 0.0, xx = 0.0, yy = 0.0;
            const size_t from = x.size() / 2;
            for (size_t i = from; i < from + 44100 * 4 && i < y.size(); ++i) {
                dot += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            EXPECT_LT(std::abs(dot) / std::sqrt(xx * yy), 0.5);
        }
    }
}

TEST(MusicTracksResources, TracksAreResourcesMadeOnFirstLoad) {
    Log::SetQuiet(true);
    Resources::Clear();
    MusicTracks::Register();
    MusicTracks::Register();
    for (std::string_view track : MusicTracks::kTracks) {
        EXPECT_TRUE(Resources::IsRegistered(track));
    }
    const auto first = Resources::Load<AudioClip>(MusicTracks::kTracks[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, Resources::Load<AudioClip>(MusicTracks::kTracks[1])) << "made once";
    EXPECT_EQ(MusicTracks::Synthesise(4), nullptr);
    Resources::Clear();
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace lurno
