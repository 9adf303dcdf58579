// Interactive play keeps to the clock: frames made slow on purpose (a stubbed clock, no real
// waiting) still move the game by the real time, up to the runtime's cap per frame, with the
// physics on its fixed steps.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/GameSession.h"
#include "app/RunnerScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace lurno {
namespace {

// A clock that only moves when a frame's work or a wait moves it.
struct StubClock {
    double now = 100.0;
    std::vector<double> waits;

    FramePacer Pacer(float target) {
        return FramePacer(
            target, [this] { return now; },
            [this](double seconds) {
                waits.push_back(seconds);
                now += seconds;
            });
    }
};

class FramePacerTest : public test::SessionTest {};

TEST_F(FramePacerTest, SlowFramesMoveTheGameByTheRealTime) {
    struct Case {
        double frameWork;     // real seconds each frame takes to run and draw
        double gamePerFrame;  // game seconds each frame is expected to advance
    };
    const Case cases[] = {
        {0.040, 0.040},  // a slow machine: 25 frames a second, still 5 s in 5 s
        {0.1, 0.1},
        {0.5, 1.0 / 3.0},  // a stall: one frame may not move the game by more than the cap
    };
    for (const Case& c : cases) {
        session = std::make_unique<GameSession>("RunnerBoot", kFrame);
        ASSERT_TRUE(session->Start());
        StubClock clock;
        FramePacer pacer = clock.Pacer(kFrame);
        session->StepFrame(pacer.BeginFrame());
        const double startTime = Time::timeAsDouble();
        const uint64_t startSteps = Runtime::FixedStepCount();
        const int frames = static_cast<int>(5.0 / c.frameWork + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.now += c.frameWork;
            session->StepFrame(pacer.BeginFrame());
        }
        const double game = Time::timeAsDouble() - startTime;
        EXPECT_NEAR(game, frames * c.gamePerFrame, 1e-3) << c.frameWork;
        // The physics took its fixed steps for all of that time, not one per frame.
        EXPECT_NEAR(static_cast<double>(Runtime::FixedStepCount() - startSteps),
                    game / Time::fixedDeltaTime(), 1.0)
            << c.frameWork;
        EXPECT_TRUE(clock.waits.empty()) << "slow frames never wait";
        session.reset();
    }
}

TEST_F(FramePacerTest, FastFramesWaitOutTheTargetAndTheFirstFrameIsOneTarget) {
    StubClock clock;
    FramePacer pacer = clock.Pacer(0.02f);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(), 0.02f);
    clock.now += 0.005;
    EXPECT_NEAR(pacer.BeginFrame(), 0.02, 1e-6);
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_NEAR(clock.waits[0], 0.015, 1e-6);
    // A frame longer than the target is taken as it came.
    clock.now += 0.07;
    EXPECT_NEAR(pacer.BeginFrame(), 0.07, 1e-6);
    EXPECT_EQ(clock.waits.size(), 1u);
}

TEST_F(FramePacerTest, ScriptAndHeadlessFramesKeepTheFixedStep) {
    session = std::make_unique<GameSession>("RunnerBoot", kFrame);
    ASSERT_TRUE(session->Start());
    for (int i = 0; i < 30; ++i) {
        session->StepFrame();
    }
    EXPECT_NEAR(Time::timeAsDouble(), 30 * kFrame, 1e-4);
}

}  // namespace
}  // namespace lurno
