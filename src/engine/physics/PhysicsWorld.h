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

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"

namespace lurno {

class PhysicsWorld : public RuntimeSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // Unlinks every component still registered and removes itself from the runtime.
    ~PhysicsWorld() override;

    // The most recently made world still alive, or nullptr. Worlds nest: one made while
    // another lives must end first, and the components of the older world leave it only once
    // it is current again (both asserted).
    static PhysicsWorld* Current();

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Pushes pending changes (step 1 above) now.
    void SyncTransforms();

    // Check mode of the wheels' suspension rays, which are cast a body's wheels at a time: each
    // is cast again alone through the physics library's world ray test and the two hits are
    // compared (logged when they differ). Slow; for tests.
    void SetWheelRayCheck(bool on);
    uint64_t checkedWheelRays() const;
    uint64_t wheelRayMismatches() const;

    // A hash of every body's pose and velocity, for determinism checks.
    uint64_t StateHash() const;
    int bodyCount() const;
    int colliderCount() const;
    int wheelCount() const;

    // What the physics components and queries work on; engine/physics/PhysicsWorldInternal.h
    // defines it for the physics sources alone.
    struct Impl;

private:
    // Called by the runtime: interpolated poses at the frame's start, the fixed step, and
    // after it the contact events.
    void BeginFrame() override;
    void FixedStep(float seconds) override;
    void AfterFixedStep() override;

    static inline PhysicsWorld* current_ = nullptr;

    Runtime* runtime_;
    PhysicsWorld* previous_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lurno
