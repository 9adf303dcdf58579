// Components that react to pointers implement this interface. Presses, releases and clicks go
// to the nearest handler on the touched object or above it; drags go to the nearest handler
// that takes drags (HandlesDrag), so a list scrolls when a drag starts on one of its buttons.
#pragma once

#include <glm/vec2.hpp>

namespace lurno {

struct PointerEventData {
    // The touch's finger id (the mouse is a finger too); the runner's taps use their own ids.
    int pointerId = 0;
    // Screen pixels, origin at the lower-left corner of the window, +y up.
    glm::vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    // Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False while the control is switched off (a button that is not interactable): pointers
    // still land on it, so nothing below reacts, but it does nothing.
    virtual bool isInteractable() const { return true; }
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    // Raised on release over the same handler that was pressed, unless a drag took the pointer
    // away to another handler.
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}

    // True for handlers that want OnBeginDrag, OnDrag and OnEndDrag.
    virtual bool HandlesDrag() const { return false; }
    // Once the pointer has moved past the drag threshold from where it went down.
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    // On release or cancel, after OnPointerUp.
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace lurno
