// The roadside view: a rig standing by the road that watches the followed car pass, zooming in
// as the car gets far away. When the car drives out of sight (a solid collider between them)
// or farther than maxDistance, the rig moves ahead of the car, by a ray cast along the car's
// heading give or take 15 degrees.
//
// The vehicle camera switches it on (canTrackNow) in the fixed view and off in every other;
// switched off, the rig leaves any parent it was put under.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class FixedCamera : public Component {
    LURNO_COMPONENT(FixedCamera)
public:
    static constexpr float kMaxTurn = 15.0f;  // degrees either side of the car's heading

    Handle<GameObject> currentCar;
    float maxDistance = 50.0f;  // m
    float minimumFOV = 20.0f;   // degrees
    float maximumFOV = 60.0f;
    bool canTrackNow = false;
    float updateInSeconds = 0.05f;
    // How high above the ground the rig stands after a move, and how high above the car it
    // first looks; held to [0, 5] and [0.5, 5] m.
    float standHeight = 2.0f;
    float lookHeight = 1.0f;

    // Moves the rig ahead of the car at once.
    void ChangePosition();

protected:
    void LateUpdate() override;

private:
    bool LostSight() const;

    glm::vec3 lookTarget_{0.0f};
    bool lookTargetKnown_ = false;
    float timer_ = 0.0f;
};

}  // namespace lurno
