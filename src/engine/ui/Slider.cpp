/*
 * Turns pointer positions into slider values, and values into anchors. A press or drag becomes a
 * fraction of the rectangle, then a value; each route ends in SetValueWithoutNotify, which stores
 * the value and moves the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lurno {
namespace {

bool Vertical(Slider::Direction direction) {
    return direction == Slider::Direction::BottomToTop ||
           direction == Slider::Direction::TopToBottom;
}

bool Reversed(Slider::Direction direction) {
    return direction == Slider::Direction::RightToLeft ||
           direction == Slider::Direction::TopToBottom;
}

}  // namespace

void Slider::SetValue(float value) {
    // Compared after clamping and rounding: with wholeNumbers and a value of 3, SetValue(3.2)
    // stores 3 again and calls no handler.
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    if (std::isnan(value)) {
        return;
    }
    // std::clamp needs its low bound first, so a range with minValue above maxValue is ordered
    // here.
    float next = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        next = std::round(next);
    }
    value_ = next;
    // Runs even when the value is unchanged, so a repeated call also picks up a new range or
    // direction.
    UpdateVisuals();
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    MoveTo(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    MoveTo(event.position);
}

void Slider::MoveTo(glm::vec2 screen) {
    if (!isInteractable()) {
        return;
    }
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const UiRect local = rect->rect();
    const int axis = Vertical(direction) ? 1 : 0;
    if (local.size[axis] <= 0.0f) {
        return;
    }
    // On a rectangle 200 wide with min -100, local x 50 gives 0.75, or 0.25 when reversed. A drag
    // past the edge leaves 0 to 1 and is clamped in SetNormalizedValue.
    float t = (rect->ScreenToLocal(screen)[axis] - local.min[axis]) / local.size[axis];
    if (Reversed(direction)) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const int axis = Vertical(direction) ? 1 : 0;
    // The range fields can change without a setter, so value_ may lie outside them: 0 in a range
    // of 5 to 10 gives -1, shown as 0.
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
    }
}

void Slider::RemapReferences(const CloneMap& map) {
    map.Remap(fillRect);
    map.Remap(handleRect);
}

}  // namespace lurno
