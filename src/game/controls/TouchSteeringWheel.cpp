/*
 * Turns finger movement around a wheel picture into a steering value. The listeners added by
 * BindPointer only record the press and the finger's position; Update does the rest each frame,
 * adding the change in angle while pressed or springing back when not, then rotating the image and
 * setting `input`. Update binds before it reads any touch, because the angles depend on
 * wheelCenter.
 */
#include "game/controls/TouchSteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lurno {

float TouchSteeringWheel::steeringWheelInput() const {
    // Update already rounds `input`, but the field is public and may hold a value set elsewhere.
    return std::nearbyint(input * 100.0f) / 100.0f;
}

float TouchSteeringWheel::AngleFromUp(glm::vec2 screen) const {
    const glm::vec2 offset = screen - wheelCenter;
    const float length = glm::length(offset);
    // At the exact centre there is no direction, and dividing by the length would give NaN.
    if (length <= 0.0f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos returns NaN. The angle is the same on
    // both sides of the centre; Update uses the finger's side to give it a sign.
    const float cosine = std::clamp(offset.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void TouchSteeringWheel::BindPointer() {
    GameObject& wheel = wheelImage->gameObject();
    wheelRect = wheel.GetComponent<RectTransform>();
    canvasGroup = wheel.GetComponent<CanvasGroup>();
    if (wheelRect) {
        wheelCenter = wheelRect->ScreenRect().center();
    }
    EventTrigger* trigger = wheel.GetComponent<EventTrigger>();
    if (trigger == nullptr) {
        trigger = &wheel.AddComponent<EventTrigger>();
    }
    eventTrigger = trigger;
    // Handles, not `this`: a cloned trigger must not call into a destroyed wheel.
    Handle<TouchSteeringWheel> self(this);
    trigger->onPointerDown.AddListener([self](const PointerEventData& event) {
        if (auto* wheelController = self.Get()) {
            wheelController->isPressed = true;
            wheelController->touchPosition = event.position;
            // Starting from the angle of the press makes the first turn 0, so the wheel doesn't
            // jump to the finger.
            wheelController->lastTouchAngle = wheelController->AngleFromUp(event.position);
        }
    });
    trigger->onDrag.AddListener([self](const PointerEventData& event) {
        if (auto* wheelController = self.Get()) {
            wheelController->touchPosition = event.position;
        }
    });
    trigger->onEndDrag.AddListener([self](const PointerEventData& /*event*/) {
        if (auto* wheelController = self.Get()) {
            wheelController->isPressed = false;
        }
    });
    // A press released without dragging must let the wheel go as well.
    trigger->onPointerUp.AddListener([self](const PointerEventData& /*event*/) {
        if (auto* wheelController = self.Get()) {
            wheelController->isPressed = false;
        }
    });
}

void TouchSteeringWheel::Update() {
    Image* image = wheelImage.Get();
    if (!settings_->useSteeringWheelForSteering) {
        if (image != nullptr && image->gameObject().activeSelf()) {
            image->gameObject().SetActive(false);
        }
        return;
    }
    if (image == nullptr) {
        return;
    }
    // A set wheelRect marks the binding as done; RemapReferences clears it so that Update binds
    // again.
    if (!wheelRect) {
        BindPointer();
    }
    if (!image->gameObject().activeSelf()) {
        image->gameObject().SetActive(true);
    }

    if (isPressed) {
        touchAngle = AngleFromUp(touchPosition);
        // Close to the centre a tiny movement swings the angle widely, so no turn is added there.
        // lastTouchAngle still follows below, so leaving the zone causes no jump.
        if (glm::length(touchPosition - wheelCenter) > steeringWheelCenterDeadZoneRadius) {
            const float turn = touchAngle - lastTouchAngle;
            // Right of the centre, going from 30 to 50 degrees adds 20. On the left a clockwise
            // move shrinks the angle, say 50 to 30, so the sign is flipped and 20 is added again.
            steeringWheelAngle += touchPosition.x > wheelCenter.x ? turn : -turn;
        }
        steeringWheelAngle = std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle,
                                        steeringWheelMaximumsteerAngle);
        lastTouchAngle = touchAngle;
    } else if (steeringWheelAngle != 0.0f) {
        // At 20 degrees a frame, 50 goes to 30, 10 and then 0. Without the snap to zero the wheel
        // would swing past the middle and back.
        if (std::abs(steeringWheelAngle) < steeringWheelResetPosSpeed) {
            steeringWheelAngle = 0.0f;
        } else {
            steeringWheelAngle -= std::copysign(steeringWheelResetPosSpeed, steeringWheelAngle);
        }
    }

    // Positive z angles turn anticlockwise, while a positive steering angle means right.
    image->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -steeringWheelAngle));
    const float ratio = steeringWheelMaximumsteerAngle > 0.0f
                            ? steeringWheelAngle / steeringWheelMaximumsteerAngle
                            : 0.0f;
    // For example, 45 of 135 degrees gives 0.33.
    input = std::nearbyint(ratio * 100.0f) / 100.0f;
}

void TouchSteeringWheel::RemapReferences(const CloneMap& map) {
    map.Remap(wheelImage);
    wheelRect.Reset();
    canvasGroup.Reset();
    eventTrigger.Reset();
}

}  // namespace lurno
