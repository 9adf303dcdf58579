// A value over time for interface animations: keyframes joined by straight lines or, with
// `smooth`, by ease-in-out segments. Before the first key and after the last the curve holds
// the end values. A curve without keys reads 0.
#pragma once

#include <vector>

namespace lurno {

struct UiKeyframe {
    float time = 0.0f;  // seconds from the start of the clip
    float value = 0.0f;
};

struct UiCurve {
    // In ascending time; keys out of order are sorted by Evaluate's caller (UiAnimator).
    std::vector<UiKeyframe> keys;
    bool smooth = false;

    bool empty() const { return keys.empty(); }
    float Evaluate(float time) const;
    // Time of the last key, 0 without keys.
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    // From `from` to `to` over `seconds`.
    static UiCurve Line(float from, float to, float seconds, bool smooth = false);
};

}  // namespace lurno
