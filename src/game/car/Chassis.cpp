/*
 * Awake finds the car above and picks one of two ways to lean for good: a rig built from the
 * settings' template, or rotation written here. With the rig, FixedUpdate returns at once.
 * Otherwise each physics step eases both lean angles toward targets taken from the body's angular
 * velocity, then writes them as the chassis's local rotation.
 */
#include "game/car/Chassis.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/CarController.h"

namespace lurno {

void Chassis::Awake() {
    GameObject* up = gameObject().parent();
    car_ = up != nullptr ? up->GetComponentInParent<CarController>() : nullptr;
    LURNO_FAIL_IF(!car_, "Vexo_Chassis: \"{}\" is not below a car", gameObject().name());
    body_ = car_->rigidbody();
    chassisVerticalLean = car_->chassisVerticalLean;
    chassisHorizontalLean = car_->chassisHorizontalLean;
    useJoint_ = !car_->settings().dontUseChassisJoint;
    if (useJoint_) {
        BuildJointRig();
    }
}

void Chassis::BuildJointRig() {
    GameObject* rigTemplate = car_->settings().chassisJoint.Get();
    if (rigTemplate == nullptr) {
        // Without a rig the chassis leans by itself.
        useJoint_ = false;
        return;
    }
    GameObject& carObject = car_->gameObject();
    // Read before the colliders change parent and written back at the end, so the rebuild leaves
    // the car's balance point as it was.
    const glm::vec3 centerOfMass = body_ ? body_->centerOfMass() : glm::vec3(0.0f);
    GameObject& colliders = carObject.CreateChild("Colliders");
    // Collected first and moved afterwards, because reparenting changes the child list this loop
    // walks.
    std::vector<GameObject*> withColliders;
    for (const auto& child : carObject.children()) {
        if (child.get() != &colliders && child.get() != &gameObject() &&
            child->GetComponent<Collider>() != nullptr) {
            withColliders.push_back(child.get());
        }
    }
    for (GameObject* object : withColliders) {
        object->SetParent(&colliders);
    }
    GameObject& rig = GameObject::Instantiate(*rigTemplate, &carObject);
    // The rig takes the chassis's pose before the chassis becomes its child.
    rig.transform().SetPosition(transform().position());
    rig.transform().SetRotation(transform().rotation());
    gameObject().SetParent(&rig);
    if (body_) {
        body_->SetCenterOfMass(centerOfMass);
    }
}

void Chassis::FixedUpdate() {
    if (useJoint_ || !body_) {
        return;
    }
    const float step = Time::fixedDeltaTime();
    const Transform& carTransform = car_->transform();
    const glm::vec3 angular = body_->angularVelocity();
    const glm::vec3 localAngular = carTransform.InverseTransformDirection(angular);
    const float forward = carTransform.InverseTransformDirection(body_->velocity()).z;
    // Closes part of the gap each step: at 0.02 s that is 0.1 of it, so from 0 toward 4 the lean
    // becomes 0.4. Larger targets stop at 3.
    auto ease = [step](float previous, float target) {
        return std::clamp(previous + (target - previous) * math::Clamp01(5.0f * step), -3.0f, 3.0f);
    };
    verticalLean_ = ease(verticalLean_, angular.x * chassisVerticalLean);
    // The sign flips while the car rolls backwards.
    horizontalLean_ = ease(
        horizontalLean_, localAngular.y * (forward < 0.0f ? -1.0f : 1.0f) * chassisHorizontalLean);
    if (!std::isfinite(verticalLean_) || !std::isfinite(horizontalLean_) ||
        (verticalLean_ == 0.0f && horizontalLean_ == 0.0f)) {
        return;
    }
    const float yaw = transform().localRotation().y + angular.z;
    transform().SetLocalEulerAngles(glm::vec3(verticalLean_, yaw, horizontalLean_));
}

}  // namespace lurno
