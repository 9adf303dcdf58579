/*
 * BindCar fills the goal handles from a car's named parts, and each IK pass then reads them to
 * place the driver. `seatedInCar` chooses between releasing the limbs and the full seated pose.
 * The steering reaches the driver's gaze through the look point, which is moved at the end of the
 * pass and so is seen on the next one.
 */
#include "game/avatar/SeatedDriverIK.h"

#include <algorithm>
#include <array>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/avatar/GripPose.h"
#include "game/avatar/VehicleParts.h"
#include "game/car/CarController.h"

namespace lurno {

namespace {

constexpr std::array<AvatarIKGoal, 4> kLimbs{AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot,
                                             AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand};

GameObject* Part(GameObject& root, std::string_view name) {
    return root.FindDeepChild(name);
}

}  // namespace

bool SeatedDriverIK::BindCar(GameObject& carRoot) {
    const std::array<std::pair<std::string_view, Handle<GameObject>*>, 5> parts{{
        {VehicleParts::kLeftFootGoal, &leftFootGoal},
        {VehicleParts::kRightFootGoal, &rightFootGoal},
        {VehicleParts::kLeftHandGoal, &leftHandGoal},
        {VehicleParts::kRightHandGoal, &rightHandGoal},
        {VehicleParts::kLookPos, &lookPos},
    }};
    // All parts are checked before any handle is written, so a car lacking one leaves the previous
    // bindings whole, not mixed with the new car's.
    for (const auto& [name, slot] : parts) {
        LURNO_FAIL_IF_V(Part(carRoot, name) == nullptr, false,
                        "SeatedDriverIK: car \"{}\" has no part \"{}\"", carRoot.name(), name);
    }
    for (const auto& [name, slot] : parts) {
        *slot = Part(carRoot, name);
    }
    // The controller is not required: without one the binding still succeeds and the steering
    // counts as 0.
    car = carRoot.GetComponent<CarController>();
    return true;
}

void SeatedDriverIK::OnAnimatorIK(Animator& animator) {
    if (!seatedInCar) {
        for (const AvatarIKGoal limb : kLimbs) {
            animator.SetIKPositionWeight(limb, 0.0f);
        }
        animator.SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.0f);
        animator.SetIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
        // Off the seat the look-at, the grip pose and the look point are left untouched.
        return;
    }
    const std::array<GameObject*, 4> goals{leftFootGoal.Get(), rightFootGoal.Get(),
                                           leftHandGoal.Get(), rightHandGoal.Get()};
    for (size_t i = 0; i < kLimbs.size(); ++i) {
        animator.SetIKPositionWeight(kLimbs[i], 1.0f);
        // A goal that has gone away leaves its limb's weight at 1 but sets no new target.
        if (goals[i] != nullptr) {
            animator.SetIKPosition(kLimbs[i], goals[i]->transform().position());
            animator.SetIKRotation(kLimbs[i], goals[i]->transform().rotation());
        }
    }
    animator.SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
    animator.SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
    GameObject* look = lookPos.Get();
    animator.SetLookAtWeight(1.0f);
    if (look != nullptr) {
        animator.SetLookAtPosition(look->transform().position());
    }
    GripPose::Apply(animator);
    if (look != nullptr) {
        const CarController* controller = car.Get();
        lastSteerInput_ = controller != nullptr ? controller->steerInput : 0.0f;
        Transform& point = look->transform();
        const glm::vec3 here = point.localPosition();
        // From x = 0 with steering 1 and 0.02 s frames, x becomes 0.02, then 0.0396. Capping the
        // factor at 1 makes a frame longer than a second land on the target and not past it.
        point.SetLocalPosition(glm::mix(here, glm::vec3(lastSteerInput_, here.y, here.z),
                                        std::min(1.0f, Time::deltaTime())));
    }
}

}  // namespace lurno
