/*
 * Keeps a Bullet constraint in step with each joint component. Register only records a JointState;
 * SyncJoints builds the constraint once the bodies are in the world, and builds it again when a
 * body, its generation or the dirty flag changes. The joint's own frame comes from its anchor and
 * axes, while the connected frame is captured and stored in the other body's space, or in world
 * space when there is none. Derived classes only turn the two frames into a constraint.
 */
#include "engine/physics/Joint.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {
namespace {

constexpr int kJointIterations = 20;

}  // namespace

Joint::~Joint() {
    if (state() != nullptr && PhysicsWorld::Impl::Current() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

void Joint::OnEnable() {
    if (PhysicsWorld::Impl* world = PhysicsWorld::Impl::Current()) {
        world->Register(*this);
    } else {
        Log::Warning("{}: '{}' enabled with no physics world; it holds nothing", TypeName(),
                     gameObject().name());
    }
}

void Joint::OnDisable() {
    if (state() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

void Joint::RemapReferences(const CloneMap& map) {
    map.Remap(connectedBody);
}

// Builds a right-handed frame: x along axis, y the part of secondaryAxis square to it, z their
// cross product. Axis (1, 0, 0) with secondaryAxis (1, 1, 0) gives y = (0, 1, 0) and z = (0, 0,
// 1). A zero axis falls back to x.
glm::quat Joint::LocalFrameRotation() const {
    const glm::vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    glm::vec3 y = secondaryAxis - x * glm::dot(secondaryAxis, x);
    if (glm::length(y) < 1e-6f) {
        // Any axis square to the first will do.
        y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // The 0.9 test keeps the substitute well away from x, so at least about 0.43 of its length
        // is left to normalise.
        y = y - x * glm::dot(y, x);
    }
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

// Makes the present poses the joint's rest by storing its world frame as the connected side sees
// it. Calling it again moves the rest, and the dirty flag has the next sync rebuild the
// constraint.
void Joint::CaptureConnectedFrame() {
    const Transform& own = transform();
    const glm::vec3 position = own.TransformPoint(anchor);
    const glm::quat rotation = own.rotation() * LocalFrameRotation();
    if (const Rigidbody* other = connectedBody.Get()) {
        const Transform& frame = other->transform();
        connectedPosition_ = frame.InverseTransformPoint(position);
        connectedRotation_ = glm::inverse(frame.rotation()) * rotation;
    } else {
        connectedPosition_ = position;
        connectedRotation_ = rotation;
    }
    hasConnectedFrame_ = true;
    // Tells two kinds of null apart later: a joint that never had a partner is held to the world,
    // one whose partner has gone lets go.
    connectedToBody_ = connectedBody.Get() != nullptr;
    if (JointState* joint = state()) {
        joint->dirty = true;
    }
}

bool Joint::isActive() const {
    return state() != nullptr && state()->constraint != nullptr;
}

glm::quat Joint::OwnFrameRotation() const {
    return transform().rotation() * LocalFrameRotation();
}

glm::vec3 Joint::OwnAnchorPosition() const {
    return transform().TransformPoint(anchor);
}

glm::quat Joint::ConnectedFrameRotation() const {
    if (const Rigidbody* other = connectedBody.Get()) {
        return other->transform().rotation() * connectedRotation_;
    }
    return connectedRotation_;
}

// Where the connected side now holds the anchor. It matches OwnAnchorPosition at the moment of
// capture.
glm::vec3 Joint::ConnectedAnchorPosition() const {
    if (const Rigidbody* other = connectedBody.Get()) {
        return other->transform().TransformPoint(connectedPosition_);
    }
    return connectedPosition_;
}

// ---- the world's side ------------------------------------------------------------------------

void PhysicsWorld::Impl::Register(Joint& joint) {
    LURNO_ASSERT(joint.state() == nullptr, "PhysicsWorld: {} '{}' joined twice", joint.TypeName(),
                 joint.gameObject().name());
    auto state = std::make_unique<JointState>();
    state->joint = &joint;
    // The list owns the state through a unique_ptr, so this plain pointer stays good when the
    // vector grows.
    joint.state_.Set(state.get());
    joints.push_back(std::move(state));
}

void PhysicsWorld::Impl::Unregister(Joint& joint) {
    JointState* state = joint.state();
    if (state == nullptr) {
        return;
    }
    // The constraint has to leave the world and the link be cleared before the erase frees the
    // state.
    RemoveConstraint(*state);
    joint.state_.Set(nullptr);
    std::erase_if(joints, [state](const auto& entry) { return entry.get() == state; });
}

void PhysicsWorld::Impl::RemoveConstraint(JointState& state) {
    if (state.constraint) {
        // Bullet holds only a plain pointer, so the constraint is taken out before reset destroys
        // it.
        world->removeConstraint(state.constraint.get());
        state.constraint.reset();
        // What the joint held may have been asleep: let go, it moves again.
        for (BodyState* body : {state.bodyA, state.bodyB}) {
            if (body != nullptr && body->rigid) {
                body->rigid->activate(true);
            }
        }
    }
    state.bodyA = nullptr;
    state.bodyB = nullptr;
}

// Constraints refer to the Bullet bodies directly, so this has to run before such a body is
// destroyed. The joints stay registered, and SyncJoints can build them again once the body is
// back.
void PhysicsWorld::Impl::ForgetJointsOf(const BodyState& body) {
    for (auto& joint : joints) {
        if (joint->bodyA == &body || joint->bodyB == &body) {
            RemoveConstraint(*joint);
        }
    }
}

// Takes a constraint down while its bodies are not ready, leaves it alone when nothing changed,
// and otherwise builds it afresh.
void PhysicsWorld::Impl::SyncJoints() {
    for (auto& entry : joints) {
        JointState& state = *entry;
        Joint& joint = *state.joint;
        const Rigidbody* ownBody = joint.gameObject().GetComponent<Rigidbody>();
        BodyState* a = ownBody != nullptr ? ownBody->state() : nullptr;
        const Rigidbody* connected = joint.connectedBody.Get();
        BodyState* b = connected != nullptr ? connected->state() : nullptr;
        const bool partnerGone = joint.connectedToBody_ && connected == nullptr;
        // Besides both bodies being in the world, one side must be able to move: a kinematic body
        // tied to the world or to another kinematic one gives the solver nothing to push.
        const bool ready = a != nullptr && a->inWorld && !partnerGone &&
                           (connected == nullptr || (b != nullptr && b->inWorld)) &&
                           (!a->isKinematic || (b != nullptr && !b->isKinematic));
        if (ownBody == nullptr && !state.warnedNoBody) {
            state.warnedNoBody = true;
            Log::Warning("{}: '{}' has no Rigidbody on its object; it holds nothing",
                         joint.TypeName(), joint.gameObject().name());
        }
        if (!ready) {
            RemoveConstraint(state);
            continue;
        }
        // The pointers alone would miss a change within the same BodyState; the generation shows
        // it.
        if (state.constraint && !state.dirty && state.bodyA == a && state.bodyB == b &&
            state.generationA == a->generation &&
            (b == nullptr || state.generationB == b->generation)) {
            continue;
        }
        RemoveConstraint(state);
        // Captured once, so a rebuild keeps the first rest pose and does not take over the bodies'
        // current one.
        if (!joint.hasConnectedFrame_) {
            joint.CaptureConnectedFrame();
        }
        state.dirty = false;
        // Bullet's frames sit in each body's centre-of-mass space, turned as the object.
        const btTransform frameA = btTransform(btQuaternion::getIdentity(), -a->comLocal) *
                                   ToBt(joint.anchor, joint.LocalFrameRotation());
        btTransform frameB;
        btRigidBody* other = nullptr;
        if (b != nullptr) {
            // The stored point is relative to the partner's origin: with comLocal (0, 1, 0), a
            // point at (0, 3, 0) becomes (0, 2, 0).
            frameB = btTransform(btQuaternion::getIdentity(), -b->comLocal) *
                     ToBt(joint.connectedPosition_, joint.connectedRotation_);
            other = b->rigid.get();
        } else {
            // Bullet's shared fixed body sits at the world origin, so the world-space frame is
            // used as it is.
            frameB = ToBt(joint.connectedPosition_, joint.connectedRotation_);
            other = &btTypedConstraint::getFixedBody();
        }
        state.constraint = joint.CreateConstraint(*a->rigid, *other, frameA, frameB);
        // The bodies were reset to null by RemoveConstraint, so the next sync tries again.
        if (!state.constraint) {
            continue;
        }
        // Limbs flung hard stay together: more passes for the joints than for the contacts.
        state.constraint->setOverrideNumSolverIterations(kJointIterations);
        // Bullet's second argument switches collisions between the linked bodies off, hence the
        // negation.
        world->addConstraint(state.constraint.get(), !joint.enableCollision);
        state.bodyA = a;
        state.bodyB = b;
        state.generationA = a->generation;
        state.generationB = b != nullptr ? b->generation : 0;
        // A sleeping body would not respond to the new constraint.
        a->rigid->activate(true);
        if (b != nullptr) {
            b->rigid->activate(true);
        }
    }
}

}  // namespace lurno
