// Small numeric helpers with the game's rounding rules.
#pragma once

#include <algorithm>
#include <cmath>

namespace lurno {

class Mathf {
public:
    // Nearest integer, halves to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
    static int RoundToInt(float value) {
        const float rounded = std::round(value);
        if (std::abs(value - std::trunc(value)) == 0.5f) {
            return static_cast<int>(2.0f * std::round(value / 2.0f));
        }
        return static_cast<int>(rounded);
    }
    static float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
};

}  // namespace lurno
