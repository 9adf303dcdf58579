/*
 * Moves a part in a repeating cycle by swinging, spinning or sliding it. Each pose is worked out
 * from the stored rest pose and the phase, not from the previous pose, so rounding errors do not
 * build up.
 */
#include "game/modes/MovingProp.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lurno {

void MovingProp::Awake() {
    if (part && !rested_) {
        restPosition_ = part->transform().localPosition();
        restRotation_ = part->transform().localRotation();
        rested_ = true;
    }
}

void MovingProp::Update() {
    SetPhase(phase + Time::deltaTime());
}

void MovingProp::SetPhase(float seconds) {
    // Takes the rest pose if the phase is set before waking; rested_ keeps a later call from
    // storing a moved pose as rest.
    Awake();
    if (!part || period <= 0.0f) {
        return;
    }
    // With a period of 4, 5 s wraps to 1: a quarter cycle, where ease is 0.5 and a swing of 90
    // degrees stands at 45.
    phase = std::fmod(seconds, period);
    const float cycle = phase / period;
    // 0 at rest, 1 at the far end, easing at both ends.
    const float ease = 0.5f - 0.5f * std::cos(cycle * glm::two_pi<float>());
    Transform& pose = part->transform();
    switch (motion) {
        case Motion::Swing:
            pose.SetLocalRotation(glm::angleAxis(glm::radians(amplitude * ease), axis) *
                                  restRotation_);
            break;
        // A full turn per period, so the wrap does not show; amplitude plays no part.
        case Motion::Spin:
            pose.SetLocalRotation(glm::angleAxis(cycle * glm::two_pi<float>(), axis) *
                                  restRotation_);
            break;
        case Motion::Slide:
            pose.SetLocalPosition(restPosition_ + axis * (amplitude * ease));
            break;
    }
}

}  // namespace lurno
