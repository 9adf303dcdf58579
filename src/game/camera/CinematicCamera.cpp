/*
 * Each frame the rig leaves any parent, takes the vehicle camera's car if it has no target, turns
 * part of the way towards facing that car and is then placed from its new rotation.
 */
#include "game/camera/CinematicCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/camera/CameraMath.h"
#include "game/camera/CarCamera.h"

namespace lurno {

void CinematicCamera::Awake() {
    if (!pivot) {
        GameObject* child = gameObject().FindChild(CarCamera::kPivotName);
        pivot = child != nullptr ? child : &gameObject().CreateChild(CarCamera::kPivotName);
    }
}

void CinematicCamera::RemapReferences(const CloneMap& map) {
    map.Remap(pivot);
}

void CinematicCamera::Update() {
    if (transform().parent() != nullptr) {
        gameObject().SetParent(nullptr);
    }
    if (!target) {
        if (GameObject* rig = SceneManager::Find(CarCamera::kRigName)) {
            if (auto* vehicleCamera = rig->GetComponent<CarCamera>()) {
                target = vehicleCamera->playerCar;
            }
        }
    }
    if (!target) {
        return;
    }
    const Transform& car = target->transform();
    const glm::vec3 own = transform().eulerAngles();
    // Only the yaw comes from the car, turned half round; pitch and roll stay the rig's own.
    const glm::quat facing =
        Transform::Euler(glm::vec3(own.x, car.eulerAngles().y + 180.0f, own.z));
    transform().SetRotation(
        camera_math::Slerp(transform().rotation(), facing, 3.0f * Time::deltaTime()));
    // The rig looks back, so minus its forward is ahead of the car. While the turn lags, the rig
    // swings round the car at a constant kLead.
    transform().SetPosition(car.position() - transform().forward() * kLead);
}

}  // namespace lurno
