/*
 * Every late step the rig aims at a smoothed point ahead of the car, drifts slowly and writes a
 * field of view into the vehicle camera. On a slower timer it tests the line of sight and, when
 * that is lost, picks a new stand near the car's path. The look target and the timer persist
 * between frames, and switching tracking off forgets the target.
 */
#include "game/camera/FixedCamera.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraMath.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"

namespace lurno {

namespace {

// A collider that blocks the view: solid and not one of the car's own.
bool Blocks(const RaycastHit& hit, const Transform& car) {
    return hit.collider != nullptr && !hit.collider->isTrigger &&
           !camera_math::IsPartOf(&hit.collider->transform(), car);
}

// Speed in km/h: the controller's own value if there is one, otherwise the body's velocity in m/s
// times 3.6, and 0 for a car with neither.
float CarSpeed(const GameObject& car) {
    if (auto* controller = car.GetComponent<CarController>()) {
        return controller->speed;
    }
    auto* body = car.GetComponent<Rigidbody>();
    return body != nullptr ? glm::length(body->velocity()) * 3.6f : 0.0f;
}

}  // namespace

// Needs a valid currentCar, which LateUpdate checks before calling.
bool FixedCamera::LostSight() const {
    const glm::vec3 from = currentCar->transform().position();
    const glm::vec3 offset = transform().position() - from;
    const float distance = glm::length(offset);
    if (distance > maxDistance) {
        return true;
    }
    // With the rig on the car itself the ray would have no direction, so the view counts as clear.
    if (distance <= 1e-4f) {
        return false;
    }
    std::vector<RaycastHit> hits;
    Physics::RaycastAll(from, offset, hits, distance, Physics::kAllLayers,
                        QueryTriggerInteraction::Ignore);
    return std::any_of(hits.begin(), hits.end(),
                       [&](const RaycastHit& hit) { return Blocks(hit, currentCar->transform()); });
}

void FixedCamera::ChangePosition() {
    if (!currentCar) {
        return;
    }
    const Transform& car = currentCar->transform();
    // Turned about the car's own up, so on a slope the ray tilts with the car.
    const glm::vec3 direction =
        glm::angleAxis(glm::radians(Random::Range(-kMaxTurn, kMaxTurn)), car.up()) * car.forward();
    const glm::vec3 from = car.position();
    // With nothing in the way the rig stands at nine tenths of the range, 45 m for a maxDistance
    // of 50, so the next sight test does not find it too far away at once.
    glm::vec3 stand = from + direction * 0.9f * maxDistance;
    std::vector<RaycastHit> hits;
    Physics::RaycastAll(from, direction, hits, maxDistance, Physics::kAllLayers,
                        QueryTriggerInteraction::Ignore);
    for (const RaycastHit& hit : hits) {
        if (Blocks(hit, car)) {
            stand = hit.point;
            break;
        }
    }
    stand.y += std::clamp(standHeight, 0.0f, 5.0f);
    transform().SetPosition(stand);
    const glm::vec3 look = from + glm::vec3(0.0f, std::clamp(lookHeight, 0.5f, 5.0f), 0.0f);
    transform().SetRotation(camera_math::LookRotation(look - stand));
}

void FixedCamera::LateUpdate() {
    if (!canTrackNow) {
        if (transform().parent() != nullptr) {
            gameObject().SetParent(nullptr);
        }
        // The next time tracking starts, the look target begins at the car instead of sweeping
        // over from where it was left.
        lookTargetKnown_ = false;
        return;
    }
    CarCamera* vehicleCamera = nullptr;
    if (GameObject* rig = SceneManager::Find(CarCamera::kRigName)) {
        vehicleCamera = rig->GetComponent<CarCamera>();
    }
    if (!currentCar && vehicleCamera != nullptr) {
        currentCar = vehicleCamera->playerCar;
    }
    if (!currentCar) {
        return;
    }
    const float dt = Time::deltaTime();
    timer_ += dt;
    // Limits the ray cast to one per updateInSeconds; aiming and zoom still run every frame.
    if (timer_ >= updateInSeconds) {
        timer_ = 0.0f;
        if (LostSight()) {
            ChangePosition();
        }
    }

    const Transform& car = currentCar->transform();
    const float speed = CarSpeed(*currentCar);
    // The lead grows with speed: at 100 km/h the rig looks 5 m ahead of the car.
    const glm::vec3 ahead = car.position() + car.forward() * speed * 0.05f;
    lookTarget_ = lookTargetKnown_ ? camera_math::Lerp(lookTarget_, ahead, 5.0f * dt) : ahead;
    lookTargetKnown_ = true;
    const float distance = glm::distance(transform().position(), car.position());
    if (vehicleCamera != nullptr) {
        // Despite its name this is the angle at zero distance, from which the zoom narrows towards
        // minimumFOV. With the default values a car 4 m away gives 70 - 50 * 0.12 = 64 degrees,
        // and one 20 m away 60 - 40 * 0.6 = 36.
        const float farFov = distance > maxDistance / 10.0f ? maximumFOV : 70.0f;
        vehicleCamera->wantedFieldOfView =
            camera_math::Lerp(farFov, minimumFOV, distance * 1.5f / maxDistance);
    }
    transform().SetRotation(camera_math::LookRotation(lookTarget_ - transform().position()));
    // Drifts against the car's heading, at 2 m/s for a car doing 100 km/h.
    transform().SetPosition(transform().position() - car.forward() * speed / 50.0f * dt);
}

}  // namespace lurno
