/*
 * Gives game code one interface to a body that may or may not be in a Bullet world. While
 * Simulated holds, getters read Bullet and setters write to it; otherwise velocities come from the
 * pending fields, poses from the Transform, and forces are dropped. OnEnable and OnDisable
 * register and unregister the body with the current world. Changes to shape or mass properties
 * only mark the BodyState, and MovePosition and MoveRotation only leave a target in it, so these
 * wait for the world rather than act within the call.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldInternal.h"

namespace lurno {

namespace {

// A state can exist without a Bullet body, or with one that is not in the world, so all three are
// tested. Code here dereferences state()->rigid only after this has returned true.
bool Simulated(const BodyState* state) {
    return state != nullptr && state->rigid != nullptr && state->inWorld;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A NaN force would poison the whole island; refuse it at the door.
bool AcceptForce(const Rigidbody& body, const glm::vec3& value, const char* what) {
    if (Finite(value)) {
        return true;
    }
    Log::Warning("Rigidbody: '{}' was given a non-finite {}; ignored", body.gameObject().name(),
                 what);
    return false;
}

// Applies the world-space inertia tensor to v. Bullet keeps the inverse diagonal in the body's own
// axes, so v is turned into those axes by the transposed basis, scaled per axis, then turned back.
btVector3 WorldInertiaTimes(const btRigidBody& rigid, const btVector3& v) {
    const btVector3 inverse = rigid.getInvInertiaDiagLocal();
    // An inverse of 0 means the axis cannot be turned; mapping it to 0 avoids a division by zero
    // and asks for no torque there. An inverse of (0.5, 0.25, 0) gives (2, 4, 0).
    const btVector3 diagonal(inverse.x() > 0 ? 1 / inverse.x() : 0,
                             inverse.y() > 0 ? 1 / inverse.y() : 0,
                             inverse.z() > 0 ? 1 / inverse.z() : 0);
    const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
    return basis * (diagonal * (basis.transpose() * v));
}

}  // namespace

Rigidbody::~Rigidbody() {
    // The world may already be gone when the component is destroyed, so both ends of the link are
    // checked.
    if (state() != nullptr && PhysicsWorld::Impl::Current() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld::Impl* world = PhysicsWorld::Impl::Current()) {
        world->Register(*this);
    } else {
        Log::Warning("Rigidbody: '{}' enabled with no physics world; not simulated",
                     gameObject().name());
    }
}

void Rigidbody::OnDisable() {
    if (state() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

glm::vec3 Rigidbody::centerOfMass() const {
    return centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    // The flag is part of the test because the stored value alone does not say who chose it.
    // Setting (0, 0, 0) on a new body equals the default field, yet must still switch it from
    // automatic to custom.
    if (customCenterOfMass_ && local == centerOfMass_) {
        return;  // set every step by some controllers: rebuilding the shape each time is waste
    }
    centerOfMass_ = local;
    customCenterOfMass_ = true;
    if (BodyState* body = state()) {
        body->shapeDirty = true;
    }
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag is cleared here; centerOfMass_ keeps the last custom value until it is written
    // again.
    customCenterOfMass_ = false;
    if (BodyState* body = state()) {
        body->shapeDirty = true;
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (Simulated(state())) {
        return ToGlm(state()->rigid->getCenterOfMassPosition());
    }
    return transform().TransformPoint(centerOfMass_);
}

glm::vec3 Rigidbody::inertiaTensor() const {
    return inertiaTensor_;
}

void Rigidbody::SetInertiaTensor(const glm::vec3& diagonal) {
    // The comparison is negated so that NaN, which fails every ordering test, is refused too.
    // Finite then catches infinity, which does pass the test for being positive.
    if (!(diagonal.x > 0 && diagonal.y > 0 && diagonal.z > 0) || !Finite(diagonal)) {
        Log::Warning("Rigidbody: '{}' inertia tensor must be positive; ignored",
                     gameObject().name());
        return;
    }
    inertiaTensor_ = diagonal;
    customInertia_ = true;
    // A mass at or below 0 is taken as 1e-3 when applied, so -1 can never equal a mass in use.
    if (BodyState* body = state()) {
        body->mass = -1.0f;  // re-applies the mass properties on the next step
    }
}

void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
    if (BodyState* body = state()) {
        body->mass = -1.0f;
    }
}

glm::vec3 Rigidbody::velocity() const {
    return Simulated(state()) ? ToGlm(state()->rigid->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (!AcceptForce(*this, value, "velocity")) {
        return;
    }
    pendingVelocity_ = value;
    // A kinematic body is driven by its target, so the value is stored but its Bullet velocity is
    // left alone.
    if (Simulated(state()) && !isKinematic) {
        state()->rigid->setLinearVelocity(ToBt(value));
        // Writing a velocity does not wake a sleeping body in Bullet, and a sleeping body is not
        // moved, so it is activated explicitly.
        state()->rigid->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return Simulated(state()) ? ToGlm(state()->rigid->getAngularVelocity())
                              : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (!AcceptForce(*this, value, "angular velocity")) {
        return;
    }
    pendingAngularVelocity_ = value;
    if (Simulated(state()) && !isKinematic) {
        state()->rigid->setAngularVelocity(ToBt(value));
        state()->rigid->activate(true);
    }
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!Simulated(state())) {
        // Velocity at a point is v + ω × r, with r measured from the centre of mass. With v = (1,
        // 0, 0), ω = (0, 2, 0) and r = (0, 0, 1) the result is (3, 0, 0).
        return pendingVelocity_ +
               glm::cross(pendingAngularVelocity_, worldPoint - worldCenterOfMass());
    }
    const btRigidBody& rigid = *state()->rigid;
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes, so
    // the point is not rotated into local space.
    return ToGlm(rigid.getVelocityInLocalPoint(ToBt(worldPoint) - rigid.getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::GetRelativePointVelocity(const glm::vec3& localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Unlike a velocity, a force given outside a world is not kept for later.
    if (!Simulated(state()) || isKinematic || !AcceptForce(*this, force, "force")) {
        return;
    }
    btRigidBody& rigid = *state()->rigid;
    const btVector3 value = ToBt(force);
    // Bullet divides forces and impulses by the mass, so the modes that ignore mass multiply by it
    // first. For a mass of 2, a VelocityChange of 3 becomes an impulse of 6 and adds 3 m/s. Forces
    // accumulate until the step; impulses change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            rigid.applyCentralForce(value * mass);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rigid.applyCentralImpulse(value * mass);
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    // The axes come from the physics pose, not from the Transform, which can show a blended pose
    // between steps.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Simulated(state()) || isKinematic || !AcceptForce(*this, torque, "torque")) {
        return;
    }
    btRigidBody& rigid = *state()->rigid;
    const btVector3 value = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // Torque is turned into angular acceleration by the inverse inertia, so multiplying by
            // the inertia cancels it, as multiplying by mass does for AddForce.
            rigid.applyTorque(WorldInertiaTimes(rigid, value));
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rigid.applyTorqueImpulse(WorldInertiaTimes(rigid, value));
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    if (!Simulated(state()) || isKinematic || !AcceptForce(*this, force, "force") ||
        !AcceptForce(*this, worldPoint, "force position")) {
        return;
    }
    btRigidBody& rigid = *state()->rigid;
    // Bullet expects the arm from the centre of mass in world axes and adds the torque arm × force
    // itself. The mass-independent modes cancel only the mass; the turning part still depends on
    // the inertia.
    const btVector3 arm = ToBt(worldPoint) - rigid.getCenterOfMassPosition();
    const btVector3 value = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(value, arm);
            break;
        case ForceMode::Acceleration:
            rigid.applyForce(value * mass, arm);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(value, arm);
            break;
        case ForceMode::VelocityChange:
            rigid.applyImpulse(value * mass, arm);
            break;
    }
    rigid.activate(true);
}

void Rigidbody::WakeUp() {
    if (Simulated(state()) && !isKinematic) {
        state()->rigid->activate(true);
    }
}

void Rigidbody::Sleep() {
    if (Simulated(state()) && !isKinematic) {
        btRigidBody& rigid = *state()->rigid;
        // The velocities are cleared first so that the body does not resume its old motion when
        // something wakes it.
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.setActivationState(ISLAND_SLEEPING);
    }
}

bool Rigidbody::isSleeping() const {
    return Simulated(state()) && !isKinematic &&
           state()->rigid->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::position() const {
    const BodyState* body = state();
    if (!Simulated(body)) {
        return transform().position();
    }
    // Bullet's pose is that of the centre of mass, so the local offset is taken off on the right,
    // in the body's axes. Unrotated, with the centre of mass at (0, 2, 0) and comLocal (0, 0.5,
    // 0), the object's origin is (0, 1.5, 0).
    const btTransform pose = body->rigid->getWorldTransform() *
                             btTransform(btQuaternion::getIdentity(), -body->comLocal);
    return ToGlm(pose.getOrigin());
}

glm::quat Rigidbody::rotation() const {
    const BodyState* body = state();
    return Simulated(body) ? ToGlm(body->rigid->getWorldTransform().getRotation())
                           : transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& value) {
    if (!AcceptForce(*this, value, "position")) {
        return;
    }
    BodyState* body = state();
    if (!Simulated(body)) {
        transform().SetPosition(value);
        return;
    }
    // A target already set supplies the rotation, so MoveRotation followed by MovePosition in one
    // step keeps both.
    const glm::quat turn =
        body->hasKinematicTarget ? ToGlm(body->kinematicTarget.getRotation()) : rotation();
    // The target is stored as a centre-of-mass pose, the reverse of the conversion in position().
    body->kinematicTarget =
        ToBt(value, turn) * btTransform(btQuaternion::getIdentity(), body->comLocal);
    body->hasKinematicTarget = true;
}

void Rigidbody::MoveRotation(const glm::quat& value) {
    BodyState* body = state();
    if (!Simulated(body)) {
        transform().SetRotation(value);
        return;
    }
    // Recovers the object's origin from a waiting target, or else from the current pose. Holding
    // that origin fixed makes the body turn about it rather than about its centre of mass.
    const glm::vec3 origin = body->hasKinematicTarget
                                 ? ToGlm((body->kinematicTarget *
                                          btTransform(btQuaternion::getIdentity(), -body->comLocal))
                                             .getOrigin())
                                 : position();
    body->kinematicTarget = ToBt(origin, glm::normalize(value)) *
                            btTransform(btQuaternion::getIdentity(), body->comLocal);
    body->hasKinematicTarget = true;
}

}  // namespace lurno
