// A keyframed animation of bones: per bone path, local rotation and/or position keys. Sampling
// interpolates between keys (slerp for rotations, linear for positions). A looping clip wraps
// its time and blends from the last key back to the first over the rest of its length; a
// clip that does not loop holds its last key. Clips are shared read-only through
// AnimationClipRef.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lurno {

struct RotationKey {
    float time = 0.0f;  // seconds from the clip's start
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PositionKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

// The keys of one bone, each list sorted by time.
struct BoneCurve {
    std::string path;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
};

// A call the clip asks for when playback passes `time`: the receivers on the animated object
// (AnimationEventReceiver) get the function's name and its number.
struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip's start
    std::string function;
    int intParameter = 0;
};

// What a clip says about one bone at one time.
struct BoneSample {
    bool hasRotation = false;
    bool hasPosition = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds; at or below zero the clip shows its first keys
    bool loop = true;

    // The curve for `path`, made empty on first use. Keys may be added in any order; each
    // list is kept sorted by time.
    BoneCurve& Curve(std::string_view path);
    void AddRotation(std::string_view path, float time, const glm::quat& value);
    // Rotation from Euler degrees (Transform's order).
    void AddEuler(std::string_view path, float time, const glm::vec3& degrees);
    void AddPosition(std::string_view path, float time, const glm::vec3& value);
    // Events are kept sorted by time; two at the same time fire in the order they were added.
    void AddEvent(float time, std::string function, int intParameter = 0);
    const std::vector<AnimationEvent>& events() const { return events_; }

    const std::vector<BoneCurve>& curves() const { return curves_; }
    // Index of the curve for `path`, or -1.
    int CurveIndex(std::string_view path) const;

    // The clip's own time for a playing time (wrapped or clamped).
    float LocalTime(float time) const;
    // Samples curve `curve` at playing time `time`.
    BoneSample Sample(int curve, float time) const;

private:
    template <typename Key, typename Value, typename Mix>
    Value SampleKeys(const std::vector<Key>& keys, float time, Mix mix) const;

    std::vector<BoneCurve> curves_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace lurno
