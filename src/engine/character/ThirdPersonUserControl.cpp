/*
 * Each frame Update picks one two-axis wish, lays it on the ground plane along the camera's
 * heading, and passes it on with the jump. A Jump() request waits in a flag until the next Update
 * consumes it.
 */
#include "engine/character/ThirdPersonUserControl.h"

#include <glm/geometric.hpp>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"

namespace lurno {

void ThirdPersonUserControl::Update() {
    const Joystick* stick = joystick ? joystick.Get() : Joystick::Current();
    const glm::vec2 touch = stick != nullptr ? stick->value() : glm::vec2(0.0f);
    glm::vec2 keys(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    // Halving puts one fully pushed axis at strength 0.5, the top of the character's walking
    // range.
    if (!Input::GetKey("Left Shift")) {
        keys *= 0.5f;
    }
    // The longer of the two wins, and a tie goes to the stick; they are never added together.
    const glm::vec2 wish = glm::length(touch) >= glm::length(keys) ? touch : keys;

    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    const Camera* camera = viewCamera ? viewCamera.Get() : Camera::main();
    if (camera != nullptr) {
        glm::vec3 view = camera->transform().forward();
        view.y = 0.0f;
        // Looking straight down, the camera's up says where ahead is.
        if (glm::length(view) < 1e-3f) {
            view = camera->transform().up();
            view.y = 0.0f;
        }
        if (glm::length(view) > 1e-3f) {
            forward = glm::normalize(view);
        }
    }
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    lastMove_ = forward * wish.y + right * wish.x;

    const bool jump =
        jumpRequested_ || Input::GetKeyDown("Space") || Input::GetKeyDown("joystick button 0");
    // Cleared whether or not the character could jump, so a request made in mid-air does not fire
    // on landing.
    jumpRequested_ = false;
    if (auto* character = gameObject().GetComponent<ThirdPersonCharacter>()) {
        character->Move(lastMove_, jump);
    }
}

void ThirdPersonUserControl::RemapReferences(const CloneMap& map) {
    map.Remap(joystick);
    map.Remap(viewCamera);
}

}  // namespace lurno
