// Small numeric helpers: the game's rounding rules, blends and angle steps. Angles in degrees.
#pragma once

#include <algorithm>
#include <cmath>

namespace lurno::math {

// Nearest integer, halves to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
inline int RoundToInt(float value) {
    const float rounded = std::round(value);
    if (std::abs(value - std::trunc(value)) == 0.5f) {
        return static_cast<int>(2.0f * std::round(value / 2.0f));
    }
    return static_cast<int>(rounded);
}
inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
// Blend with `t` held to [0, 1], so a long frame never overshoots.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// `current` moved towards `target` by at most `maxDelta` (>= 0), never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}
// The signed shortest turn from `from` to `to`, -180..180.
inline float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}
// Lerp along the shortest turn.
inline float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

}  // namespace lurno::math
