/*
 * Turns pointer positions into a value and the value into handle anchors. Both directions share
 * one rule: the handle starts at value * (1 - size) along the track. Presses set grabOffset_,
 * which later drags rely on, and changes from the pointer go through SetValue so that listeners
 * hear of them.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lurno {
namespace {

int Axis(Scrollbar::Direction direction) {
    return direction == Scrollbar::Direction::BottomToTop ||
                   direction == Scrollbar::Direction::TopToBottom
               ? 1
               : 0;
}

bool Reversed(Scrollbar::Direction direction) {
    return direction == Scrollbar::Direction::RightToLeft ||
           direction == Scrollbar::Direction::TopToBottom;
}

}  // namespace

void Scrollbar::SetValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so pushing past an end the handle already rests on notifies nobody.
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Scrollbar::SetValueWithoutNotify(float value) {
    if (std::isnan(value)) {
        return;
    }
    value_ = std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    if (std::isnan(size)) {
        return;
    }
    size_ = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

float Scrollbar::TrackPosition(glm::vec2 screen) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return 0.0f;
    }
    const int axis = Axis(direction);
    const UiRect local = rect->rect();
    if (local.size[axis] <= 0.0f) {
        return 0.0f;
    }
    // Left unclamped, so points beyond the track give values outside 0..1. On a track from -100 to
    // 100, local 50 gives 0.75, or 0.25 when reversed.
    const float t = (rect->ScreenToLocal(screen)[axis] - local.min[axis]) / local.size[axis];
    return Reversed(direction) ? 1.0f - t : t;
}

void Scrollbar::OnPointerDown(const PointerEventData& event) {
    if (!isInteractable()) {
        return;
    }
    const float t = TrackPosition(event.position);
    // Value 0.5 and size 0.2 put the handle at 0.4 to 0.6; a press at 0.45 stores an offset of
    // 0.05, so the handle does not jump.
    const float start = value_ * (1.0f - size_);
    if (t >= start && t <= start + size_) {
        grabOffset_ = t - start;
        return;
    }
    // Pressed beside the handle: centre it under the pointer and keep it there while dragging.
    grabOffset_ = size_ * 0.5f;
    OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEventData& event) {
    // A handle filling the track has no room to move, and the division below would be by zero.
    if (!isInteractable() || size_ >= 1.0f) {
        return;
    }
    const float start = TrackPosition(event.position) - grabOffset_;
    SetValue(start / (1.0f - size_));
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (handle == nullptr) {
        return;
    }
    const int axis = Axis(direction);
    float start = value_ * (1.0f - size_);
    // Mirrors the span: value 0 with size 0.2 starts at 0.8, so a top-to-bottom handle begins at
    // the top.
    if (Reversed(direction)) {
        start = 1.0f - start - size_;
    }
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = start + size_;
}

void Scrollbar::RemapReferences(const CloneMap& map) {
    map.Remap(handleRect);
}

}  // namespace lurno
