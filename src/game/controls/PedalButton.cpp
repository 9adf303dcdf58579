/*
 * Turns a finger's press into a gradual pedal value: the pointer callbacks only set `pressing`,
 * and Update then moves pressValue and poses the button from that flag.
 */
#include "game/controls/PedalButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Time.h"

namespace lurno {

void PedalButton::OnPointerDown(const PointerEventData& /*event*/) {
    pressing = true;
}

void PedalButton::OnPointerUp(const PointerEventData& /*event*/) {
    pressing = false;
}

void PedalButton::Update() {
    if (buttonName.empty()) {
        buttonName = gameObject().name();
    }
    const float rate = pressing ? settings_->UIButtonSensitivity : -settings_->UIButtonGravity;
    // With a sensitivity of 5 and a 0.02 s frame, a press adds 0.1, so it is full after ten
    // frames.
    pressValue = math::Clamp01(pressValue + Time::deltaTime() * rate);
    Animate();
}

void PedalButton::Animate() {
    if (buttonName == kGasName || buttonName == kBrakeName) {
        transform().SetLocalScale(pressing ? glm::vec3(1.0f, 0.7f, 1.0f) : glm::vec3(1.0f));
    } else if (buttonName == kHandbrakeName) {
        if (GameObject* lever = gameObject().GetChild(0)) {
            lever->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, pressing ? 11.0f : -7.0f));
        }
    }
}

// Without this reset, a button hidden under a finger could come back still pressed.
void PedalButton::OnDisable() {
    pressValue = 0.0f;
    pressing = false;
}

}  // namespace lurno
