// A car wheel: a suspension cast down the object's local -y from `center`, a spring and
// damper, tyre forces from two friction curves, and a spinning wheel driven by motor and
// brake torque. The forces act on the nearest ancestor Rigidbody; a wheel with no body does
// nothing (logged once).
//
// Simulated in the physics world's fixed step, before the bodies move. The wheel object's
// rotation gives the wheel's axes (forward +z, right +x, up +y) before steering; the object
// itself is not moved: read GetWorldPose for the wheel model.
//
// Slip conventions: forwardSlip is negative while the tyre spins faster than the ground
// (driving) and positive while it lags (braking); sidewaysSlip is the slip angle in radians,
// positive while the contact patch slides to the wheel's right.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLink.h"

namespace lurno {

class Collider;
class Rigidbody;
struct WheelState;

struct JointSpring {
    float spring = 35000.0f;  // N/m
    float damper = 4500.0f;   // N·s/m
    // Rest point along the travel: 0 = fully extended, 1 = fully compressed.
    float targetPosition = 0.5f;
};

// Slip in, friction coefficient out: rises from 0 to the extremum with a zero slope there,
// falls (or rises) smoothly to the asymptote, flat beyond. Mirrored for negative slip.
// `stiffness` scales the whole curve; 0 removes friction in that direction.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

struct WheelHit {
    glm::vec3 point{0.0f};   // world contact point
    glm::vec3 normal{0.0f};  // world ground normal
    Collider* collider = nullptr;
    float force = 0.0f;  // N, tyre load along the normal
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    glm::vec3 forwardDir{0.0f};   // world, the rolling direction on the ground
    glm::vec3 sidewaysDir{0.0f};  // world, the wheel's right on the ground
};

class WheelCollider : public Component {
    LURNO_COMPONENT(WheelCollider)
public:
    WheelCollider() = default;
    ~WheelCollider() override;

    glm::vec3 center{0.0f};           // local: the wheel centre at full compression
    float radius = 0.5f;              // metres
    float suspensionDistance = 0.3f;  // metres of travel below `center`
    JointSpring suspensionSpring;
    // Height above the wheel's base at rest where suspension and tyre forces act, along the
    // body's up. Higher means less body roll; 0 may let a parked car jitter.
    float forceAppPointDistance = 0.0f;
    float mass = 20.0f;              // kg
    float wheelDampingRate = 0.25f;  // N·m·s: how fast a free wheel stops turning
    float motorTorque = 0.0f;        // N·m, signed; positive drives forward
    float brakeTorque = 0.0f;        // N·m, at or above 0 (negative is taken as 0)
    float steerAngle = 0.0f;         // degrees about the wheel's up, positive turns right
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    // Wheel spin, revolutions per minute; positive rolls forward.
    float rpm() const;
    bool isGrounded() const;
    // The contact of the last step; false (hit left untouched) when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // The same contact without a copy; null while the wheel is in the air.
    const WheelHit* groundHit() const;
    // Where the wheel model goes: centre after suspension travel, and rotation with steer and
    // spin. Before the first step: the centre at rest, no spin.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    // Share of the body's mass this wheel carries at rest, kg, from the wheel positions about
    // the centre of mass (the shares of a body's wheels sum to its mass). 0 with no body.
    float sprungMass() const;
    // Current compression travel, 0 (extended) to suspensionDistance metres.
    float suspensionCompression() const;
    Rigidbody* attachedRigidbody() const;

    // The friction coefficient of a curve at a slip (slip ratio or slip angle).
    static float EvaluateFriction(const WheelFrictionCurve& curve, float slip);

    // Internal link to the world's state for this wheel.
    WheelState* state() const { return state_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsLink<WheelState> state_;
};

}  // namespace lurno
