// Internal: what the physics world keeps for each component. Included only by engine/physics
// sources.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelRayBatch.h"

namespace lurno {

class Collider;
class Rigidbody;
class WheelCollider;
struct BodyState;

// Tells a collision object's owner apart in Bullet's user index.
enum class ObjectKind : int { None = 0, Collider = 1, Body = 2 };

struct ColliderState {
    Collider* collider = nullptr;
    uint64_t id = 0;  // registration order: a stable sort key for events
    bool alive = true;
    bool pending = true;  // waiting to be attached to a body or made static
    bool isTrigger = false;

    // The shape and everything it reads; the shape's user pointer is this state.
    std::unique_ptr<btCollisionShape> shape;
    // Replaced by Refresh, kept until the body holding it has been rebuilt.
    std::unique_ptr<btCollisionShape> retiredShape;
    std::unique_ptr<btStridingMeshInterface> meshInterface;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::vector<glm::vec2> meshUv;
    std::vector<float> heights;
    // Shape centre in the collider object's frame (already scaled).
    btVector3 shapeOffset{0, 0, 0};
    float volume = 0.0f;

    // The body this collider belongs to: a non-trigger is a part of its shape, a trigger follows
    // it with an object of its own.
    BodyState* body = nullptr;
    btTransform inBody = btTransform::getIdentity();  // shape frame in the body's object frame
    // Its own collision object: static colliders and every trigger.
    std::unique_ptr<btCollisionObject> object;
    // Object pose last pushed to Bullet, to notice game code moving a static collider, and the
    // Transform's version then: while it is unchanged, so is the pose.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    unsigned syncedVersion = ~0u;
};

struct BodyState {
    Rigidbody* body = nullptr;
    uint64_t id = 0;
    bool alive = true;
    bool shapeDirty = true;
    bool inWorld = false;

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderState*> colliders;  // non-trigger colliders, in child order
    std::vector<ColliderState*> triggers;
    std::vector<WheelState*> wheels;
    btVector3 comLocal{0, 0, 0};  // centre of mass in the object's frame
    btVector3 inertia{1, 1, 1};

    // The fields as last applied, to notice changes.
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool continuous = false;
    float sleepThreshold = -1.0f;

    // Object pose last written to (or read from) the Transform, and the Transform's version
    // then: while it is unchanged, game code has not moved the body.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    unsigned syncedVersion = ~0u;
    // Poses of the last two steps, for interpolation.
    glm::vec3 previousPosition{0.0f};
    glm::quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 currentPosition{0.0f};
    glm::quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Velocities before the step, for the impact speed of collisions.
    btVector3 velocityBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
    btVector3 centreBefore{0, 0, 0};
    // Continuous compound bodies: radius of the sphere swept along the centre's path each step.
    float sweepRadius = 0.0f;
    // Kinematic move requested by MovePosition/MoveRotation.
    bool hasKinematicTarget = false;
    btTransform kinematicTarget = btTransform::getIdentity();
    bool sprungDirty = true;
    // Grows whenever the body is rebuilt (its centre of mass may have moved), so that the
    // joints on it make their constraints again.
    unsigned generation = 0;
};

class Joint;

struct JointState {
    Joint* joint = nullptr;
    // The bodies the constraint was made for, and their generations then.
    BodyState* bodyA = nullptr;
    BodyState* bodyB = nullptr;
    unsigned generationA = 0;
    unsigned generationB = 0;
    bool dirty = false;  // the connected frame was captured again
    bool warnedNoBody = false;
    std::unique_ptr<btTypedConstraint> constraint;
};

// A wheel's frame in the world, riding on the body as the physics world holds it, not on the
// Transform (which may show an interpolated pose).
struct WheelFrame {
    btVector3 top;  // the wheel centre at full compression, where the suspension ray starts
    btVector3 up;
    btVector3 down;
    btVector3 steered;  // the wheel's forward turned by the steer angle
};

struct WheelState {
    WheelCollider* wheel = nullptr;
    uint64_t id = 0;
    BodyState* body = nullptr;
    bool bodyResolved = false;
    bool warnedNoBody = false;
    bool warnedStiffSpring = false;

    float omega = 0.0f;      // rad/s
    float spinAngle = 0.0f;  // rad
    float hubOffset = 0.0f;  // metres below `center` along the wheel's down
    float sprungMass = 0.0f;
    bool grounded = false;
    WheelHit hit;
    // The impulse worked out this step, applied once every wheel has been stepped.
    btVector3 impulse{0, 0, 0};
    btVector3 impulsePoint{0, 0, 0};
    btRigidBody* ground = nullptr;
    btVector3 groundPoint{0, 0, 0};
    // The low-speed hold: impulse limits (N·s) along the two ground directions, the impulses
    // found so far, and how much the curves still count (0 = fully held).
    bool holding = false;
    float holdBlend = 1.0f;
    float holdLimitX = 0.0f;
    float holdLimitY = 0.0f;
    float holdX = 0.0f;
    float holdY = 0.0f;
    btVector3 holdForward{0, 0, 1};
    btVector3 holdSide{1, 0, 0};
    btVector3 holdGravity{0, 0, 0};
    float radius = 0.5f;
    float lastBrake = 0.0f;
    float lastSteer = 0.0f;
    // This step's frame and suspension ray, prepared before the body's rays are cast together.
    bool takesPart = false;
    WheelFrame frame;
    WheelRay ray;
};

// The collider a Bullet hit names: `childIndex` picks the child of a body's compound shape.
ColliderState* ResolveCollider(const btCollisionObject* object, int childIndex);
BodyState* BodyOf(const btCollisionObject* object);

}  // namespace lurno
