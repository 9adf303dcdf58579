// Sampling keyframed clips: interpolation between keys, looping back from the last key to the
// first, holding the last key of a clip that does not loop, and bones a clip leaves alone.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"

namespace lurno {
namespace {

float AngleAboutX(const glm::quat& rotation) {
    return glm::degrees(glm::angle(rotation)) * (glm::axis(rotation).x < 0.0f ? -1.0f : 1.0f);
}

AnimationClip Swing(bool loop) {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.loop = loop;
    // Keys given out of order: they are kept sorted.
    clip.AddEuler("Arm", 0.5f, {40.0f, 0.0f, 0.0f});
    clip.AddEuler("Arm", 0.0f, {0.0f, 0.0f, 0.0f});
    clip.AddPosition("Arm", 0.0f, {0.0f, 1.0f, 0.0f});
    clip.AddPosition("Arm", 0.5f, {0.0f, 2.0f, 0.0f});
    return clip;
}

struct SampleCase {
    bool loop;
    float time;
    float degrees;
    float height;
};

class ClipSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampleTest, InterpolatesBetweenKeys) {
    const SampleCase c = GetParam();
    const AnimationClip clip = Swing(c.loop);
    const BoneSample sample = clip.Sample(clip.CurveIndex("Arm"), c.time);
    ASSERT_TRUE(sample.hasRotation);
    ASSERT_TRUE(sample.hasPosition);
    EXPECT_NEAR(AngleAboutX(sample.rotation), c.degrees, 0.05f) << "at " << c.time << " s";
    EXPECT_NEAR(sample.position.y, c.height, 1e-4f) << "at " << c.time << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Times, ClipSampleTest,
    ::testing::Values(SampleCase{true, 0.0f, 0.0f, 1.0f}, SampleCase{true, 0.25f, 20.0f, 1.5f},
                      SampleCase{true, 0.5f, 40.0f, 2.0f},
                      // A loop blends from the last key back to the first over the rest.
                      SampleCase{true, 0.75f, 20.0f, 1.5f}, SampleCase{true, 1.25f, 20.0f, 1.5f},
                      SampleCase{true, -0.25f, 20.0f, 1.5f},
                      // Without looping the last key holds.
                      SampleCase{false, 0.75f, 40.0f, 2.0f}, SampleCase{false, 5.0f, 40.0f, 2.0f},
                      SampleCase{false, -1.0f, 0.0f, 1.0f}));

TEST(AnimationClipTest, CurvesSayWhatTheyAnimate) {
    AnimationClip clip;
    clip.AddEuler("Leg", 0.0f, {10.0f, 0.0f, 0.0f});
    const BoneSample leg = clip.Sample(clip.CurveIndex("Leg"), 3.0f);
    EXPECT_TRUE(leg.hasRotation);
    EXPECT_FALSE(leg.hasPosition);
    EXPECT_NEAR(AngleAboutX(leg.rotation), 10.0f, 0.05f) << "one key holds for every time";
    EXPECT_EQ(clip.CurveIndex("Head"), -1);
    EXPECT_FALSE(clip.Sample(-1, 0.0f).hasRotation);
    EXPECT_FALSE(clip.Sample(7, 0.0f).hasRotation);
}

}  // namespace
}  // namespace lurno
