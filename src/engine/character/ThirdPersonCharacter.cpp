/*
 * Move runs one frame in a fixed order: turn the object, derive the wanted velocity from the new
 * facing, apply the jump and gravity, move the controller, then read back the speed it reached for
 * the animator. Planar velocity, vertical speed and the grounded flag carry over between calls, so
 * a frame jumps and steers by the ground state the one before ended with.
 */
#include "engine/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace lurno {
namespace {

// Lets a turn take the shorter way round: 270 becomes 450, fmod leaves 90, and the result is -90.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

// Yaw 0 faces +Z and 90 faces +X, hence x as the first argument.
float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

void ThirdPersonCharacter::Move(const glm::vec3& move, bool jump) {
    auto* controller = gameObject().GetComponent<CharacterController>();
    if (controller == nullptr) {
        if (!warned_) {
            Log::Warning("ThirdPersonCharacter: '{}' has no CharacterController; it cannot move",
                         gameObject().name());
            warned_ = true;
        }
        return;
    }
    const float seconds = Time::deltaTime();
    glm::vec3 wish(move.x, 0.0f, move.z);
    // Testing the length catches a NaN or infinity in either part, and finite parts whose length
    // overflows.
    if (!std::isfinite(glm::length(wish))) {
        Log::Warning("ThirdPersonCharacter: '{}' was given the move ({}, {}, {}); standing still",
                     gameObject().name(), move.x, move.y, move.z);
        wish = glm::vec3(0.0f);
    }
    const float length = glm::length(wish);
    const float strength = std::min(1.0f, length);
    const glm::vec3 direction = strength > 1e-3f ? wish / length : glm::vec3(0.0f);

    Turn(direction, strength, seconds);
    // Two straight pieces that meet at half strength: with the default speeds, 0.5 gives 1.6 m/s,
    // 0.75 gives 3.05 and 1 gives 4.5.
    const float speed = strength <= 0.5f
                            ? walkSpeed * strength / 0.5f
                            : walkSpeed + (runSpeed - walkSpeed) * (strength - 0.5f) / 0.5f;
    // Facing away from the wish slows the start, so a turn on the spot reads as a turn.
    const float facing = strength > 1e-3f ? glm::dot(transform().forward(), direction) : 1.0f;
    const glm::vec3 wanted = direction * speed * (0.35f + 0.65f * std::max(0.0f, facing));
    const float gravity = Physics::gravity().y * gravityMultiplier;
    if (grounded_) {
        planarVelocity_ = wanted;
        verticalSpeed_ = 0.0f;
        // Only a downward gravity gives a jump a top to reach, and it keeps the root's argument
        // from turning negative through gravity.
        if (jump && gravity < 0.0f) {
            verticalSpeed_ = std::sqrt(2.0f * -gravity * jumpHeight);
        }
    } else {
        // The exponential makes the steering independent of frame rate: at 1.2 per second, a 0.02
        // s frame closes about 2.4% of the gap.
        const float blend = 1.0f - std::exp(-std::max(0.0f, airControl) * seconds);
        planarVelocity_ += (wanted - planarVelocity_) * blend;
    }
    verticalSpeed_ += gravity * seconds;

    const unsigned flags =
        controller->Move((planarVelocity_ + glm::vec3(0.0f, verticalSpeed_, 0.0f)) * seconds);
    if ((flags & CharacterController::Above) != 0 && verticalSpeed_ > 0.0f) {
        verticalSpeed_ = 0.0f;
    }
    // A rising character counts as airborne even if the controller still reports ground; otherwise
    // the jump speed would be wiped on its first frame.
    grounded_ = controller->isGrounded() && verticalSpeed_ <= 0.0f;
    if (grounded_) {
        verticalSpeed_ = 0.0f;
    }

    glm::vec3 reached = controller->velocity();
    reached.y = 0.0f;
    // Capped just above the wanted speed, so being carried along faster than the wish does not
    // play as running.
    const float reachedSpeed = std::min(glm::length(reached), glm::length(wanted) + 0.01f);
    forward_ = reachedSpeed <= walkSpeed
                   ? 0.5f * reachedSpeed / walkSpeed
                   : 0.5f + 0.5f * std::min(1.0f, (reachedSpeed - walkSpeed) /
                                                      std::max(0.01f, runSpeed - walkSpeed));
    Publish();
}

void ThirdPersonCharacter::Turn(const glm::vec3& direction, float strength, float seconds) {
    if (strength <= 1e-3f) {
        turn_ = 0.0f;
        return;
    }
    const float current = YawOf(transform().forward());
    const float remaining = WrapDegrees(YawOf(direction) - current);
    const float limit = turnSpeed * seconds;
    const float step = std::clamp(remaining, -limit, limit);
    transform().SetRotation(glm::angleAxis(glm::radians(current + step), glm::vec3(0, 1, 0)));
    // Measured after this frame's step, with 90 degrees as full scale: 55 left to turn less a step
    // of 10 gives 0.5.
    turn_ = std::clamp((remaining - step) / 90.0f, -1.0f, 1.0f);
}

void ThirdPersonCharacter::Publish() {
    auto* animator = gameObject().GetComponent<Animator>();
    if (animator == nullptr) {
        return;
    }
    animator->SetFloat("Forward", forward_);
    animator->SetFloat("Turn", turn_);
    animator->SetBool("OnGround", grounded_);
    animator->SetFloat("Jump", verticalSpeed_);
}

}  // namespace lurno
