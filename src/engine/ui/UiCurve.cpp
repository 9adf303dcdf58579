/*
 * Evaluates a keyframe curve by finding the two keys around a time and blending their values. The
 * keys must already be in ascending time; nothing here checks it.
 */
#include "engine/ui/UiCurve.h"

#include <algorithm>

namespace lurno {

float UiCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The end checks above leave the time strictly between the first and last key, so both `next`
    // and the key before it exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const UiKeyframe& key) { return t < key.time; });
    auto previous = next - 1;
    const float span = next->time - previous->time;
    float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    if (smooth) {
        // Eases both ends of the segment: 0.25 becomes about 0.156, while 0.5 stays 0.5.
        t = t * t * (3.0f - 2.0f * t);
    }
    return previous->value + (next->value - previous->value) * t;
}

UiCurve UiCurve::Line(float from, float to, float seconds, bool smooth) {
    return UiCurve{{{0.0f, from}, {std::max(seconds, 0.0f), to}}, smooth};
}

}  // namespace lurno
