// The game clock: time scale, unscaled time, fixed steps, the long-frame cap (Time.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace lurno::test {
namespace {

using TimeTest = CoreTest;

// No frame is stepped here, so these are the values the fixture's runtime starts with. The clocks
// and counters must be exactly zero and use EXPECT_EQ; 0.02 and 1/3 have no exact binary form and
// get the float comparison.
TEST_F(TimeTest, DefaultsAfterTheRuntimeStarts) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FALSE(Time::inFixedStep());
    EXPECT_EQ(Runtime::FixedStepCount(), 0u);
}

TEST_F(TimeTest, ANewRuntimeResetsTheClock) {
    Time::SetTimeScale(0.5f);
    StepFrames(10);
    // The old runtime is destroyed before the new one is built. Assigning the make_unique result
    // alone would construct the second runtime while the first still exists and destroy the first
    // afterwards.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeAsDouble(), 0.0);
    EXPECT_EQ(Runtime::FixedStepCount(), 0u);
}

TEST_F(TimeTest, TimeScaleScalesGameTimeAndFixedStepsButNotUnscaledTime) {
    struct Row {
        float scale;
        int fixedStepsPerSecond;
    };
    // Steps per second follow from scale / 0.02: at 0.5 a wall second holds 0.5 game seconds,
    // which is 25 steps, so ten seconds give 250.
    for (const Row& row :
         {Row{1.0f, 50}, Row{0.5f, 25}, Row{0.2f, 10}, Row{2.0f, 100}, Row{0.0f, 0}}) {
        SCOPED_TRACE(row.scale);
        // Each row needs a fresh runtime, because the frame count and the fixed time are checked
        // below as absolute values. Calling TearDown first keeps the pairs balanced with the SetUp
        // and TearDown that gtest itself runs around the body.
        TearDown();
        SetUp();
        Time::SetTimeScale(row.scale);
        double lastDelta = -1.0;
        const double time0 = Time::timeAsDouble();
        const double unscaled0 = Time::unscaledTimeAsDouble();
        const uint64_t fixed0 = Runtime::FixedStepCount();
        for (int frame = 0; frame < 600; ++frame) {  // 10 s of wall clock at 60 fps
            runtime->Step(kDt);
            lastDelta = Time::deltaTime();
            ASSERT_NEAR(Time::unscaledDeltaTime(), kDt, 1e-7f);
        }
        EXPECT_NEAR(lastDelta, row.scale * kDt, 1e-6);
        EXPECT_NEAR(Time::timeAsDouble() - time0, 10.0 * row.scale, 1e-3);
        EXPECT_NEAR(Time::unscaledTimeAsDouble() - unscaled0, 10.0, 1e-3);
        const auto fixed = static_cast<long>(Runtime::FixedStepCount() - fixed0);
        EXPECT_NEAR(fixed, 10 * row.fixedStepsPerSecond, 1);
        // Measured against the steps actually counted, not the table, so the one step of slack
        // allowed above doesn't carry over.
        EXPECT_NEAR(Time::fixedTime(), static_cast<float>(fixed) * 0.02f, 1e-3f);
        EXPECT_EQ(Time::frameCount(), 600);
    }
}

TEST_F(TimeTest, FixedUpdatesAreCountedPerGameSecond) {
    Recorder* probe = nullptr;
    LoadTestScene([&](Scene& scene) { probe = &AddRecorder(scene.CreateObject("Probe")); });
    probe->logFrameHooks = false;
    StepFrames(1);
    const int fixed0 = probe->fixedUpdates;
    // Two seconds at 0.02 make 100 steps. The slack of one covers time already in the accumulator
    // and rounding at the step boundary.
    StepSeconds(2.0);
    EXPECT_NEAR(probe->fixedUpdates - fixed0, 100, 1);
    Time::SetTimeScale(0.2f);
    const int fixed1 = probe->fixedUpdates;
    StepSeconds(5.0);  // one game second
    EXPECT_NEAR(probe->fixedUpdates - fixed1, 50, 1);
}

TEST_F(TimeTest, InsideAFixedStepDeltaTimeIsTheFixedStep) {
    Recorder* probe = nullptr;
    LoadTestScene([&](Scene& scene) { probe = &AddRecorder(scene.CreateObject("Probe")); });
    Time::SetTimeScale(0.5f);
    std::vector<float> inFixed, inUpdate, inLate;
    std::vector<bool> fixedFlags, updateFlags;
    probe->onFixedUpdate = [&](Recorder&) {
        inFixed.push_back(Time::deltaTime());
        fixedFlags.push_back(Time::inFixedStep());
    };
    probe->onUpdate = [&](Recorder&) {
        inUpdate.push_back(Time::deltaTime());
        updateFlags.push_back(Time::inFixedStep());
    };
    probe->onLateUpdate = [&](Recorder&) { inLate.push_back(Time::deltaTime()); };
    // At half scale 30 frames cover about 0.25 game seconds, or some 12 fixed steps, so many
    // frames run no fixed step at all.
    StepFrames(30);
    // The callbacks hold references to this body's vectors, while the probe lives on until the
    // scene is torn down. They are dropped before the ASSERT below, which can return early.
    probe->ClearActions();
    ASSERT_FALSE(inFixed.empty());
    for (float dt : inFixed) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
    }
    for (bool flag : fixedFlags) {
        EXPECT_TRUE(flag);
    }
    for (float dt : inUpdate) {
        EXPECT_NEAR(dt, 0.5f * kDt, 1e-7f);
    }
    for (float dt : inLate) {
        EXPECT_NEAR(dt, 0.5f * kDt, 1e-7f);
    }
    for (bool flag : updateFlags) {
        EXPECT_FALSE(flag);
    }
}

TEST_F(TimeTest, ALongFrameAdvancesGameTimeByAtMostMaximumDeltaTime) {
    LoadTestScene([](Scene&) {});
    const double time0 = Time::timeAsDouble();
    const double unscaled0 = Time::unscaledTimeAsDouble();
    const uint64_t fixed0 = Runtime::FixedStepCount();
    runtime->Step(2.0f);  // a two-second stall
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Time::timeAsDouble() - time0, 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - unscaled0, 2.0, 1e-6);
    // The fixed steps follow game time, not the stall: 1/3 s is 16 steps (plus what the load
    // frame left in the accumulator).
    EXPECT_NEAR(static_cast<double>(Runtime::FixedStepCount() - fixed0), 16.0, 1.0);

    Time::SetMaximumDeltaTime(0.1f);
    runtime->Step(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    runtime->Step(0.05f);  // below the cap: untouched
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);

    // Under a time scale the capped frame is scaled too.
    Time::SetTimeScale(0.2f);
    // The cap comes before the scale: 0.5 is cut to 0.1, then 0.1 * 0.2 = 0.02. Scaling first
    // would give 0.1, which the cap would let through.
    runtime->Step(0.5f);
    EXPECT_NEAR(Time::deltaTime(), 0.02f, 1e-7f);
}

TEST_F(TimeTest, SettersRefuseBadValues) {
    // A negative scale is clamped to 0 rather than ignored, since the scale was 1 before this
    // call. The two setters further down act differently and keep their previous value.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(0.25f);
    EXPECT_EQ(Time::timeScale(), 0.25f);

    // Cleared so that a matching message can only come from the call that follows.
    Log::ClearHistory();
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(Log::Contains("fixed step"));
    Time::SetFixedDeltaTime(-0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

    Time::SetMaximumDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    Time::SetMaximumDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
}

TEST_F(TimeTest, AShorterFixedStepGivesMoreStepsPerSecond) {
    LoadTestScene([](Scene&) {});
    Time::SetFixedDeltaTime(0.01f);
    const uint64_t fixed0 = Runtime::FixedStepCount();
    StepSeconds(1.0);
    EXPECT_NEAR(static_cast<double>(Runtime::FixedStepCount() - fixed0), 100.0, 1.0);
}

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeAndFixedStepsButNotFrames) {
    Recorder* probe = nullptr;
    LoadTestScene([&](Scene& scene) { probe = &AddRecorder(scene.CreateObject("Probe")); });
    probe->logFrameHooks = false;
    StepFrames(1);
    Time::SetTimeScale(0.0f);
    const float time0 = Time::time();
    const int updates0 = probe->updates;
    const int fixed0 = probe->fixedUpdates;
    // Time left in the accumulator by earlier frames must not release a step while game time
    // stands still, hence exactly 0 with no slack.
    StepFrames(120);
    EXPECT_EQ(Time::time(), time0);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(probe->updates - updates0, 120);
    EXPECT_EQ(probe->fixedUpdates - fixed0, 0);
}

TEST_F(TimeTest, NegativeFrameTimeIsTakenAsZero) {
    LoadTestScene([](Scene&) {});
    const double time0 = Time::timeAsDouble();
    const double unscaled0 = Time::unscaledTimeAsDouble();
    // Both clocks must hold their exact values, so neither can run backwards.
    runtime->Step(-1.0f);
    EXPECT_EQ(Time::timeAsDouble(), time0);
    EXPECT_EQ(Time::unscaledTimeAsDouble(), unscaled0);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

}  // namespace
}  // namespace lurno::test
