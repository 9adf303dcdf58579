// An axis-aligned rectangle of the interface: `min` is its lower-left corner, `size` its extent.
// Canvas and screen rectangles share the interface's frame: origin at the lower-left corner of
// the window, +x right, +y up (the same frame as pointer positions and GL window coordinates).
#pragma once

#include <glm/vec2.hpp>

namespace lurno {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges included, so that elements laid edge to edge leave no gap between them.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
};

}  // namespace lurno
