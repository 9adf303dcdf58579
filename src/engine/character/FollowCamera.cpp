/*
 * Each late update applies finger drags, swings the yaw, eases the look point, and last places the
 * camera from those values. placed_ is false until a target has been snapped to, so a target set
 * after Start is picked up by the first LateUpdate that finds it. Retarget leaves yaw and look
 * point alone, so the view glides over to the new target.
 */
#include "engine/character/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerRouter.h"

namespace lurno {
namespace {

float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float WrapDegrees(float degrees) {
    // Gives the same angle from -180 up to, but not including, 180, so that a swing takes the
    // shorter way. 270 goes to 450, then 90, then -90.
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

}  // namespace

void FollowCamera::Start() {
    if (!placed_) {
        SnapBehind();
    }
}

void FollowCamera::SnapBehind() {
    GameObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    yaw_ = YawOf(followed->transform().forward());
    lookPoint_ = followed->transform().position() + glm::vec3(0.0f, height, 0.0f);
    placed_ = true;
    Place(lookPoint_);
}

void FollowCamera::Retarget(GameObject& newTarget, float moveSpeed, float turnSpeed) {
    target = Handle<GameObject>(newTarget);
    followRate = moveSpeed;
    swingRate = turnSpeed;
}

void FollowCamera::LateUpdate() {
    GameObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    if (!placed_) {
        SnapBehind();
        return;
    }
    const float seconds = Time::deltaTime();
    if (touchOrbit) {
        Orbit();
    }
    if (const auto* controller = followed->GetComponent<CharacterController>()) {
        glm::vec3 velocity = controller->velocity();
        velocity.y = 0.0f;
        const float speed = glm::length(velocity);
        const glm::vec3 view(std::sin(glm::radians(yaw_)), 0.0f, std::cos(glm::radians(yaw_)));
        // Walking towards the camera must not spin it round: only swing when moving away.
        if (speed > 0.3f && glm::dot(view, velocity) > 0.0f) {
            const float behind = WrapDegrees(YawOf(velocity) - yaw_);
            // The exponential gives the same swing at different frame rates. With swingRate 1.2, a
            // tenth of a second closes about 11% of the gap, so 90 degrees shrinks by about 10.
            yaw_ += behind * (1.0f - std::exp(-swingRate * seconds));
        }
    }
    const glm::vec3 wanted = followed->transform().position() + glm::vec3(0.0f, height, 0.0f);
    lookPoint_ += (wanted - lookPoint_) * (1.0f - std::exp(-followRate * seconds));
    Place(lookPoint_);
}

void FollowCamera::Orbit() {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Moved || PointerRouter::IsOverInterface(touch.fingerId)) {
            continue;
        }
        yaw_ += touch.deltaPosition.x * orbitDegreesPerPixel;
        // The limits hold pitch + orbitPitch_ between -5 and 60 degrees: with pitch 14 the drag
        // may add from -19 to 46.
        orbitPitch_ = std::clamp(orbitPitch_ - touch.deltaPosition.y * orbitDegreesPerPixel * 0.5f,
                                 -pitch - 5.0f, 60.0f - pitch);
    }
}

void FollowCamera::Place(const glm::vec3& lookPoint) {
    const glm::quat rotation =
        glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) *
        glm::angleAxis(glm::radians(pitch + orbitPitch_), glm::vec3(1, 0, 0));
    const glm::vec3 back = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    float reach = distance;
    RaycastHit hit;
    if (Physics::SphereCast(lookPoint, collisionRadius, back, hit, distance, Physics::kAllLayers,
                            QueryTriggerInteraction::Ignore)) {
        // A hit at 1.5 puts the camera 1.5 back instead of 3.2; a hit at 0.1 still leaves it at
        // minimumDistance.
        reach = std::max(minimumDistance, hit.distance);
    }
    transform().SetPosition(lookPoint + back * reach);
    transform().SetRotation(rotation);
}

void FollowCamera::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}

}  // namespace lurno
