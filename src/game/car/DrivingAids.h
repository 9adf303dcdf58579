// The driving aids. At each wheel: traction control takes torque from a spinning driven wheel,
// anti-lock releases a locking brake, and stability braking brakes single wheels of a sliding
// axle. On the whole car: the stability check that flags those slides, the steering helper that
// turns the body and its velocity towards where the front wheels point, the traction helper
// that softens a front wheel steering into a slide, the drift's counter-steer, and the Drift
// preset's yaw assistance.
//
// Slips follow the wheel collider's conventions: forward slip negative while the tyre spins
// faster than the ground, sideways slip the slip angle in radians. The class decides and keeps
// the helpers' memory; the car and the wheels read the bodies and apply what it says.
#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/car/Drivetrain.h"

namespace lurno {

struct DrivingAidSettings {
    bool ABS = true;
    bool TCS = true;
    bool ESP = true;
    bool steeringHelper = true;
    bool tractionHelper = true;
    bool driftAssist = false;  // the Drift preset's yaw torque
    float ABSThreshold = 0.35f;
    float TCSStrength = 1.0f;
    float ESPThreshold = 0.25f;
    float ESPStrength = 0.25f;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
};

// A torque after an aid, and whether the aid changed it.
struct AidedTorque {
    float torque = 0.0f;
    bool acted = false;
};

// The stability check's view of the slides: the sideways slips of each axle added up.
struct Stability {
    float frontSlip = 0.0f;
    float rearSlip = 0.0f;
    bool overSteering = false;   // the front slides
    bool underSteering = false;  // the rear slides
    bool acted = false;
};

// One physics step of the steering helper, as the body sees it.
struct SteeringHelperInputs {
    float yawRate = 0.0f;          // body angular velocity about world up, rad/s
    float forwardVelocity = 0.0f;  // m/s along the car
    float frontSteerAngle = 0.0f;  // the front left wheel's, degrees
    float yaw = 0.0f;              // the car's heading, degrees
    float step = 0.0f;             // s
};

struct SteeringHelp {
    float velocityAngle = 0.0f;  // degrees
    // The two direction markers' local rotations.
    glm::quat velocityDirection{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat steeringDirection{1.0f, 0.0f, 0.0f, 0.0f};
    // Yaw velocity change to add about the car's up, rad/s, and the turn of the body's velocity
    // about world up, degrees (none after a jump in heading).
    float yawVelocityChange = 0.0f;
    std::optional<float> velocityTurn;
};

// The traction helper's softening of each front wheel's sideways grip (1 = none).
struct TractionHelp {
    float sideSlipAngle = 0.0f;  // radians
    float frontLeftFactor = 1.0f;
    float frontRightFactor = 1.0f;
};

class DrivingAids {
public:
    // Below this the rpm of a driven wheel is too low to judge its spin.
    static constexpr float kTractionControlRpm = 100.0f;
    // Forward spin above which traction control cuts the drive.
    static constexpr float kWheelSpin = 0.25f;
    // Sideways slip of the rear right wheel above which the car drifts, radians.
    static constexpr float kDriftSlip = 0.25f;

    DrivingAidSettings settings;

    // Traction control of a driven wheel's torque (N·m, sign of the drive), from its rpm and
    // forward slip (grounded false in the air). A spinning wheel loses torque in proportion to
    // its spin; any other gets a little less as its slip allows. The cut is at most
    // `engineTorque` and never more than the wheel has: the aid never reverses the drive.
    AidedTorque TractionControl(float torque, float rpm, bool grounded, float forwardSlip,
                                float engineTorque) const;

    // Anti-lock of a wheel's brake torque (N·m): released for the step when the wheel's slip
    // reaches ABSThreshold, so braking pulses. Off while the handbrake (0..1) is pulled.
    AidedTorque AntiLock(float brake, bool grounded, float forwardSlip, float handbrake) const;

    // The stability check from the four wheels' sideways slips (0 for a wheel in the air).
    Stability StabilityCheck(float frontLeft, float frontRight, float rearLeft,
                             float rearRight) const;

    // The stability brake of one of the four named wheels, N·m, for the car's brakeTorque: a
    // sliding rear brakes the rear wheel on the outside of the slide, a sliding front the
    // front one; its other wheel's brake is released. Nothing for every other wheel.
    std::optional<float> StabilityBrake(WheelPlace place, float brakeTorque,
                                        const Stability& stability) const;

    // Steering helper, every physics step while every wheel touches the ground.
    SteeringHelp SteeringHelper(const SteeringHelperInputs& in);

    // Traction helper, every physics step: from the body's velocity, up and forward (world),
    // its yaw rate (rad/s about world up) and the two front wheels' steer angles (degrees).
    TractionHelp TractionHelper(const glm::vec3& velocity, const glm::vec3& up,
                                const glm::vec3& forward, float yawRate, float frontLeftSteer,
                                float frontRightSteer) const;

    // Every physics step, from the rear right wheel's sideways slip and the speed (km/h): the
    // counter-steer offset the front wheels add while the car keeps drifting, and whether it
    // drifts. Returns the new drifting flag.
    bool Drift(float rearRightSlip, float speed, bool wasDrifting);
    float driftSteerOffset() const { return driftSteerOffset_; }

    // The Drift preset's yaw acceleration about the car's up, rad/s², while the rear left wheel
    // touches the ground: the steering times the throttle. Nothing otherwise.
    std::optional<float> DriftAssist(bool rearLeftGrounded, float steerInput, float throttle) const;

private:
    glm::quat velocityDirection_{1.0f, 0.0f, 0.0f, 0.0f};
    float previousYaw_ = 0.0f;
    float driftSteerOffset_ = 0.0f;
};

}  // namespace lurno
