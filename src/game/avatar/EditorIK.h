// Holds a character model in a seated pose outside the driving avatar (the wardrobe's models):
// the same goals, weights, look-at and grip pose as the driver, set by hand in the scene.
//
// Every frame it advances its Animator by zero time, so the IK pass runs even when nothing
// animates. With `enabledIK`, each limb reaches for its goal object with its two weights; without,
// the goal objects are moved to where the pose puts each limb (so they can be placed by hand from
// there), and moving them changes nothing.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class EditorIK : public Component, public AnimatorIKListener {
    LURNO_COMPONENT(EditorIK)
public:
    bool enabledIK = false;
    Handle<GameObject> leftFootIKGoal, rightFootIKGoal, leftHandIKGoal, rightHandIKGoal;
    float leftFootPositionWeight = 0.0f;
    float rightFootPositionWeight = 0.0f;
    float leftHandPositionWeight = 0.0f;
    float rightHandPositionWeight = 0.0f;
    float leftFootRotationWeight = 0.0f;
    float rightFootRotationWeight = 0.0f;
    float leftHandRotationWeight = 0.0f;
    float rightHandRotationWeight = 0.0f;
    Handle<GameObject> LookPos;

    void OnAnimatorIK(Animator& animator) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Handle<Animator> animator_;
};

}  // namespace lurno
