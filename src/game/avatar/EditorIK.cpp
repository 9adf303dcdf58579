/*
 * Each frame the Animator found on waking is advanced, which leads to the IK pass that does the
 * work. The pass writes the limb weights, then copies poses from goals to limbs or from limbs to
 * goals depending on `enabledIK`, and ends with the look-at and the grip pose.
 */
#include "game/avatar/EditorIK.h"

#include <array>

#include "engine/core/GameObject.h"
#include "game/avatar/GripPose.h"

namespace lurno {

void EditorIK::Awake() {
    animator_ = gameObject().GetComponent<Animator>();
}

void EditorIK::Update() {
    if (Animator* animator = animator_.Get()) {
        animator->Advance(0.0f);
    }
}

void EditorIK::OnAnimatorIK(Animator& animator) {
    struct Limb {
        AvatarIKGoal goal;
        const Handle<GameObject>& object;
        float positionWeight;
        float rotationWeight;
    };
    const std::array<Limb, 4> limbs{{
        {AvatarIKGoal::LeftFoot, leftFootIKGoal, leftFootPositionWeight, leftFootRotationWeight},
        {AvatarIKGoal::RightFoot, rightFootIKGoal, rightFootPositionWeight,
         rightFootRotationWeight},
        {AvatarIKGoal::LeftHand, leftHandIKGoal, leftHandPositionWeight, leftHandRotationWeight},
        {AvatarIKGoal::RightHand, rightHandIKGoal, rightHandPositionWeight,
         rightHandRotationWeight},
    }};
    for (const Limb& limb : limbs) {
        // The weights are written before the goal is checked, so a limb without a goal object
        // still gets its own.
        animator.SetIKPositionWeight(limb.goal, limb.positionWeight);
        animator.SetIKRotationWeight(limb.goal, limb.rotationWeight);
        GameObject* goal = limb.object.Get();
        if (goal == nullptr) {
            continue;
        }
        if (enabledIK) {
            animator.SetIKPosition(limb.goal, goal->transform().position());
            animator.SetIKRotation(limb.goal, goal->transform().rotation());
        } else {
            goal->transform().SetPosition(animator.GetIKPosition(limb.goal));
            goal->transform().SetRotation(animator.GetIKRotation(limb.goal));
        }
    }
    GameObject* look = LookPos.Get();
    // Writing 0 when there is no look object stops an earlier look-at from staying in force.
    animator.SetLookAtWeight(look != nullptr ? 1.0f : 0.0f);
    if (look != nullptr) {
        animator.SetLookAtPosition(look->transform().position());
    }
    // The grip is applied whichever way `enabledIK` points.
    GripPose::Apply(animator);
}

}  // namespace lurno
