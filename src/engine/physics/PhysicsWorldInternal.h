// Internal: the physics world as the physics folder sees it: the Bullet world, the states of
// the registered components, and what the components and queries call on it (joining and
// leaving, catching up before a query, delivering contact events). Included only by
// engine/physics sources; game code talks to PhysicsWorld, the components and Physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelRayBatch.h"

namespace lurno {

class Collider;
class Component;
class GameObject;
class Joint;
class Rigidbody;
class WheelCollider;
struct Collision;

enum class ContactEvent { Enter, Stay, Exit };

// Bullet's discrete world with the per-body angular speed limit applied after each solve.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& solverInfo) override;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // The internals of the current world, or nullptr when there is none.
    static Impl* Current();

    // Called by the components when they are enabled or disabled.
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    // The collider's shape inputs changed.
    void Rebuild(Collider& collider);

    // Step 1 of the fixed step: pending changes pushed in.
    void SyncTransforms();
    // What a query needs first: new and removed components, moved bodies, fresh bounds.
    // Static colliders moved by game code are seen from the next fixed step.
    void SyncForQuery();
    // After the bodies moved: continuous compounds swept, poses written to the Transforms.
    void SweepFastCompounds();
    void WritePoses();
    // Interpolating bodies shown between the last two step poses at the frame's time.
    void Interpolate();

    // Calls the hook on every live component of `object`.
    static void SendCollision(GameObject& object, ContactEvent event, const Collision& collision);
    static void SendTrigger(GameObject& object, ContactEvent event, Collider& other);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<WheelState>> wheels;
    std::vector<std::unique_ptr<JointState>> joints;
    // Removed states wait here while events may still name them.
    std::vector<std::unique_ptr<ColliderState>> deadColliders;
    std::vector<std::unique_ptr<BodyState>> deadBodies;
    bool topologyDirty = false;
    bool dispatching = false;
    bool hasRetiredShapes = false;
    bool aabbsStale = false;
    uint64_t nextId = 1;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    uint32_t layerIgnore[32] = {};

    ContactTracker contacts;
    WheelRayBatch wheelRays;

private:
    void SyncBodies();
    // Makes, keeps or takes away each joint's constraint as its bodies come and go.
    void SyncJoints();
    void RemoveConstraint(JointState& state);
    // A body leaves the world: the constraints on it go first.
    void ForgetJointsOf(const BodyState& body);
    void DetachCollider(ColliderState& state);
    void ResolvePending();
    BodyState* FindOwner(const Collider& collider) const;
    void CreateColliderObject(ColliderState& state);
    glm::quat StaticRotation(const ColliderState& state) const;
    btTransform BodyObjectPose(const BodyState& body) const;
    void PushStaticPose(ColliderState& state);
    void RebuildBody(BodyState& state);
    void ApplyBodyFields(BodyState& state);
    void PushBodyPose(BodyState& state);
    void WriteTransform(BodyState& state, const glm::vec3& position, const glm::quat& rotation);
    template <typename Arg>
    static void SendToLiveComponents(GameObject& object, void (Component::*hook)(Arg), Arg arg);
};

}  // namespace lurno
