/*
 * Turns one pointer's position into a stick value and a knob position. OnPointerDown claims the
 * pointer by storing its id, drags with that id go through MoveTo, and Recentre gives it up on
 * release, enable or disable. Enabled sticks are also kept in a shared list that Current reads
 * from the back.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lurno {

float Joystick::ScreenRadius() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return 0.0f;
    }
    const UiRect screen = rect->ScreenRect();
    return 0.5f * std::min(screen.size.x, screen.size.y);
}

glm::vec2 Joystick::ScreenCenter() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return glm::vec2(0.0f);
    }
    const UiRect screen = rect->ScreenRect();
    return screen.min + screen.size * 0.5f;
}

Joystick* Joystick::Current() {
    return live_.empty() ? nullptr : live_.back();
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    if (!isInteractable() || pointer_ >= 0) {
        return;
    }
    const float radius = ScreenRadius();
    // A stick without a RectTransform has radius 0 and is refused here.
    if (!(radius > 0.0f) || glm::length(event.position - ScreenCenter()) > radius) {
        return;
    }
    pointer_ = event.pointerId;
    MoveTo(event.position);
}

void Joystick::OnBeginDrag(const PointerEventData& event) {
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEventData& event) {
    // A drag can arrive without a claimed press, for example when it began outside the circle; the
    // id check ignores it.
    if (event.pointerId == pointer_ && isInteractable()) {
        MoveTo(event.position);
    }
}

void Joystick::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId == pointer_) {
        Recentre();
    }
}

void Joystick::OnEndDrag(const PointerEventData& event) {
    OnPointerUp(event);
}

void Joystick::MoveTo(glm::vec2 screen) {
    const float radius = ScreenRadius();
    if (!(radius > 0.0f)) {
        return;
    }
    glm::vec2 offset = (screen - ScreenCenter()) / radius;
    const float length = glm::length(offset);
    // Dividing by the length keeps the direction: (1.2, 1.6) has length 2 and becomes (0.6, 0.8).
    if (length > 1.0f) {
        offset /= length;
    }
    // Only the value is zeroed in the dead zone; the knob below still follows the pointer.
    value_ = length < deadZone ? glm::vec2(0.0f) : offset;
    if (RectTransform* knobRect = knob.Get()) {
        // The positive radius above already proves that this object has a RectTransform, so base
        // needs no null check.
        const auto* base = gameObject().GetComponent<RectTransform>();
        // The knob is placed in the base's units, which differ from pixels by the canvas scale.
        const float localRadius = 0.5f * std::min(base->rect().size.x, base->rect().size.y);
        knobRect->anchoredPosition = offset * localRadius;
    }
}

void Joystick::Recentre() {
    pointer_ = -1;
    value_ = glm::vec2(0.0f);
    if (RectTransform* knobRect = knob.Get()) {
        knobRect->anchoredPosition = glm::vec2(0.0f);
    }
}

void Joystick::OnEnable() {
    live_.push_back(this);
    // A clone of a held stick is not held by anyone.
    Recentre();
}

void Joystick::OnDisable() {
    std::erase(live_, this);
    // Forgets the holding finger, so after a re-enable it must press again to move the stick.
    Recentre();
}

void Joystick::RemapReferences(const CloneMap& map) {
    map.Remap(knob);
}

}  // namespace lurno
