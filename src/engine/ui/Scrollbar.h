// A scrollbar: a handle that slides along a track. `value` (0..1) is where the handle sits and
// `size` (0..1) how much of the track it covers. Dragging moves the handle with the pointer;
// pressing the track away from the handle jumps the value there. A scroll view drives one to
// show how far it has scrolled and follows it when the player drags it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class RectTransform;

class Scrollbar : public Component, public PointerHandler {
    LURNO_COMPONENT(Scrollbar)
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    // The handle, a child of the track (this object's rectangle).
    Handle<RectTransform> handleRect;
    HandlerList<float> onValueChanged;

    float value() const { return value_; }
    float size() const { return size_; }
    // Clamped to 0..1; handlers run when the value changed. Not a number is ignored.
    void SetValue(float value);
    // The same without calling the handlers (for the view that owns the value).
    void SetValueWithoutNotify(float value);
    void SetSize(float size);

    bool isInteractable() const override { return interactable && isActiveAndEnabled(); }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    // Where on the track (0..1, along the direction) a screen point lies.
    float TrackPosition(glm::vec2 screen) const;
    void UpdateVisuals();

    float value_ = 0.0f;
    float size_ = 0.2f;
    // Offset between the pointer and the handle's start when the press landed on the handle.
    float grabOffset_ = 0.0f;
};

}  // namespace lurno
