// Turns a wish to move (a world direction with a strength 0..1) and a jump into the motion of
// the CharacterController on the same object, and into the Animator parameters of its
// Animator (when there is one):
//   "Forward"  0 standing, 0.5 walking, 1 running (from the speed reached)
//   "Turn"     -1..1, how far the character still has to turn left or right
//   "OnGround" bool, standing on walkable ground
//   "Jump"     vertical speed, m/s (up positive)
// The character turns towards the way it moves, walks at `walkSpeed` with a half-strength
// wish and runs at `runSpeed` with a full one. Gravity comes from the physics world.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lurno {

class ThirdPersonCharacter : public Component {
    LURNO_COMPONENT(ThirdPersonCharacter)
public:
    float walkSpeed = 1.6f;    // m/s at half strength
    float runSpeed = 4.5f;     // m/s at full strength
    float jumpHeight = 1.2f;   // metres the feet rise at the top of a jump
    float turnSpeed = 540.0f;  // degrees per second
    float gravityMultiplier = 1.0f;
    float airControl = 1.2f;  // 1/s: how fast the wish bends the motion in the air

    // Moves for this frame. `move` is a world direction (its vertical part is ignored), its
    // length the strength, clipped to 1; a move that is not finite is logged and taken as
    // none. Call once per frame; without a CharacterController it logs once and does nothing.
    void Move(const glm::vec3& move, bool jump);

    bool isGrounded() const { return grounded_; }
    // The "Forward" value of the last Move.
    float forwardAmount() const { return forward_; }
    // Vertical speed, m/s.
    float verticalSpeed() const { return verticalSpeed_; }

private:
    void Turn(const glm::vec3& direction, float strength, float seconds);
    void Publish();

    glm::vec3 planarVelocity_{0.0f};
    float verticalSpeed_ = 0.0f;
    float forward_ = 0.0f;
    float turn_ = 0.0f;
    bool grounded_ = true;
    bool warned_ = false;
};

}  // namespace lurno
