// Reads the player's wish to move and jump and hands it to the ThirdPersonCharacter on the
// same object each frame. The move is the on-screen stick or the "Horizontal"/"Vertical"
// axes (whichever is pushed further), turned to the main camera's heading, so "up" walks
// away from the camera. The axes walk; with "Left Shift" held they run. Space, the gamepad's
// first button, and Jump() (for a button's handler) jump.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Camera;
class Joystick;

class ThirdPersonUserControl : public Component {
    LURNO_COMPONENT(ThirdPersonUserControl)
public:
    // Empty: the current joystick (Joystick::Current) and the main camera.
    Handle<Joystick> joystick;
    Handle<Camera> viewCamera;

    // Jumps on the next frame (when on the ground).
    void Jump() { jumpRequested_ = true; }
    // The world move of the last frame, length 0..1.
    glm::vec3 lastMove() const { return lastMove_; }

protected:
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    glm::vec3 lastMove_{0.0f};
    bool jumpRequested_ = false;
};

}  // namespace lurno
