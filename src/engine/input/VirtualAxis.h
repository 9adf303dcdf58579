// A named axis driven by keys, the way a keyboard stick feels: pressing moves the value towards
// ±1 at `sensitivity` per second, letting go returns it to 0 at `gravity` per second, and with
// `snap` pressing the opposite way jumps through 0 at once. Values inside `dead` read as 0.
#pragma once

#include <string>
#include <vector>

namespace lurno {

struct VirtualAxis {
    std::string name;
    std::vector<std::string> negativeKeys;
    std::vector<std::string> positiveKeys;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = true;

    // The new smoothed value after `seconds` with the keys giving `target` (-1, 0 or 1).
    float Step(float value, float target, float seconds) const;
};

}  // namespace lurno
