// An on-screen stick: a round base (this element's rectangle, the circle inscribed in it) with
// a knob. A pointer that goes down inside the circle takes the stick; dragging moves the knob
// with the pointer, up to the base's radius, and value() gives its offset as -1..1 per axis
// (+x right, +y up). Releasing (or cancelling) the pointer puts the knob back and the value
// to zero. Presses outside the circle, or while not interactable, do nothing.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class RectTransform;

class Joystick : public Component, public PointerHandler {
    LURNO_COMPONENT(Joystick)
public:
    // The knob element, a child anchored at the base's centre; may be empty.
    Handle<RectTransform> knob;
    bool interactable = true;
    // Offsets below this fraction of the radius read as zero.
    float deadZone = 0.05f;

    glm::vec2 value() const { return value_; }
    bool isHeld() const { return pointer_ >= 0; }
    // The base's radius in screen pixels (half its smaller side).
    float ScreenRadius() const;
    // The base's centre in screen pixels.
    glm::vec2 ScreenCenter() const;

    // The most recently enabled joystick still enabled, or null: for code that reads the
    // stick without being built beside it.
    static Joystick* Current();

    bool isInteractable() const override { return interactable && isActiveAndEnabled(); }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void MoveTo(glm::vec2 screen);
    void Recentre();

    glm::vec2 value_{0.0f};
    int pointer_ = -1;

    static inline std::vector<Joystick*> live_;
};

}  // namespace lurno
