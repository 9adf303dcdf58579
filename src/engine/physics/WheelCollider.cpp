/*
 * Presents the wheel state kept by the physics world to game code. Enabling registers the wheel
 * with the current world and disabling unregisters it; the queries read that state and fall back
 * to rest values, zeros or a hierarchy search when it is absent. Friction curves are evaluated by
 * WheelSolver.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSolver.h"

namespace lurno {

WheelCollider::~WheelCollider() {
    if (state() != nullptr && PhysicsWorld::Impl::Current() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld::Impl* world = PhysicsWorld::Impl::Current()) {
        world->Register(*this);
    } else {
        Log::Warning("WheelCollider: '{}' enabled with no physics world; not simulated",
                     gameObject().name());
    }
}

void WheelCollider::OnDisable() {
    if (state() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

float WheelCollider::rpm() const {
    const WheelState* wheel = state();
    // Converts rad/s to revolutions per minute: an omega of 10 gives about 95.5.
    return wheel != nullptr ? wheel->omega * 60.0f / 6.2831853f : 0.0f;
}

bool WheelCollider::isGrounded() const {
    const WheelState* wheel = state();
    return wheel != nullptr && wheel->grounded;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!isGrounded()) {
        return false;
    }
    hit = state()->hit;
    return true;
}

const WheelHit* WheelCollider::groundHit() const {
    // The pointer refers into the wheel's state, so it must not be kept after the wheel leaves the
    // world.
    return isGrounded() ? &state()->hit : nullptr;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const WheelState* wheel = state();
    const float travel = std::max(suspensionDistance, 0.0f);
    // Until a body has been resolved, the hub is placed at the spring's rest point. A travel of
    // 0.3 with a target of 0.5 puts it 0.15 m below the centre.
    const float offset =
        wheel != nullptr && wheel->bodyResolved && wheel->body != nullptr
            ? wheel->hubOffset
            : travel * (1.0f - std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f));
    const Transform& own = transform();
    const glm::quat base = own.rotation();
    position = own.TransformPoint(center) - base * glm::vec3(0.0f, offset, 0.0f);
    const float spin = wheel != nullptr ? wheel->spinAngle : 0.0f;
    // Read from right to left: the wheel spins about its axle, then steers, then takes the
    // object's rotation. Steering before spinning would make the steer axis roll with the wheel.
    rotation = base * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
               glm::angleAxis(spin, glm::vec3(1, 0, 0));
}

float WheelCollider::sprungMass() const {
    const WheelState* wheel = state();
    return wheel != nullptr && wheel->body != nullptr ? wheel->sprungMass : 0.0f;
}

float WheelCollider::suspensionCompression() const {
    const WheelState* wheel = state();
    const float travel = std::max(suspensionDistance, 0.0f);
    // The hub offset is measured down from full compression, so 0.1 of a 0.3 travel means 0.2 m of
    // compression.
    return wheel != nullptr ? travel - wheel->hubOffset : 0.0f;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    const WheelState* wheel = state();
    if (wheel != nullptr && wheel->body != nullptr) {
        return wheel->body->body;
    }
    // A wheel not yet linked to a body still reports the one found in its hierarchy.
    return gameObject().GetComponentInParent<Rigidbody>();
}

float WheelCollider::EvaluateFriction(const WheelFrictionCurve& curve, float slip) {
    return WheelSolver::Evaluate(curve, slip);
}

}  // namespace lurno
