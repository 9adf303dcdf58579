// A simulated body. The object's colliders, and those of its descendants up to the next
// Rigidbody, form the body's shape. The physics world moves the object's Transform after each
// step; a Transform written by game code is taken as a teleport (dynamic bodies) or as the
// next target (kinematic bodies).
//
// The public fields are read at the start of every fixed step, so a change takes effect on the
// next step. A Rigidbody with no current PhysicsWorld, or on an inactive object, keeps the
// values it is given and applies them once it joins a world.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLink.h"

namespace lurno {

struct BodyState;

// How AddForce and its relatives read their argument.
enum class ForceMode {
    Force,           // N, spread over the step, scaled by 1/mass
    Acceleration,    // m/s², spread over the step, mass ignored
    Impulse,         // N·s, at once, scaled by 1/mass
    VelocityChange,  // m/s, at once, mass ignored
};

enum class RigidbodyInterpolation {
    None,         // the Transform shows the pose of the last fixed step
    Interpolate,  // between fixed steps the Transform blends the last two step poses
};

enum class CollisionDetectionMode {
    Discrete,
    // Swept motion so that a fast body does not pass through thin geometry: the body's core (a
    // sphere a little smaller than its thinnest half extent) is swept along its path each step.
    Continuous,
};

class Rigidbody : public Component {
    LURNO_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass = 1.0f;          // kg; values at or below 0 are logged and taken as 1e-3
    float drag = 0.0f;          // linear damping, 1/s (velocity loses drag·v·dt per step)
    float angularDrag = 0.05f;  // angular damping, 1/s
    bool useGravity = true;
    // Moved only by MovePosition/MoveRotation or Transform writes; pushes dynamic bodies.
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;  // rad/s; |ω| is clamped to this after each solve
    // Turning about these axes of the object's own frame is removed after each solve (a
    // two-wheeler that must not roll over); the body still turns freely about the others.
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    // Linear and angular speeds (m/s, rad/s) below which the body may fall asleep after a
    // short while at rest.
    float sleepThreshold = 0.1f;

    // Centre of mass in the object's local space. Automatic (the centre of the shape's
    // bounds) until set; ResetCenterOfMass returns to automatic.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    // Diagonal inertia tensor about the centre of mass, kg·m², in the object's local axes.
    // Automatic from the shape and mass until set.
    glm::vec3 inertiaTensor() const;
    void SetInertiaTensor(const glm::vec3& diagonal);
    void ResetInertiaTensor();

    // World-space velocities, m/s and rad/s. Setting them wakes the body.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    // Velocity of the body's material at a world point, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    // Same, for a point given in the object's local space.
    glm::vec3 GetRelativePointVelocity(const glm::vec3& localPoint) const;

    // Forces act on the next fixed step and wake the body. World-space arguments, except the
    // Relative variants, which take the object's local axes.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool isSleeping() const;

    // The body's pose as the physics world holds it (the object's origin, world space).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Kinematic bodies: move to the pose over the next step, pushing what is in the way.
    // Dynamic bodies: teleport there, keeping the velocity.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Internal link to the world's state for this body; nullptr when not in a world.
    BodyState* state() const { return state_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsLink<BodyState> state_;
    // Kept while the body is outside a world and applied on entry.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    glm::vec3 centerOfMass_{0.0f};
    glm::vec3 inertiaTensor_{0.0f};
    bool customCenterOfMass_ = false;
    bool customInertia_ = false;
};

}  // namespace lurno
