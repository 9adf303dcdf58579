// One finger on the screen during a frame, as the game reads it through Input.
#pragma once

#include <glm/vec2.hpp>

namespace lurno {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small and stable while the finger is down: the lowest id not held by another finger
    // (the mouse, acting as a finger, takes one too). Pointer events carry the same id.
    int fingerId = 0;
    // Screen pixels, origin at the lower-left corner of the window, +y up.
    glm::vec2 position{0.0f};
    // Movement since the previous frame, in pixels.
    glm::vec2 deltaPosition{0.0f};
    // Seconds since the touch last changed (0 in the frame it began).
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace lurno
