// A slider between minValue and maxValue. Setting the value clamps it (and rounds it with
// wholeNumbers) and calls the onValueChanged handlers when it changed. Pressing or dragging on
// the slider's rectangle moves the value to the pointer. The fill and handle rectangles, when
// set, are anchored to show the value: the fill spans from the start to the value, the handle
// sits at it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class RectTransform;

class Slider : public Component, public PointerHandler {
    LURNO_COMPONENT(Slider)
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    HandlerList<float> onValueChanged;

    float value() const { return value_; }
    // A value that is not a number is ignored.
    void SetValue(float value);
    // The same without calling the handlers: for code that shows a value it did not take from
    // the player (a playback position), so its own handler does not act on it.
    void SetValueWithoutNotify(float value);
    // Position of the value in the range, 0 to 1.
    float normalizedValue() const {
        return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
    }
    void SetNormalizedValue(float normalized);

    bool isInteractable() const override { return interactable && isActiveAndEnabled(); }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    void MoveTo(glm::vec2 screen);
    void UpdateVisuals();

    float value_ = 0.0f;
};

}  // namespace lurno
