// Game time. One clock for the whole run, advanced by the Runtime once per frame.
//
// Game time is scaled by `timeScale` (0.2 plays five times slower) and drives Update, the fixed
// physics steps, timed sequences and timers; unscaled time follows the wall clock (or the fixed
// frame step in headless runs). During a fixed step `deltaTime()` is the fixed step length.
#pragma once

#include <cstdint>

namespace lurno {

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Seconds of game time since the previous frame (or the fixed step length inside a fixed step).
    static float deltaTime() { return state_.inFixedStep ? fixedDeltaTime() : state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    // Seconds of game time since start; the double keeps long sessions precise.
    static float time() { return static_cast<float>(state_.time); }
    static double timeAsDouble() { return state_.time; }
    static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static double unscaledTimeAsDouble() { return state_.unscaledTime; }
    static float fixedTime() { return static_cast<float>(state_.fixedTime); }
    static float fixedDeltaTime() { return state_.fixedDeltaTime; }
    static float timeScale() { return state_.timeScale; }
    static float maximumDeltaTime() { return state_.maximumDeltaTime; }
    static int64_t frameCount() { return state_.frameCount; }
    static bool inFixedStep() { return state_.inFixedStep; }

    // Values below zero are taken as zero (game time stops).
    static void SetTimeScale(float scale);
    // Fixed step length in seconds; values at or below zero are refused with a log line.
    static void SetFixedDeltaTime(float seconds);
    // A long frame (a stall, a scene build) counts as at most this much unscaled time; game time
    // then advances by that times the time scale.
    static void SetMaximumDeltaTime(float seconds);

    // Back to the start-of-run clock; the Runtime calls this when it is made.
    static void Reset();

private:
    friend class Runtime;
    using State = TimeState;
    static inline State state_;
};

}  // namespace lurno
