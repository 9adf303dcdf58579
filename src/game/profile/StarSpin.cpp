/*
 * Turns the object and recomputes its height each frame from the position stored at start, so the
 * bob cannot drift.
 */
#include "game/profile/StarSpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace lurno {

void StarSpin::Start() {
    home_ = transform().position();
}

void StarSpin::Update() {
    const float dt = Time::deltaTime();
    time_ += dt;
    transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), degreesPerSecond * dt, true);
    // A bobPeriod of zero or less stops the bob instead of dividing by zero.
    const float phase = bobPeriod > 0.0f ? 6.2831853f * time_ / bobPeriod : 0.0f;
    transform().SetPosition(home_ + glm::vec3(0.0f, bobHeight * std::sin(phase), 0.0f));
}

}  // namespace lurno
