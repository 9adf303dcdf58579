/*
 * Turns a held button into a gradual value: the pointer handlers only set `pressing`, and Update
 * moves pressValue up or down at the rates from the settings, then poses the button by its name.
 */
#include "game/vehicle/Vexo_UIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace lurno {

void Vexo_UIController::OnPointerDown(const PointerEventData& /*event*/) {
    pressing = true;
}

void Vexo_UIController::OnPointerUp(const PointerEventData& /*event*/) {
    pressing = false;
}

void Vexo_UIController::Update() {
    if (buttonName.empty()) {
        buttonName = gameObject().name();
    }
    const float rate = pressing ? settings_->UIButtonSensitivity : -settings_->UIButtonGravity;
    // At a sensitivity of 5, a frame of 0.1 s adds 0.5; the clamp keeps the value from 0 to 1.
    pressValue = Mathf::Clamp01(pressValue + Time::deltaTime() * rate);
    Animate();
}

void Vexo_UIController::Animate() {
    if (buttonName == "Gas" || buttonName == "Brake") {
        transform().SetLocalScale(pressing ? glm::vec3(1.0f, 0.7f, 1.0f) : glm::vec3(1.0f));
    } else if (buttonName == "Handbrake") {
        if (GameObject* lever = gameObject().GetChild(0)) {
            lever->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, pressing ? 11.0f : -7.0f));
        }
    }
}

void Vexo_UIController::OnDisable() {
    // Clears the press so that it does not carry over when the button is enabled again.
    pressValue = 0.0f;
    pressing = false;
}

}  // namespace lurno
