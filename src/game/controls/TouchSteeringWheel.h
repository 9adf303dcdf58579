// The on-screen steering wheel. A finger turns it by the change of its angle around the wheel's
// centre (right of the centre clockwise, left of it anticlockwise), up to
// steeringWheelMaximumsteerAngle either way; let go, it springs back by
// steeringWheelResetPosSpeed degrees per frame. `input` is the wheel angle as -1..1 with two
// decimals. Only runs in the settings' wheel mode; otherwise the wheel image is hidden.
//
// The scene sets `wheelImage` (the turning picture); the pointer callbacks are bound to an
// EventTrigger on the image's object the first time the wheel runs (added when missing).
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class CanvasGroup;
class EventTrigger;
class Image;
class RectTransform;

class TouchSteeringWheel : public Component {
    LURNO_COMPONENT(TouchSteeringWheel)
    float input = 0.0f;               // -1..1
    float steeringWheelAngle = 0.0f;  // degrees, positive to the right
    float steeringWheelMaximumsteerAngle = 135.0f;
    float steeringWheelResetPosSpeed = 20.0f;        // degrees per frame
    float steeringWheelCenterDeadZoneRadius = 5.0f;  // screen pixels

    Handle<Image> wheelImage;
    Handle<RectTransform> wheelRect;
    Handle<CanvasGroup> canvasGroup;
    Handle<EventTrigger> eventTrigger;
    bool isPressed = false;
    glm::vec2 wheelCenter{0.0f};    // screen pixels
    glm::vec2 touchPosition{0.0f};  // screen pixels
    float touchAngle = 0.0f;        // degrees from screen-up, 0..180
    float lastTouchAngle = 0.0f;

    bool isSteeringWheelPressed() const { return isPressed; }
    // The steering value rounded to two decimals.
    float steeringWheelInput() const;

protected:
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void BindPointer();
    float AngleFromUp(glm::vec2 screen) const;

    std::shared_ptr<VehicleSettings> settings_ = VehicleSettings::Shared();
};

}  // namespace lurno
