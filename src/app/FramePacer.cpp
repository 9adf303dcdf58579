/*
 * Turns a clock and a wait into frame lengths: each call measures from the stored start of the
 * previous frame, waits out what the target still lacks, and stores the new start for the next
 * call.
 */
#include "app/FramePacer.h"

#include <chrono>
#include <thread>

#include "engine/core/Assert.h"

namespace lurno {

FramePacer::FramePacer(float targetSeconds, Clock clock, Wait wait)
    : targetSeconds_(targetSeconds), clock_(std::move(clock)), wait_(std::move(wait)) {
    LURNO_ASSERT(targetSeconds > 0.0f, "a frame must last some time, not {} s", targetSeconds);
}

float FramePacer::BeginFrame() {
    double now = clock_();
    if (!started_) {
        started_ = true;
        frameStart_ = now;
        return targetSeconds_;
    }
    if (const double early = targetSeconds_ - (now - frameStart_); early > 0.0) {
        wait_(early);
        // Read again, since a wait may overrun: 0.010 s into a 0.016 s target it asks for 0.006 s,
        // but returns what really passed.
        now = clock_();
    }
    const double elapsed = now > frameStart_ ? now - frameStart_ : 0.0;
    frameStart_ = now;
    return static_cast<float>(elapsed);
}

double FramePacer::SteadySeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void FramePacer::SleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace lurno
