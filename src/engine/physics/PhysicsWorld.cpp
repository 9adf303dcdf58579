/*
 * Keeps a Bullet world in step with the engine's components. Registering a component gives it a
 * state record; later changes mostly set flags (pending, topologyDirty, shapeDirty, aabbsStale),
 * which the next sync works off in a fixed order: attach colliders, rebuild bodies, apply fields,
 * push poses. FixedStep syncs, runs the wheels, steps Bullet and writes the poses back;
 * AfterFixedStep then delivers contact events. Bullet holds raw pointers to shapes and states, so
 * replaced shapes and dead states are parked for a while. Bullet places a body at its centre of
 * mass, a Transform at the object's origin, and Offset(comLocal) converts between them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

namespace lurno {

namespace {

// Stands in for a missing sharedMaterial. CreateColliderObject and RebuildBody copy its friction
// and bounce into Bullet when they run.
PhysicMaterial& DefaultMaterial() {
    static PhysicMaterial material{"Default"};
    return material;
}

// Pairs combine as the mean friction and the larger bounce, so a slippery surface stays
// slippery against any partner and a bouncy ball bounces off a dead floor.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// A pure translation. Multiplied on the right of a pose, it moves the origin along that pose's own
// axes, which is how object frames and centre-of-mass frames are converted here.
btTransform Offset(const btVector3& offset) {
    return btTransform(btQuaternion::getIdentity(), offset);
}

// Reads the flag that CreateColliderObject sets for triggers, so the owner's state need not be
// looked up.
bool IsTriggerObject(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Broad-phase pair rules: nothing fixed meets anything fixed, kinematic bodies only meet
// moving things and triggers, a body never meets its own triggers, and ignored layer pairs
// never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    // Keeps the pointer and not a copy, so a pair tested after IgnoreLayerCollision sees the new
    // masks. The table has to outlive the filter.
    explicit PairFilter(const uint32_t* layerIgnore) : layerIgnore_(layerIgnore) {}

    // Returning false keeps the pair out of Bullet's pair cache, so it yields neither contacts nor
    // trigger overlaps.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // The user pointer can be cast to one of our states only when the kind tag says so, so
        // untagged objects are turned away before BodyOf is reached.
        if (object0->getUserIndex() == static_cast<int>(ObjectKind::None) ||
            object1->getUserIndex() == static_cast<int>(ObjectKind::None)) {
            return false;
        }
        const bool fixed0 = object0->isStaticObject();
        const bool fixed1 = object1->isStaticObject();
        if (fixed0 && fixed1) {
            return false;
        }
        const bool trigger0 = IsTriggerObject(object0);
        const bool trigger1 = IsTriggerObject(object1);
        // A trigger that follows a body carries the kinematic flag too. It is left out here, or it
        // would miss static colliders and kinematic bodies.
        const bool kinematic0 = !trigger0 && object0->isKinematicObject();
        const bool kinematic1 = !trigger1 && object1->isKinematicObject();
        // Kinematic against kinematic is refused, and so is kinematic against a static solid.
        // Kinematic against a static trigger passes, so a scripted platform can still set off a
        // trigger zone.
        if ((kinematic0 && (kinematic1 || (fixed1 && !trigger1))) ||
            (kinematic1 && fixed0 && !trigger0)) {
            return false;
        }
        // BodyOf maps a trigger to the body it follows, so this catches a body paired with its own
        // trigger and also two triggers of the same body.
        const BodyState* owner0 = BodyOf(object0);
        if (owner0 != nullptr && owner0 == BodyOf(object1)) {
            return false;
        }
        const int layer0 = object0->getUserIndex2();
        const int layer1 = object1->getUserIndex2();
        // One lookup is enough because IgnoreLayerCollision writes both halves of a pair. For
        // layers 3 and 5 it tests bit 5 (value 32) of row 3. The masking with 31 keeps the row
        // index and the shift in range.
        return (layerIgnore_[layer0 & 31] & (1u << (layer1 & 31))) == 0;
    }

private:
    const uint32_t* layerIgnore_;
};

// A sweep of a body's core that sees everything solid but the body itself.
class BodySweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    BodySweep(const btVector3& from, const btVector3& to, const BodyState* self)
        : ClosestConvexResultCallback(from, to), self_(self) {}

    // Takes the place of Bullet's group and mask test. Without the owner test the sweep, which
    // starts inside the body, would hit the body's own shape at once.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->getUserIndex() != static_cast<int>(ObjectKind::None) &&
               !IsTriggerObject(object) && BodyOf(object) != self_;
    }

private:
    const BodyState* self_;
};

glm::vec3 ObjectPosition(const btTransform& objectPose) {
    return ToGlm(objectPose.getOrigin());
}
glm::quat ObjectRotation(const btTransform& objectPose) {
    return ToGlm(objectPose.getRotation());
}

// The collider's shape frame relative to `bodyObject`'s origin and axes.
btTransform RelativePose(const Transform& bodyObject, const Transform& colliderObject,
                         const btVector3& shapeOffset) {
    // Only position and rotation enter; scale is already in the shape, which is created from the
    // world scale. With an unrotated body at x = 10, a collider at x = 12 and no offset, the
    // result is x = 2.
    const btTransform body = ToBt(bodyObject.position(), bodyObject.rotation());
    const btTransform collider = ToBt(colliderObject.position(), colliderObject.rotation());
    return body.inverse() * collider * Offset(shapeOffset);
}

// The length is squared, so 1e-10 allows an offset of about 1e-5. A quaternion and its negative
// are the same rotation, hence the absolute value of w, which is 1 or -1 for no rotation.
bool NearlyIdentity(const btTransform& pose) {
    const btQuaternion rotation = pose.getRotation();
    return pose.getOrigin().length2() < 1e-10f && std::abs(std::abs(rotation.w()) - 1.0f) < 1e-6f;
}

// The entry holding `state`. Leaving a world that does not hold it is misuse: the component
// joined an older world, which had to outlive this newer one.
template <typename State>
auto EntryOf(std::vector<std::unique_ptr<State>>& entries, const State* state,
             const Component& component) {
    // Returns an iterator so that the caller can move the state out and then erase the slot. It
    // stays usable only while the vector is not changed in between.
    auto found = std::find_if(entries.begin(), entries.end(),
                              [state](const auto& entry) { return entry.get() == state; });
    LURNO_ASSERT(found != entries.end(), "PhysicsWorld: {} '{}' left a world that does not hold it",
                 component.TypeName(), component.gameObject().name());
    return found;
}

// Used for linear and angular drag alike. A drag of 1 gives d = 0.632, so 0.368 of the velocity is
// left after one second, whatever the step length. A negative drag counts as 0.
float LinearDamping(float drag) {
    // Bullet keeps (1 - d)^dt of the velocity each step; drag·dt per step means d = 1 - e^-drag.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

}  // namespace

// Bullet calls this inside the step, after velocities are predicted and before poses are
// integrated, so the limit on spin already holds for the rotation made in this step.
void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* rigid = m_nonStaticRigidBodies[i];
        const auto* state = static_cast<const BodyState*>(rigid->getUserPointer());
        if (state == nullptr || !rigid->isActive()) {
            continue;
        }
        // The limit is read from the component in each step, so a change needs no sync. A negative
        // limit counts as 0 and stops the spin.
        const float limit = std::max(state->body->maxAngularVelocity, 0.0f);
        const btVector3 omega = rigid->getAngularVelocity();
        const float speed = omega.length();
        // Scales the whole vector, which keeps the spin axis: at speed 14 with limit 7 each
        // component is halved.
        if (speed > limit && speed > 0.0f) {
            rigid->setAngularVelocity(omega * (limit / speed));
        }
    }
}

// The user index says which type the user pointer has, so the two must be set together. A static
// collider or static trigger gives null, as its state has no body.
BodyState* BodyOf(const btCollisionObject* object) {
    switch (static_cast<ObjectKind>(object->getUserIndex())) {
        case ObjectKind::Body:
            return static_cast<BodyState*>(object->getUserPointer());
        case ObjectKind::Collider:
            return static_cast<ColliderState*>(object->getUserPointer())->body;
        case ObjectKind::None:
            break;
    }
    return nullptr;
}

// Relies on ResolvePending having stored the ColliderState in the shape's user pointer. Callers
// must be ready for null.
ColliderState* ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == static_cast<int>(ObjectKind::None)) {
        return nullptr;
    }
    const btCollisionShape* shape = object->getCollisionShape();
    // A body with one centred convex collider uses that shape directly, and then childIndex is
    // ignored. Otherwise the index picks the child; the compound itself has no collider state to
    // return.
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // Also covers a body without colliders, whose compound has no children, and an index of
        // -1.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
            return nullptr;
        }
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<ColliderState*>(shape->getUserPointer());
}

// The world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so they
// must be built before it and outlive it.
PhysicsWorld::Impl::Impl()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get())),
      filter(std::make_unique<PairFilter>(layerIgnore)) {
    world->setGravity(ToBt(gravity));
    // With this callback set, the pair cache asks PairFilter instead of comparing groups and
    // masks, which is why objects are added with the broad default filters.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Sleeping bodies and static geometry keep their bounds; only moving ones are refreshed.
    world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet objects go before the states that own their shapes.
    for (auto& collider : colliders) {
        // Static colliders and triggers have an object of their own. A solid collider on a body is
        // part of the body's shape and leaves with the body.
        if (collider->object) {
            world->removeCollisionObject(collider->object.get());
        }
    }
    for (auto& body : bodies) {
        // A body registered since the last sync has no Bullet body yet, and inWorld is false for
        // it.
        if (body->inWorld) {
            world->removeRigidBody(body->rigid.get());
        }
    }
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(&runtime), previous_(current_), impl_(std::make_unique<Impl>()) {
    // These two callbacks are globals of Bullet, so they apply to every Bullet world in the
    // process, not just this one.
    gCalculateCombinedFrictionCallback = &CombineFriction;
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
    runtime.AddSystem(*this);
    // Worlds nest like a stack: the one that was current is kept in previous_ and becomes current
    // again when this one ends.
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world. With their links cleared, a later Unregister finds a null
    // state and returns at once instead of touching freed memory.
    for (auto& body : impl_->bodies) {
        body->body->state_.Set(nullptr);
    }
    for (auto& collider : impl_->colliders) {
        collider->collider->state_.Set(nullptr);
    }
    for (auto& wheel : impl_->wheels) {
        wheel->wheel->state_.Set(nullptr);
    }
    // The runtime may be gone or replaced by now, so its address is compared before runtime_ is
    // used.
    if (Runtime::Exists() && &Runtime::Current() == runtime_) {
        runtime_->RemoveSystem(*this);
    }
    // A newer world still alive would be left naming this one as the world before it.
    LURNO_ASSERT(current_ == this, "PhysicsWorld: ended while a newer world is alive");
    current_ = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current_;
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

// Bullet's own setGravity passes over sleeping bodies, so the loop sets the value on each body
// that uses gravity and wakes it, or a sleeping body would keep hanging in the old balance.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world->setGravity(ToBt(gravity));
    for (auto& body : impl_->bodies) {
        if (body->rigid && body->useGravity && !body->isKinematic) {
            body->rigid->setGravity(ToBt(gravity));
            body->rigid->activate();
        }
        body->sprungDirty = true;
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning("PhysicsWorld: layer pair {} / {} is outside 0..31, ignored", layerA, layerB);
        return;
    }
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (ignore) {
        // Both directions are written so that PairFilter can look up either order. For layers 2
        // and 5, row 2 gets bit 5 (32) and row 5 gets bit 2 (4). For a layer with itself both
        // writes hit the same bit.
        impl_->layerIgnore[layerA] |= bitB;
        impl_->layerIgnore[layerB] |= bitA;
    } else {
        impl_->layerIgnore[layerA] &= ~bitB;
        impl_->layerIgnore[layerB] &= ~bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // An out-of-range pair answers false, in line with IgnoreLayerCollision, which refuses to
    // store one.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        return false;
    }
    return (impl_->layerIgnore[layerA] & (1u << layerB)) != 0;
}

// Counts registered components, including those whose Bullet body is not built yet. Unregistered
// ones waiting in deadBodies are not counted.
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::wheelCount() const {
    return static_cast<int>(impl_->wheels.size());
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

// Gives null when no world is alive, so callers have to check.
PhysicsWorld::Impl* PhysicsWorld::Impl::Current() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->impl_.get() : nullptr;
}

// ---- registration ----------------------------------------------------------------------

void PhysicsWorld::Impl::Register(Rigidbody& body) {
    LURNO_ASSERT(body.state() == nullptr, "PhysicsWorld: Rigidbody '{}' joined twice",
                 body.gameObject().name());
    // The state lives on the heap, so the raw pointers handed to the component, to Bullet and to
    // other states stay valid when the vector grows. The Bullet body follows at the next sync,
    // since shapeDirty starts out true.
    auto state = std::make_unique<BodyState>();
    state->body = &body;
    state->id = nextId++;
    body.state_.Set(state.get());
    bodies.push_back(std::move(state));
    // Colliders below the new body may belong to it now.
    GameObject& owner = body.gameObject();
    // Looks upwards from each collider for the new body's object. A static collider below it loses
    // its static object and becomes part of the body. One that already has a nearer body is
    // detached as well, and FindOwner gives it that body again.
    for (auto& collider : colliders) {
        for (GameObject* object = &collider->collider->gameObject(); object != nullptr;
             object = object->parent()) {
            if (object == &owner) {
                DetachCollider(*collider);
                break;
            }
        }
    }
    // Ownership of wheels is looked up again for the whole list, not just below the new body;
    // ResolvePending does that.
    for (auto& wheel : wheels) {
        wheel->bodyResolved = false;
    }
    topologyDirty = true;
}

void PhysicsWorld::Impl::Unregister(Rigidbody& body) {
    BodyState* state = body.state();
    if (state == nullptr) {
        return;
    }
    const auto found = EntryOf(bodies, state, body);
    // DetachCollider erases the collider from this list, which is what ends the loop. The collider
    // turns pending and later finds a body further up or becomes static.
    while (!state->colliders.empty()) {
        DetachCollider(*state->colliders.back());
    }
    while (!state->triggers.empty()) {
        DetachCollider(*state->triggers.back());
    }
    // Wheels point at the body directly, so the links are cleared before the state is given up.
    // The next ResolvePending looks for a new body.
    for (WheelState* wheel : state->wheels) {
        wheel->body = nullptr;
        wheel->bodyResolved = false;
    }
    state->wheels.clear();
    if (state->inWorld) {
        world->removeRigidBody(state->rigid.get());
        state->inWorld = false;
    }
    // Keep what the component should still answer outside a world.
    if (state->rigid) {
        // RebuildBody starts from these pending values, so a body that leaves and joins again
        // keeps its motion. If no Bullet body was ever built, the values set earlier are left
        // alone.
        body.pendingVelocity_ = ToGlm(state->rigid->getLinearVelocity());
        body.pendingAngularVelocity_ = ToGlm(state->rigid->getAngularVelocity());
    }
    state->alive = false;
    body.state_.Set(nullptr);
    // Parked and not freed, because contact events being dispatched may still point at the state.
    // SyncBodies frees it once no dispatch is running. Erasing the emptied slot keeps the order of
    // the others, which StateHash depends on.
    deadBodies.push_back(std::move(*found));
    bodies.erase(found);
    for (auto& wheel : wheels) {
        wheel->bodyResolved = false;
    }
    topologyDirty = true;
}

// No shape is made here. The state starts out pending, and ResolvePending creates the shape and
// decides between body part, trigger and static object.
void PhysicsWorld::Impl::Register(Collider& collider) {
    LURNO_ASSERT(collider.state() == nullptr, "PhysicsWorld: {} '{}' joined twice",
                 collider.TypeName(), collider.gameObject().name());
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->id = nextId++;
    collider.state_.Set(state.get());
    colliders.push_back(std::move(state));
    topologyDirty = true;
}

void PhysicsWorld::Impl::Unregister(Collider& collider) {
    ColliderState* state = collider.state();
    if (state == nullptr) {
        return;
    }
    const auto found = EntryOf(colliders, state, collider);
    // Must come before the state is parked: it takes the collision object out of Bullet and
    // removes the raw pointer from the body's lists.
    DetachCollider(*state);
    state->alive = false;
    collider.state_.Set(nullptr);
    // Contact records can still name this state, so it waits here until SyncBodies has called
    // Forget for it.
    deadColliders.push_back(std::move(*found));
    colliders.erase(found);
}

void PhysicsWorld::Impl::Rebuild(Collider& collider) {
    // Emptying the shape makes ResolvePending call CreateShape again with the current world scale.
    // The detach comes first, since a static object or trigger still refers to the shape being
    // retired.
    if (ColliderState* state = collider.state()) {
        DetachCollider(*state);
        // A body's compound still points at the old shape until the body is rebuilt.
        state->retiredShape = std::move(state->shape);
        hasRetiredShapes = true;
    }
}

void PhysicsWorld::Impl::Register(WheelCollider& wheel) {
    LURNO_ASSERT(wheel.state() == nullptr, "PhysicsWorld: WheelCollider '{}' joined twice",
                 wheel.gameObject().name());
    auto state = std::make_unique<WheelState>();
    state->wheel = &wheel;
    state->id = nextId++;
    // Starts the wheel at the spring's rest point. A distance of 0.3 with target 0.5 gives 0.15
    // below the centre; target 0 gives the full 0.3 and target 1 gives 0. A negative distance
    // counts as 0.
    state->hubOffset = std::max(wheel.suspensionDistance, 0.0f) *
                       (1.0f - std::clamp(wheel.suspensionSpring.targetPosition, 0.0f, 1.0f));
    wheel.state_.Set(state.get());
    wheels.push_back(std::move(state));
    topologyDirty = true;
}

void PhysicsWorld::Impl::Unregister(WheelCollider& wheel) {
    WheelState* state = wheel.state();
    if (state == nullptr) {
        return;
    }
    const auto found = EntryOf(wheels, state, wheel);
    // The body's list holds a raw pointer, which has to go before the erase below frees the state.
    // Wheel states are not parked as body and collider states are.
    if (state->body != nullptr) {
        std::erase(state->body->wheels, state);
        state->body->sprungDirty = true;
    }
    wheel.state_.Set(nullptr);
    wheels.erase(found);
}

// Leaves the collider owned by nothing and queued for ResolvePending; its shape stays, to be used
// again. The body is not touched in Bullet here, it is just marked for rebuilding.
void PhysicsWorld::Impl::DetachCollider(ColliderState& state) {
    // Bullet holds a raw pointer to the object, so it is removed from the world before it is
    // destroyed.
    if (state.object) {
        world->removeCollisionObject(state.object.get());
        state.object.reset();
    }
    if (BodyState* body = state.body) {
        // The collider is in one of the two lists, depending on what it was when attached. Erasing
        // from the other does nothing.
        std::erase(body->colliders, &state);
        std::erase(body->triggers, &state);
        body->shapeDirty = true;
        body->sprungDirty = true;
        state.body = nullptr;
    }
    state.pending = true;
    topologyDirty = true;
}

// ---- synchronisation ---------------------------------------------------------------------

void PhysicsWorld::Impl::SyncTransforms() {
    // Goes first because it attaches pending colliders, which creates the objects the loop below
    // looks for.
    SyncBodies();
    for (auto& collider : colliders) {
        // A trigger on a body also has its own object, but it is moved along with its body and not
        // from its own Transform.
        if (collider->object && collider->body == nullptr) {
            PushStaticPose(*collider);
        }
    }
}

void PhysicsWorld::Impl::SyncForQuery() {
    // Static colliders are many and rarely moved: a query only catches up with the bodies.
    SyncBodies();
    if (aabbsStale) {
        world->updateAabbs();
        aabbsStale = false;
    }
}

void PhysicsWorld::Impl::SyncBodies() {
    // An event handler can cause a sync through a query while Dispatch is still going through its
    // events. Dead states are then kept, because those events may name them.
    if (!dispatching) {
        for (auto& dead : deadColliders) {
            contacts.Forget(dead.get());
        }
        deadColliders.clear();
        deadBodies.clear();
    }
    // Comes before the loop, as attaching a collider marks its body for rebuilding.
    if (topologyDirty) {
        ResolvePending();
    }
    for (auto& body : bodies) {
        // The rebuild makes the Bullet body that the two calls after it dereference. It also
        // applies the fields, so ApplyBodyFields then normally finds nothing changed.
        if (body->shapeDirty) {
            RebuildBody(*body);
        }
        ApplyBodyFields(*body);
        PushBodyPose(*body);
    }
    // Waits until the rebuilds are done: from here on no body's shape refers to a retired one.
    if (hasRetiredShapes) {
        for (auto& collider : colliders) {
            collider->retiredShape.reset();
        }
        hasRetiredShapes = false;
    }
}

void PhysicsWorld::Impl::ResolvePending() {
    for (auto& entry : colliders) {
        ColliderState& state = *entry;
        if (!state.pending) {
            continue;
        }
        // Cleared before the shape is made, so a collider whose CreateShape yields nothing is not
        // tried again on each sync, but only after something makes it pending again.
        state.pending = false;
        Collider& collider = *state.collider;
        // A collider that just changed owner keeps its shape. A new one is made the first time and
        // after Rebuild.
        if (!state.shape) {
            collider.CreateShape(collider.transform().worldScale(), state);
            if (!state.shape) {
                continue;
            }
            // This is how ResolveCollider gets from a Bullet hit back to the collider.
            state.shape->setUserPointer(&state);
            btVector3 min;
            btVector3 max;
            state.shape->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 extent = max - min;
            // The volume is that of the bounding box, not of the shape: a sphere of radius 0.5
            // counts as 1. The floor keeps the total above zero, so RebuildBody can divide by it.
            state.volume = std::max(extent.x() * extent.y() * extent.z(), 1e-9f);
        }
        state.isTrigger = collider.isTrigger;
        state.body = FindOwner(collider);
        if (state.body != nullptr && !state.isTrigger) {
            auto& list = state.body->colliders;
            // Sorted by registration id, so child order does not depend on when colliders were
            // attached: id 5 goes between 3 and 9. The first entry also decides the body's
            // friction and bounce.
            list.insert(std::upper_bound(list.begin(), list.end(), &state,
                                         [](const ColliderState* a, const ColliderState* b) {
                                             return a->id < b->id;
                                         }),
                        &state);
            state.body->shapeDirty = true;
            state.body->sprungDirty = true;
            continue;
        }
        CreateColliderObject(state);
    }
    for (auto& wheel : wheels) {
        if (wheel->bodyResolved) {
            continue;
        }
        // Set even if no body is found, so the search is not repeated until a body joins or
        // leaves.
        wheel->bodyResolved = true;
        // Removes the wheel from its former body first; if the search finds the same body again,
        // it would otherwise be listed twice.
        if (wheel->body != nullptr) {
            std::erase(wheel->body->wheels, wheel.get());
            wheel->body->sprungDirty = true;
        }
        wheel->body = nullptr;
        if (Rigidbody* rigidbody = wheel->wheel->gameObject().GetComponentInParent<Rigidbody>();
            rigidbody != nullptr && rigidbody->state() != nullptr) {
            wheel->body = rigidbody->state();
            auto& list = wheel->body->wheels;
            list.insert(std::upper_bound(
                            list.begin(), list.end(), wheel.get(),
                            [](const WheelState* a, const WheelState* b) { return a->id < b->id; }),
                        wheel.get());
            wheel->body->sprungDirty = true;
        } else if (!wheel->warnedNoBody) {
            wheel->warnedNoBody = true;
            Log::Warning("WheelCollider: '{}' has no Rigidbody above it; the wheel does nothing",
                         wheel->wheel->gameObject().name());
        }
    }
    topologyDirty = false;
}

// The nearest body wins, starting with the collider's own object. A Rigidbody that has not joined
// the world has no state and is passed over.
BodyState* PhysicsWorld::Impl::FindOwner(const Collider& collider) const {
    for (GameObject* object = &collider.gameObject(); object != nullptr;
         object = object->parent()) {
        if (auto* body = object->GetComponent<Rigidbody>(); body != nullptr && body->state()) {
            return body->state();
        }
    }
    return nullptr;
}

// Needs state.shape, state.isTrigger and state.body to be settled, as the flags and the pose
// follow from them. It serves triggers and static colliders.
void PhysicsWorld::Impl::CreateColliderObject(ColliderState& state) {
    const Collider& collider = *state.collider;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(state.shape.get());
    object->setUserIndex(static_cast<int>(ObjectKind::Collider));
    // PairFilter reads the layer from here. It is copied, so the filter sees the layer the object
    // had at this moment.
    object->setUserIndex2(collider.gameObject().layer());
    object->setUserPointer(&state);
    const PhysicMaterial& material =
        collider.sharedMaterial ? *collider.sharedMaterial : DefaultMaterial();
    object->setFriction(material.dynamicFriction);
    object->setRestitution(material.bounciness);
    int flags = 0;
    if (state.isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Always awake, so a trigger keeps noticing a body that fell asleep inside it.
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    // A trigger on a body moves with it and so is kinematic, which also lets it meet static
    // objects; PairFilter refuses static against static.
    flags |= state.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                   : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    if (state.body != nullptr) {
        state.inBody =
            RelativePose(state.body->body->transform(), collider.transform(), state.shapeOffset);
        state.body->triggers.push_back(&state);
        // Starts from the body as Bullet holds it, or from its Transform if the Bullet body is not
        // built yet.
        object->setWorldTransform(BodyObjectPose(*state.body) * state.inBody);
    } else {
        const Transform& transform = collider.transform();
        // Stored before the pose is worked out, because StaticRotation reads syncedRotation.
        state.syncedPosition = transform.position();
        state.syncedRotation = transform.rotation();
        state.syncedVersion = transform.version();
        object->setWorldTransform(ToBt(state.syncedPosition, StaticRotation(state)) *
                                  Offset(state.shapeOffset));
        // A sleeping object is skipped when bounds are refreshed without force, which saves work
        // with many static colliders. PushStaticPose refreshes a moved one by itself.
        if (!state.isTrigger) {
            object->setActivationState(ISLAND_SLEEPING);
        }
    }
    world->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
    // Moving the pointer does not move the object, so the address just given to Bullet stays
    // valid.
    state.object = std::move(object);
}

// Colliders that do not use rotation are placed unrotated. syncedRotation still holds the real
// rotation, so PushStaticPose can compare it.
glm::quat PhysicsWorld::Impl::StaticRotation(const ColliderState& state) const {
    return state.collider->UsesRotation() ? state.syncedRotation
                                          : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Steps back from the centre of mass to the object's origin. If the centre of mass is 0.5 above
// the origin and Bullet has the unrotated body at y = 2, the result is y = 1.5.
btTransform PhysicsWorld::Impl::BodyObjectPose(const BodyState& body) const {
    if (body.rigid) {
        return body.rigid->getWorldTransform() * Offset(-body.comLocal);
    }
    const Transform& transform = body.body->transform();
    return ToBt(transform.position(), transform.rotation());
}

void PhysicsWorld::Impl::PushStaticPose(ColliderState& state) {
    const Transform& transform = state.collider->transform();
    // The version is a cheap first test. It can change while the world pose stays equal, so the
    // values are compared next before Bullet is touched.
    if (transform.version() == state.syncedVersion) {
        return;
    }
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    state.syncedVersion = transform.version();
    if (position == state.syncedPosition && rotation == state.syncedRotation) {
        return;
    }
    state.syncedPosition = position;
    state.syncedRotation = rotation;
    state.object->setWorldTransform(ToBt(position, StaticRotation(state)) *
                                    Offset(state.shapeOffset));
    // updateAabbs skips sleeping objects, so without this call a moved static collider would keep
    // its old bounds.
    world->updateSingleAabb(state.object.get());
}

void PhysicsWorld::Impl::RebuildBody(BodyState& state) {
    Rigidbody& body = *state.body;
    state.shapeDirty = false;
    // The pending velocities count for the first build. Later the live ones are carried over, so
    // adding a collider in flight does not stop the body.
    btVector3 velocity = ToBt(body.pendingVelocity_);
    btVector3 angular = ToBt(body.pendingAngularVelocity_);
    if (state.inWorld) {
        velocity = state.rigid->getLinearVelocity();
        angular = state.rigid->getAngularVelocity();
        // The shape must not be swapped while the body is in the world, where Bullet keeps bounds
        // and contacts for the old one. ApplyBodyFields adds it again.
        world->removeRigidBody(state.rigid.get());
        state.inWorld = false;
    }

    const Transform& transform = body.transform();
    float totalVolume = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (ColliderState* collider : state.colliders) {
        collider->inBody =
            RelativePose(transform, collider->collider->transform(), collider->shapeOffset);
        totalVolume += collider->volume;
        // Averages the shape centres by volume: volumes 1 and 3 at x = 0 and x = 4 give x = 3.
        weighted += collider->inBody.getOrigin() * collider->volume;
    }
    if (body.customCenterOfMass_) {
        state.comLocal = ToBt(body.centerOfMass_);
    } else {
        state.comLocal = totalVolume > 0.0f ? weighted / totalVolume : btVector3(0, 0, 0);
        // Written back so that the component reports the computed value.
        body.centerOfMass_ = ToGlm(state.comLocal);
    }

    // Inertia per kilogram about the centre of mass, each child's mass by its volume share.
    btVector3 inertia(0, 0, 0);
    for (ColliderState* collider : state.colliders) {
        // No division by zero: without colliders the loop does not run, and each volume has a
        // positive floor.
        const float share = collider->volume / totalVolume;
        btVector3 local;
        collider->shape->calculateLocalInertia(share, local);
        const btMatrix3x3 rotation = collider->inBody.getBasis();
        const btMatrix3x3 rotated =
            rotation.scaled(local) * rotation.transpose();  // R · diag(I) · Rᵀ
        const btVector3 arm = collider->inBody.getOrigin() - state.comLocal;
        // Each child adds its own inertia turned into the body's axes, plus share times squared
        // distance from the axis. A share of 0.5 at arm (2, 0, 0) adds (0, 2, 2). Only the
        // diagonal is kept, since Bullet stores a body's local inertia as three values.
        inertia += btVector3(rotated[0][0], rotated[1][1], rotated[2][2]) +
                   share * btVector3(arm.y() * arm.y() + arm.z() * arm.z(),
                                     arm.x() * arm.x() + arm.z() * arm.z(),
                                     arm.x() * arm.x() + arm.y() * arm.y());
    }
    // With no shape to derive it from, the inertia is 1 per kilogram about each axis.
    if (state.colliders.empty()) {
        inertia = btVector3(1, 1, 1);
    }
    state.inertia = inertia;

    btCollisionShape* shape = nullptr;
    const btTransform toCom = Offset(-state.comLocal);
    // Without a custom centre of mass a lone collider's centre is the centre of mass, even when it
    // sits off the origin, so then only its rotation relative to the body can fail this test.
    if (state.colliders.size() == 1 && NearlyIdentity(toCom * state.colliders[0]->inBody) &&
        state.colliders[0]->shape->isConvex()) {
        // A lone convex shape at the centre of mass can sweep continuously; a compound cannot.
        state.compound.reset();
        shape = state.colliders[0]->shape.get();
    } else {
        // Above 8 children the compound gets a bounding tree for finding the children near a
        // contact; up to 8 they are tested one by one. A body without colliders gets an empty
        // compound.
        state.compound = std::make_unique<btCompoundShape>(state.colliders.size() > 8);
        for (ColliderState* collider : state.colliders) {
            state.compound->addChildShape(toCom * collider->inBody, collider->shape.get());
        }
        shape = state.compound.get();
    }

    const btTransform pose =
        ToBt(transform.position(), transform.rotation()) * Offset(state.comLocal);
    if (!state.rigid) {
        // The mass of 1 is a placeholder until ApplyBodyFields. There is no motion state, as
        // WritePoses and PushBodyPose carry poses between Bullet and the Transform.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        state.rigid = std::make_unique<btRigidBody>(info);
        state.rigid->setUserIndex(static_cast<int>(ObjectKind::Body));
        state.rigid->setUserPointer(&state);
    } else {
        state.rigid->setCollisionShape(shape);
    }
    state.rigid->setWorldTransform(pose);
    // Kept equal to the pose, because Bullet derives a kinematic body's velocity from the
    // difference and would read the rebuild as a jump.
    state.rigid->setInterpolationWorldTransform(pose);
    state.rigid->setUserIndex2(body.gameObject().layer());
    if (!state.colliders.empty()) {
        // A Bullet body has one friction and one bounce, so the collider registered first decides
        // for the whole body.
        const Collider& first = *state.colliders.front()->collider;
        const PhysicMaterial& material =
            first.sharedMaterial ? *first.sharedMaterial : DefaultMaterial();
        state.rigid->setFriction(material.dynamicFriction);
        state.rigid->setRestitution(material.bounciness);
    }
    // Marks the Transform as already read, so PushBodyPose does not see a move, and gives both
    // interpolation poses the same value, so nothing is blended from before the rebuild.
    state.syncedPosition = transform.position();
    state.syncedRotation = transform.rotation();
    state.syncedVersion = transform.version();
    state.previousPosition = state.currentPosition = state.syncedPosition;
    state.previousRotation = state.currentRotation = state.syncedRotation;
    state.mass = -1.0f;  // forces every field to be applied again
    // Sets the real mass and inertia and puts the body back into the world. The shape must be in
    // place, as the continuous settings are measured from it.
    ApplyBodyFields(state);
    if (!state.isKinematic) {
        state.rigid->setLinearVelocity(velocity);
        state.rigid->setAngularVelocity(angular);
    }
    // inBody is relative to the object's origin and not to the centre of mass, so a shifted centre
    // of mass does not displace the triggers.
    for (ColliderState* trigger : state.triggers) {
        trigger->object->setWorldTransform(BodyObjectPose(state) * trigger->inBody);
    }
    state.sprungDirty = true;
}

// Runs on each sync and compares the public fields with the values last applied, so game code can
// write them directly. Needs state.rigid with its shape set.
void PhysicsWorld::Impl::ApplyBodyFields(BodyState& state) {
    Rigidbody& body = *state.body;
    btRigidBody& rigid = *state.rigid;
    const bool kinematic = body.isKinematic;
    const bool continuous = body.collisionDetectionMode == CollisionDetectionMode::Continuous;
    if (state.mass == body.mass && state.drag == body.drag &&
        state.angularDrag == body.angularDrag && state.useGravity == body.useGravity &&
        state.isKinematic == kinematic && state.continuous == continuous &&
        state.sleepThreshold == body.sleepThreshold && state.inWorld) {
        return;
    }
    // Bullet sorts a body into its lists when it is added, by whether it can move, so a change of
    // mass or kind means taking it out and adding it again.
    if (state.inWorld) {
        world->removeRigidBody(&rigid);
        state.inWorld = false;
    }
    float mass = body.mass;
    // Written this way round so that NaN is caught too. The corrected value goes back into the
    // component, so the comparison above holds next time and the warning is not repeated.
    if (!(mass > 0.0f)) {
        Log::Warning("Rigidbody: '{}' has mass {}; using 0.001 kg", body.gameObject().name(), mass);
        mass = 1e-3f;
        body.mass = mass;
    }
    state.mass = body.mass;
    state.drag = body.drag;
    state.angularDrag = body.angularDrag;
    state.useGravity = body.useGravity;
    state.isKinematic = kinematic;
    state.continuous = continuous;
    state.sleepThreshold = body.sleepThreshold;

    // state.inertia is per kilogram: 0.4 with a mass of 10 gives 4. A custom tensor is used as it
    // stands, without scaling by mass.
    const btVector3 inertia =
        body.customInertia_ ? ToBt(body.inertiaTensor_) : state.inertia * mass;
    body.inertiaTensor_ = ToGlm(inertia);
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        // A zero mass makes Bullet raise its static flag. Setting the saved flags afterwards
        // leaves the body kinematic but not static, which PairFilter tells apart.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setActivationState(DISABLE_DEACTIVATION);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(mass, inertia);
        // The plain setter does not override DISABLE_DEACTIVATION, so a body that had been
        // kinematic would otherwise never sleep again.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
    }
    rigid.updateInertiaTensor();
    rigid.setDamping(LinearDamping(body.drag), LinearDamping(body.angularDrag));
    const float threshold = std::max(body.sleepThreshold, 0.0f);
    rigid.setSleepingThresholds(threshold, threshold * 2.0f);
    // Cleared first, so a body that is no longer continuous, or that turned kinematic, does not
    // keep its old sweep.
    rigid.setCcdMotionThreshold(0.0f);
    state.sweepRadius = 0.0f;
    if (continuous && !kinematic) {
        btVector3 min;
        btVector3 max;
        rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        // The thinnest half extent sets the scale. Half extents 0.5, 0.1 and 1 give 0.1: the body
        // is swept when it moves more than 0.05 in a step, with a sphere of radius 0.09, which
        // fits within that extent.
        const float smallest = std::min({half.x(), half.y(), half.z()});
        if (rigid.getCollisionShape()->isConvex()) {
            rigid.setCcdMotionThreshold(smallest * 0.5f);
            rigid.setCcdSweptSphereRadius(smallest * 0.9f);
        } else {
            // Bullet sweeps only convex bodies; a compound is swept here after the step.
            state.sweepRadius = smallest * 0.9f;
        }
    }
    // Set before the body is added, because addRigidBody gives the world's gravity to moving
    // bodies without this flag.
    if (!body.useGravity || kinematic) {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    }
    world->addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Bullet stores gravity as a force, acceleration times mass, so this must follow setMassProps.
    rigid.setGravity(body.useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    state.inWorld = true;
    state.sprungDirty = true;
}

// Hands a move made by game code to Bullet. WriteTransform records the version it leaves behind,
// so the engine's own writes are not taken for moves.
void PhysicsWorld::Impl::PushBodyPose(BodyState& state) {
    btRigidBody& rigid = *state.rigid;
    const Transform& transform = state.body->transform();
    if (!state.hasKinematicTarget && transform.version() == state.syncedVersion) {
        return;
    }
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    btTransform target;
    // A requested move wins over the Transform and is used once. It has to be a centre-of-mass
    // pose, since the offset is taken off again for the triggers.
    if (state.hasKinematicTarget) {
        target = state.kinematicTarget;
        state.hasKinematicTarget = false;
    } else if (position != state.syncedPosition || rotation != state.syncedRotation) {
        target = ToBt(position, rotation) * Offset(state.comLocal);
    } else {
        // The version changed but the world pose did not. Remembering the version lets the next
        // sync leave at the first test.
        state.syncedVersion = transform.version();
        return;
    }
    state.syncedPosition = position;
    state.syncedRotation = rotation;
    state.syncedVersion = transform.version();
    if (state.isKinematic) {
        // Bullet derives the kinematic velocity from the last pose to this one.
        rigid.setWorldTransform(target);
    } else {
        // A moved dynamic body is a teleport: both Bullet poses and both interpolation poses jump
        // together, so it is not smeared across the gap. It is woken, as its new place may have no
        // support, and its velocity is kept.
        rigid.setWorldTransform(target);
        rigid.setInterpolationWorldTransform(target);
        rigid.activate(true);
        const btTransform object = target * Offset(-state.comLocal);
        state.previousPosition = state.currentPosition = ObjectPosition(object);
        state.previousRotation = state.currentRotation = ObjectRotation(object);
    }
    aabbsStale = true;
    for (ColliderState* trigger : state.triggers) {
        trigger->object->setWorldTransform(target * Offset(-state.comLocal) * trigger->inBody);
    }
}

// Runs after Bullet's step and before WritePoses, so that a corrected pose is the one written to
// the Transform. centreBefore must come from the start of this same step.
void PhysicsWorld::Impl::SweepFastCompounds() {
    for (auto& entry : bodies) {
        BodyState& state = *entry;
        if (state.sweepRadius <= 0.0f || !state.inWorld || !state.rigid->isActive()) {
            continue;
        }
        btRigidBody& rigid = *state.rigid;
        const btVector3 end = rigid.getCenterOfMassPosition();
        const btVector3 motion = end - state.centreBefore;
        // Skips motion below half the sweep radius: for radius 0.2 the limit is 0.04 × 0.25 =
        // 0.01, the square of 0.1.
        if (motion.length2() < state.sweepRadius * state.sweepRadius * 0.25f) {
            continue;
        }
        BodySweep sweep(state.centreBefore, end, &state);
        btSphereShape sphere(state.sweepRadius);
        world->convexSweepTest(&sphere,
                               btTransform(btQuaternion::getIdentity(), state.centreBefore),
                               btTransform(btQuaternion::getIdentity(), end), sweep);
        if (!sweep.hasHit()) {
            continue;
        }
        // Stop where the core first touched, and keep only the velocity that leaves the
        // surface.
        btTransform pose = rigid.getWorldTransform();
        // Only the centre is set back; the rotation of the step stays. Going from x = 0 to x = 10
        // with a hit at fraction 0.3 leaves the body at x = 3.
        pose.setOrigin(state.centreBefore + motion * sweep.m_closestHitFraction);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        aabbsStale = true;
        const btVector3 normal = sweep.m_hitNormalWorld.normalized();
        const btVector3 velocity = rigid.getLinearVelocity();
        const btScalar into = velocity.dot(normal);
        // With normal (0, 1, 0), a velocity of (3, -10, 0) becomes (3, 0, 0). A body already
        // moving away from the surface keeps its velocity.
        if (into < 0) {
            rigid.setLinearVelocity(velocity - normal * into);
        }
    }
}

void PhysicsWorld::Impl::WritePoses() {
    for (auto& entry : bodies) {
        BodyState& state = *entry;
        if (!state.inWorld) {
            continue;
        }
        const btTransform object = BodyObjectPose(state);
        // Shifted for sleeping bodies too, so after a step at rest both poses are equal and
        // blending them shows no motion.
        state.previousPosition = state.currentPosition;
        state.previousRotation = state.currentRotation;
        state.currentPosition = ObjectPosition(object);
        state.currentRotation = ObjectRotation(object);
        for (ColliderState* trigger : state.triggers) {
            trigger->object->setWorldTransform(object * trigger->inBody);
        }
        // A sleeping body's Transform is left alone, so its version does not change. Kinematic
        // bodies do not deactivate and are written as well.
        if (state.rigid->isActive()) {
            WriteTransform(state, state.currentPosition, state.currentRotation);
        }
    }
}

void PhysicsWorld::Impl::WriteTransform(BodyState& state, const glm::vec3& position,
                                        const glm::quat& rotation) {
    Transform& transform = state.body->transform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // Remember what the Transform reads back, so the next step does not see a teleport.
    state.syncedPosition = transform.position();
    state.syncedRotation = transform.rotation();
    state.syncedVersion = transform.version();
}

// Shows bodies between their last two step poses, so they trail the simulation by up to one step.
// Only the Transform is written; Bullet keeps the pose of the step.
void PhysicsWorld::Impl::Interpolate() {
    const float step = Time::fixedDeltaTime();
    // Subtracted in double, as the difference is small against a long running time. With a step of
    // 0.02 and 0.005 elapsed since the last one, alpha is 0.25.
    const double behind = Time::timeAsDouble() - static_cast<double>(Time::fixedTime());
    const float alpha = std::clamp(static_cast<float>(behind / step), 0.0f, 1.0f);
    for (auto& entry : bodies) {
        BodyState& state = *entry;
        if (!state.inWorld || state.isKinematic ||
            state.body->interpolation != RigidbodyInterpolation::Interpolate) {
            continue;
        }
        // A frame as long as a step shows the step's own pose, which WritePoses left in place.
        if (alpha >= 1.0f && state.syncedVersion == state.body->transform().version() &&
            state.syncedPosition == state.currentPosition &&
            state.syncedRotation == state.currentRotation) {
            continue;
        }
        // Going through WriteTransform records the blended pose as synced. Otherwise PushBodyPose
        // would push it into Bullet as a teleport.
        WriteTransform(state, glm::mix(state.previousPosition, state.currentPosition, alpha),
                       glm::slerp(state.previousRotation, state.currentRotation, alpha));
    }
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame() {
    impl_->Interpolate();
}

// The order matters throughout: sync, wheels, Bullet's step, sweep, poses, contacts. Events are
// only collected here and wait for AfterFixedStep.
void PhysicsWorld::FixedStep(float seconds) {
    Impl& impl = *impl_;
    // Also turns away NaN, which a plain test for zero or less would let through.
    if (!(seconds > 0.0f)) {
        return;
    }
    impl.SyncTransforms();
    if (impl.aabbsStale) {
        impl.world->updateAabbs();
        impl.aabbsStale = false;
    }
    for (auto& body : impl.bodies) {
        // Needs no null check: the sync above has built a Bullet body for each state. The values
        // must be taken before the wheels add impulses and the step changes them.
        body->velocityBefore = body->rigid->getLinearVelocity();
        body->angularBefore = body->rigid->getAngularVelocity();
        body->centreBefore = body->rigid->getCenterOfMassPosition();
        if (body->sprungDirty) {
            WheelSolver::ComputeSprungMasses(*body);
        }
    }
    // Prepare runs for all wheels first, since CastRays handles the rays of a body's wheels
    // together.
    for (auto& wheel : impl.wheels) {
        WheelSolver::Prepare(*wheel);
    }
    for (auto& body : impl.bodies) {
        if (!body->wheels.empty()) {
            WheelSolver::CastRays(*body, impl);
        }
    }
    for (auto& wheel : impl.wheels) {
        WheelSolver::Step(*wheel, impl, seconds);
    }
    // A separate pass, so that one wheel's impulse does not change the velocity the next wheel
    // computes with.
    for (auto& wheel : impl.wheels) {
        WheelSolver::Apply(*wheel);
    }
    WheelSolver::SolveHolds(impl.wheels);
    // With 0 substeps Bullet makes one step of exactly this length and does no time keeping or
    // interpolation of its own.
    impl.world->stepSimulation(seconds, 0, seconds);
    impl.SweepFastCompounds();
    impl.WritePoses();
    // The step's own bounds already hold each moving body from where it started to where its
    // motion carried it, so queries until the next step need no fresh ones unless something
    // (game code, a sweep) moves a body.
    impl.contacts.Collect(*impl.dispatcher);
}

void PhysicsWorld::AfterFixedStep() {
    Impl& impl = *impl_;
    // While this is set, SyncBodies does not free dead states, so a handler may destroy a collider
    // or body that later events still name.
    impl.dispatching = true;
    impl.contacts.Dispatch();
    impl.dispatching = false;
    // The last step of a frame: show interpolating bodies at the frame's time.
    if (Time::timeAsDouble() - static_cast<double>(Time::fixedTime()) <
        static_cast<double>(Time::fixedDeltaTime())) {
        // Skipped when another step follows in this frame. With a step of 0.02 and frame time
        // 1.05, a fixed time of 1.02 leaves 0.03 and waits; at 1.04 just 0.01 is left and the
        // poses are blended.
        impl.Interpolate();
    }
}

// ---- events ----------------------------------------------------------------------------------

// Indexed, since a handler may add components; one destroyed or disabled by an earlier handler
// is skipped.
template <typename Arg>
void PhysicsWorld::Impl::SendToLiveComponents(GameObject& object, void (Component::*hook)(Arg),
                                              Arg arg) {
    const auto& components = object.components();
    // The size is read again in each round, and the component is fetched by index, because an
    // addition can move the vector's storage.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.live_ && !component.destroyRequested_) {
            (component.*hook)(arg);
        }
    }
}

void PhysicsWorld::Impl::SendCollision(GameObject& object, ContactEvent event,
                                       const Collision& collision) {
    void (Component::*hook)(const Collision&) = nullptr;
    switch (event) {
        case ContactEvent::Enter:
            hook = &Component::OnCollisionEnter;
            break;
        case ContactEvent::Stay:
            hook = &Component::OnCollisionStay;
            break;
        case ContactEvent::Exit:
            hook = &Component::OnCollisionExit;
            break;
    }
    // The argument type is spelled out because the hook and the argument would lead the compiler
    // to different types.
    SendToLiveComponents<const Collision&>(object, hook, collision);
}

void PhysicsWorld::Impl::SendTrigger(GameObject& object, ContactEvent event, Collider& other) {
    void (Component::*hook)(Collider&) = nullptr;
    switch (event) {
        case ContactEvent::Enter:
            hook = &Component::OnTriggerEnter;
            break;
        case ContactEvent::Stay:
            hook = &Component::OnTriggerStay;
            break;
        case ContactEvent::Exit:
            hook = &Component::OnTriggerExit;
            break;
    }
    SendToLiveComponents<Collider&>(object, hook, other);
}

void PhysicsWorld::SetWheelRayCheck(bool on) {
    impl_->wheelRays.SetCheck(on);
}

uint64_t PhysicsWorld::checkedWheelRays() const {
    return impl_->wheelRays.checkedRays();
}

uint64_t PhysicsWorld::wheelRayMismatches() const {
    return impl_->wheelRays.mismatches();
}

// Folds the exact bits of pose and velocity into one number, for comparing runs. The result
// depends on the order of bodies, which is registration order, and tells 0.0 from -0.0. Wheel
// state and static colliders do not enter.
uint64_t PhysicsWorld::StateHash() const {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float value) {
        hash ^= std::bit_cast<uint32_t>(value);
        hash *= 1099511628211ull;
    };
    auto mixVector = [&mix](const btVector3& v) {
        mix(v.x());
        mix(v.y());
        mix(v.z());
    };
    for (const auto& body : impl_->bodies) {
        // A body that has not been through a sync has no Bullet body and is left out.
        if (!body->rigid) {
            continue;
        }
        // Taken from Bullet and not from the Transform, so interpolation for display does not
        // change the hash.
        const btTransform& pose = body->rigid->getWorldTransform();
        mixVector(pose.getOrigin());
        const btQuaternion rotation = pose.getRotation();
        mix(rotation.x());
        mix(rotation.y());
        mix(rotation.z());
        mix(rotation.w());
        mixVector(body->rigid->getLinearVelocity());
        mixVector(body->rigid->getAngularVelocity());
    }
    return hash;
}

}  // namespace lurno
