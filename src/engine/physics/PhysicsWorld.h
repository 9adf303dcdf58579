// The physics world: owns the simulation and steps it once per fixed step of the runtime.
//
// Make one after the Runtime (it adds itself as a system and becomes Current) and before the
// scene's physics components are enabled: components join the current world when they are
// enabled and leave it when disabled or destroyed; a component enabled while no world exists
// is not simulated (logged once). Each fixed step:
//   1. changes from game code are pushed in: new and removed colliders and bodies, the public
//      fields of bodies, Transforms moved by game code (teleports, kinematic targets);
//   2. the wheels cast their suspension and add their forces;
//   3. the bodies move (one step of the fixed length, no substeps);
//   4. the bodies' poses are written to their Transforms.
// After the fixed step (AfterFixedStep) trigger and collision events go to the components.
// The same sequence of inputs from the same start gives the same result, bit for bit.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"

class btTransform;

namespace lurno {

class Collider;
class GameObject;
class Rigidbody;
class WheelCollider;
struct BodyState;
struct Collision;
struct ColliderState;

enum class ContactEvent { Enter, Stay, Exit };

class PhysicsWorld : public RuntimeSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // Unlinks every component still registered and removes itself from the runtime.
    ~PhysicsWorld() override;

    // The most recently made world still alive, or nullptr.
    static PhysicsWorld* Current();

    void BeginFrame() override;
    void FixedStep(float seconds) override;
    void AfterFixedStep() override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Pushes pending changes (step 1 above) now.
    void SyncTransforms();
    // Internal: what a query needs first: new and removed components, moved bodies, fresh
    // bounds. Static colliders moved by game code are seen from the next fixed step.
    void SyncForQuery();

    // A hash of every body's pose and velocity, for determinism checks.
    uint64_t StateHash() const;
    int bodyCount() const;
    int colliderCount() const;
    int wheelCount() const;

    // Internal: called by the components when they are enabled or disabled.
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);
    // Internal: the collider's shape inputs changed.
    void Rebuild(Collider& collider);
    // Internal: call the hook on every live component of `object`.
    static void SendCollision(GameObject& object, ContactEvent event, const Collision& collision);
    static void SendTrigger(GameObject& object, ContactEvent event, Collider& other);

    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    void SyncBodies();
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
    void SweepFastCompounds();
    void WritePoses();
    void WriteTransform(BodyState& state, const glm::vec3& position, const glm::quat& rotation);
    void Interpolate();
    // Calls `hook` on every live component of `object`.
    template <typename Arg>
    static void SendToLiveComponents(GameObject& object, void (Component::*hook)(Arg), Arg arg);

    static inline PhysicsWorld* current_ = nullptr;

    Runtime* runtime_;
    PhysicsWorld* previous_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lurno
