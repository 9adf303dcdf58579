// The pace of interactive play in a window: each frame lasts the real time since the previous
// one, so a slow machine plays at the clock's pace in coarser frames rather than in slow motion.
// The runtime caps what one frame may advance the game (Time::maximumDeltaTime) and steps the
// physics in its fixed steps, whatever the frame length. Script and headless runs do not use
// this: they step by a fixed frame so that their results repeat.
//
// The clock and the wait are passed in, so that tests can run slow frames without waiting.
#pragma once

#include <functional>

namespace lurno {

class FramePacer {
public:
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;
    // Blocks for the given seconds.
    using Wait = std::function<void(double)>;

    // `targetSeconds` is the shortest frame: a machine that draws faster (no vsync) waits out
    // the rest, so that it does not spin. It must be positive.
    FramePacer(float targetSeconds, Clock clock = SteadySeconds, Wait wait = SleepFor);

    // Call once at the start of each frame. Returns the real seconds since the previous call,
    // waiting first when the previous frame was shorter than the target; the first call returns
    // the target.
    float BeginFrame();

    static double SteadySeconds();
    static void SleepFor(double seconds);

private:
    float targetSeconds_;
    Clock clock_;
    Wait wait_;
    double frameStart_ = 0.0;
    bool started_ = false;
};

}  // namespace lurno
