/*
 * Throws the player's car into a stunt, slows the game around it and damps its spin while it is
 * airborne. Force looks up the push, applies it and starts SlowMotion, which runs on over many
 * frames and clears forceActive at its end. Until then FixedUpdate lets LimitSpin act, which
 * shares forceAxis, referenceDir and tumbled with Force. FixedUpdate also measures the width of a
 * newly entered car, and Force scales its push by that width, so a physics step has to pass
 * between entering a car and pushing it.
 */
#include "game/car/CarForce.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/avatar/VehicleParts.h"
#include "game/car/CarController.h"
#include "game/flow/SoundEffects.h"

namespace lurno {

namespace {

constexpr std::array<std::pair<std::string_view, CarForce::AxisLimit>, 4> kAxisLimits{{
    {"x", {120.0f, 90.0f, 3000.0f}},
    {"z", {120.0f, 100.0f, 600.0f}},
    {"xz", {100.0f, 60.0f, 750.0f}},
    {"y", {150.0f, 60.0f, 7000.0f}},
}};

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Degrees between two directions, 0..180; 0 when either is zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 1e-9f) {
        return 0.0f;
    }
    // Rounding can leave the quotient of two parallel directions just above 1, where acos gives
    // NaN, and a NaN angle would fail both comparisons in LimitSpin.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// The body's collider: the mesh collider of the body shell, which the car keeps under its
// colliders' holder once a chassis rig has moved it there.
const MeshCollider* BodyHull(const GameObject& car) {
    const GameObject* holder = car.FindChild(VehicleParts::kColliders);
    const GameObject* body =
        holder != nullptr ? holder->FindChild(VehicleParts::kBodyClone) : nullptr;
    // The clone under the holder counts only if it carries a mesh collider; otherwise the one
    // found from the car itself is tried.
    if (body == nullptr || body->GetComponent<MeshCollider>() == nullptr) {
        body = car.FindChild(VehicleParts::kBodyClone);
    }
    return body != nullptr ? body->GetComponent<MeshCollider>() : nullptr;
}

}  // namespace

CarForce::AxisLimit CarForce::LimitsFor(std::string_view axis) {
    for (const auto& [name, limits] : kAxisLimits) {
        if (name == axis) {
            return limits;
        }
    }
    // Zero limits keep the limiter idle: an angle is never below 0, so the test against
    // angleForceLimit fails and no torque is added.
    return {};
}

const CarForce::Push* CarForce::FindPush(std::string_view direction) {
    for (const Push& push : kPushes) {
        if (push.direction == direction) {
            return &push;
        }
    }
    return nullptr;
}

void CarForce::Force(std::string_view direction) {
    CarController* car = playerCar.Get();
    if (car == nullptr) {
        Log::Warning("CarForce: no player car to push \"{}\"", direction);
        return;
    }
    tumbled = false;
    forceActive = true;
    // Zero marks the reference as not yet taken; LimitSpin fills it in while the car is airborne
    // after this push.
    referenceDir = glm::vec3(0.0f);
    // A body reaching x = 1.204461 gives k = 0.2 * 0.8 = 0.16, so North's 9.5 m/s becomes 9.5 *
    // 1.16 = 11.02 m/s. extraUp is not scaled.
    const float k = (bodyHalfWidth - widthBase) * widthGain;
    if (const Push* push = FindPush(direction)) {
        forceAxis = std::string(push->axis);
        if (Rigidbody* body = car->rigidbody()) {
            const Transform& frame = car->transform();
            if (push->extraUp != 0.0f) {
                // Acts at the centre of mass, so it adds height without spin; the push at a point
                // below supplies the turning.
                body->AddForce(kWorldUp * push->extraUp, ForceMode::VelocityChange);
            }
            // The points are taken about the centre of mass: the car's origin lies on the
            // ground, where a sideways push for a spin would also roll the car over.
            const glm::vec3 point =
                body->worldCenterOfMass() + frame.TransformDirection(push->point);
            body->AddForceAtPosition(frame.TransformDirection(push->velocityChange) * (1.0f + k),
                                     point, ForceMode::VelocityChange);
        }
    } else {
        Log::Warning("CarForce: no push towards \"{}\"; slow motion only", direction);
    }
    StartSequence(SlowMotion(car));
}

void CarForce::FixedUpdate() {
    CarController* car = playerCar.Get();
    if (car == nullptr) {
        return;
    }
    if (measuredCar != playerCar) {
        MeasureBodyWidth(*car);
    }
    if (forceActive) {
        LimitSpin(*car);
    }
}

void CarForce::MeasureBodyWidth(CarController& car) {
    // Noted before the hull is looked for, so that a car without one is logged once and not on
    // every physics step.
    measuredCar = car;
    const MeshCollider* hull = BodyHull(car.gameObject());
    if (hull == nullptr || !hull->sharedMesh) {
        Log::Warning("CarForce: \"{}\" has no body collider to measure; the width stays {}",
                     car.gameObject().name(), bodyHalfWidth);
        return;
    }
    for (const glm::vec3& vertex : hull->sharedMesh->vertices) {
        bodyHalfWidth = std::max(bodyHalfWidth, vertex.x);
    }
}

void CarForce::LimitSpin(CarController& car) {
    Rigidbody* body = car.rigidbody();
    if (!car.isInAir || body == nullptr) {
        return;
    }
    const AxisLimit limits = LimitsFor(forceAxis);
    const Transform& frame = car.transform();
    if (forceAxis == "y") {
        currentDir = frame.forward();
        if (referenceDir == glm::vec3(0.0f)) {
            // The direction of travel at take-off stays the reference until the next push, so the
            // angle tells how far the nose has swung away from it.
            referenceDir = body->velocity();
        }
    } else {
        currentDir = -frame.up();
        if (referenceDir == glm::vec3(0.0f)) {
            referenceDir = -kWorldUp;
        }
    }
    const float angle = AngleBetween(referenceDir, currentDir);
    // For axis "x", a flip past 120 degrees sets tumbled, and braking waits until the car has gone
    // over and is back under 90. The flag stays set until the next Force.
    if (angle > limits.angleTumbleLimit) {
        tumbled = true;
    }
    if (tumbled && angle < limits.angleForceLimit) {
        const glm::vec3 spin = frame.InverseTransformDirection(body->angularVelocity());
        // The body's inertia cancels out in the resulting spin change. About x with inertia 1600
        // and a spin of 2 rad/s, the torque is -3000 * 1600 * 2 / 800 = -12000, which slows the
        // body by 7.5 rad/s², the same as for any other inertia.
        const glm::vec3 torque =
            -limits.multiplyTorque * body->inertiaTensor() * spin / kTableInertia;
        body->AddTorque(frame.TransformDirection(torque), ForceMode::Force);
    }
}

Sequence CarForce::SlowMotion(Handle<CarController> car) {
    if (CarController* forcing = car.Get()) {
        forcing->isForcing = true;
    }
    SoundEffects::PlaySound(kTimeStopSound);
    // The steps are tenths: a small margin keeps float error from adding a ninth step down or
    // overshooting normal speed on the way back.
    constexpr float kMargin = 1e-3f;
    while (Time::timeScale() > kSlowestTime + kMargin) {
        co_await Wait(kSlowDownWait);
        Time::SetTimeScale(std::max(Time::timeScale() - kTimeStep, 0.0f));
    }
    co_await Wait(kSlowestHold);
    SoundEffects::PlaySound(kTimeResumeSound);
    while (Time::timeScale() < 1.0f - kMargin) {
        co_await Wait(kSpeedUpWait);
        Time::SetTimeScale(std::min(Time::timeScale() + kTimeStep, 1.0f));
    }
    // Removes the remainder of up to kMargin that the loop accepts as normal speed.
    Time::SetTimeScale(1.0f);
    co_await Wait(kForceTail);
    forceActive = false;
    // The handle is resolved again because the car may have been destroyed during the waits.
    if (CarController* forcing = car.Get()) {
        forcing->isForcing = false;
    }
}

}  // namespace lurno
