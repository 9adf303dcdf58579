// How each catalogue car looks and sounds, apart from the numbers that make it drive: the body
// style a player recognises it by, its factory paint, its wheels and its engine's cylinders.
// The body style here may differ from CarData's, which shapes the collider: the visible body is
// always kept inside that collider.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "content/cars/CarData.h"

namespace lurno {

enum class BodyLook { Wedge, Coupe, Saloon, OffRoader, Hatchback };

struct CarLook {
    BodyLook body;
    glm::vec3 paint;  // factory colour
    int spokes;       // of the rims
    int cylinders;
    bool vee;  // two banks: their pulses alternate unevenly, which gives the burble
};

class CarLooks {
public:
    // The look of that car; a saloon in grey, after a log line naming it, for a car that has
    // no look of its own.
    static const CarLook& Of(const CarData& car);
};

}  // namespace lurno
