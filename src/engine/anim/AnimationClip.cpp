/*
 * Stores keyframes per bone path and evaluates them at a given time. The Add methods create a
 * bone's curve on first use and keep its keys sorted by time, which the binary search in
 * SampleKeys relies on. For playback, CurveIndex turns a path into an index, and Sample maps the
 * time into the clip and blends the neighbouring keys. Looping clips also blend across the seam
 * from the last key to the first.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace lurno {

BoneCurve& AnimationClip::Curve(std::string_view path) {
    if (const int index = CurveIndex(path); index >= 0) {
        return curves_[static_cast<size_t>(index)];
    }
    // New curves go at the end, so indices already handed out by CurveIndex stay valid.
    curves_.push_back(BoneCurve{std::string(path), {}, {}});
    return curves_.back();
}

namespace {

// A key goes after those with the same time, so duplicates are kept in the order added. Between
// other keys, such a pair makes a jump: sampling approaches the first value, then starts from the
// second at that exact time.
template <typename Key>
void InsertSorted(std::vector<Key>& keys, Key key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float time, const Key& other) { return time < other.time; });
    keys.insert(at, key);
}

}  // namespace

void AnimationClip::AddRotation(std::string_view path, float time, const glm::quat& value) {
    // Normalized here because slerp expects unit quaternions.
    InsertSorted(Curve(path).rotations, RotationKey{time, glm::normalize(value)});
}

void AnimationClip::AddEuler(std::string_view path, float time, const glm::vec3& degrees) {
    AddRotation(path, time, Transform::Euler(degrees));
}

void AnimationClip::AddPosition(std::string_view path, float time, const glm::vec3& value) {
    InsertSorted(Curve(path).positions, PositionKey{time, value});
}

int AnimationClip::CurveIndex(std::string_view path) const {
    for (size_t i = 0; i < curves_.size(); ++i) {
        if (curves_[i].path == path) {
            return static_cast<int>(i);
        }
    }
    // Sample accepts this -1 and returns a sample with nothing filled in, so a bone without a
    // curve needs no special case.
    return -1;
}

void AnimationClip::AddEvent(float time, std::string function, int intParameter) {
    // Events at the same time stay in the order they were added.
    const auto at =
        std::upper_bound(events_.begin(), events_.end(), time,
                         [](float t, const AnimationEvent& event) { return t < event.time; });
    events_.insert(at, AnimationEvent{time, std::move(function), intParameter});
}

float AnimationClip::LocalTime(float time) const {
    // Written as a negated comparison so that a NaN length is caught too, not just zero or
    // negative ones.
    if (!(length > 0.0f) || !std::isfinite(time)) {
        return 0.0f;
    }
    if (loop) {
        // fmod keeps the sign of the time, so negative times need the added length: -0.25 in a
        // clip of length 2 becomes 1.75. A time equal to the length wraps to 0.
        const float wrapped = std::fmod(time, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

// `keys` must not be empty, which Sample checks, and `time` must already have gone through
// LocalTime.
template <typename Key, typename Value, typename Mix>
Value AnimationClip::SampleKeys(const std::vector<Key>& keys, float time, Mix mix) const {
    if (keys.size() == 1 || time <= keys.front().time) {
        // Before the first key a looping clip is still blending in from its last key.
        if (loop && keys.size() > 1 && length > keys.back().time) {
            // The gap runs from the last key over the seam to the first. With length 2 and keys at
            // 0.5 and 1.5 it is 1, so time 0.25 is (0.25 + 2 - 1.5) / 1 = 0.75 of the way to the
            // first key; time 1.75, handled further down, is 0.25 of the way.
            const float gap = length - keys.back().time + keys.front().time;
            const float t = gap > 0.0f ? (time + length - keys.back().time) / gap : 0.0f;
            return mix(keys.back().value, keys.front().value, std::clamp(t, 0.0f, 1.0f));
        }
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        // A clip that does not loop, or whose last key sits at or past its end, has no seam to
        // blend over and holds the last value.
        if (!loop || !(length > keys.back().time)) {
            return keys.back().value;
        }
        const float gap = length - keys.back().time + keys.front().time;
        return mix(keys.back().value, keys.front().value, (time - keys.back().time) / gap);
    }
    // The time now lies strictly between the first and last key, so `next` is neither begin nor
    // end and `previous` exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    auto previous = next - 1;
    const float span = next->time - previous->time;
    const float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    return mix(previous->value, next->value, t);
}

BoneSample AnimationClip::Sample(int curve, float time) const {
    BoneSample sample;
    if (curve < 0 || static_cast<size_t>(curve) >= curves_.size()) {
        return sample;
    }
    const BoneCurve& bone = curves_[static_cast<size_t>(curve)];
    const float local = LocalTime(time);
    // Rotation and position are sampled separately, as a bone may have keys for just one; the
    // flags tell the caller which values to use.
    if (!bone.rotations.empty()) {
        sample.hasRotation = true;
        sample.rotation = SampleKeys<RotationKey, glm::quat>(
            bone.rotations, local,
            [](const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); });
    }
    if (!bone.positions.empty()) {
        sample.hasPosition = true;
        sample.position = SampleKeys<PositionKey, glm::vec3>(
            bone.positions, local,
            [](const glm::vec3& a, const glm::vec3& b, float t) { return glm::mix(a, b, t); });
    }
    return sample;
}

}  // namespace lurno
