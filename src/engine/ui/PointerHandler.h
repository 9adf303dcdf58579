// Components that react to pointers implement this interface. Events go to the nearest handler
// on the pressed object or above it.
#pragma once

#include <glm/vec2.hpp>

namespace lurno {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    // Raised on release over the same handler that was pressed.
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
};

}  // namespace lurno
