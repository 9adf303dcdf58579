// A curve of keyed values with smooth tangents, used for the per-gear torque curves. Outside
// its keys the curve holds the first or last value (the "once" wrap). An empty curve is 0.
#pragma once

#include <vector>

namespace lurno {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // Inserts in time order; the index of the new key.
    int AddKey(float time, float value);
    // Replaces key `index` and keeps the keys in time order; the key's new index, or -1 (with
    // no change) for an index out of range.
    int MoveKey(int index, CurveKey key);
    float Evaluate(float time) const;

    const std::vector<CurveKey>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    float Tangent(int index) const;
    std::vector<CurveKey> keys_;
};

}  // namespace lurno
