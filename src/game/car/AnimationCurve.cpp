/*
 * Keys stay sorted by time through every way of changing them, because Evaluate finds its segment
 * by binary search and takes slopes from neighbouring keys.
 */
#include "game/car/AnimationCurve.h"

#include <algorithm>

namespace lurno {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(float time, float value) {
    // A key with the time of an existing one goes in after it.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& key) { return t < key.time; });
    at = keys_.insert(at, CurveKey{time, value});
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::MoveKey(int index, CurveKey key) {
    if (index < 0 || index >= length()) {
        return -1;
    }
    // Erased first, so the index returned already counts without the old key.
    keys_.erase(keys_.begin() + index);
    return AddKey(key.time, key.value);
}

// Slope between the two neighbours; an end key uses itself as the missing one. Keys (0, 0), (1,
// 10), (3, 20) give 10 at the first and 20 / 3 at the middle. A single key or equal times give 0
// instead of a division by zero.
float AnimationCurve::Tangent(int index) const {
    const int last = length() - 1;
    const int before = std::max(index - 1, 0);
    const int after = std::min(index + 1, last);
    const float span = keys_[after].time - keys_[before].time;
    return span > 0.0f ? (keys_[after].value - keys_[before].value) / span : 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The checks above leave time strictly inside the curve, so next has a key before it and is
    // never the end. As a.time <= time < b.time, span is above 0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.time; });
    const int i1 = static_cast<int>(next - keys_.begin());
    const int i0 = i1 - 1;
    const CurveKey& a = keys_[i0];
    const CurveKey& b = keys_[i1];
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Cubic Hermite between the two keys.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * Tangent(i0) +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * Tangent(i1);
}

}  // namespace lurno
