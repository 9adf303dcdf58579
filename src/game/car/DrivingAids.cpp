/*
 * Turns slips, speeds and steer angles into corrected torques, brake torques, grip factors and yaw
 * changes, touching no body itself. StabilityCheck has to run before StabilityBrake, which takes
 * its result for each wheel. SteeringHelper and Drift carry memory from one call to the next, so
 * they belong once in each physics step; the other methods are const. TCS, ABS and driftAssist are
 * tested inside their methods, while the ESP, steeringHelper and tractionHelper switches are not
 * read here.
 */
#include "game/car/DrivingAids.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/MathUtils.h"

namespace lurno {

AidedTorque DrivingAids::TractionControl(float torque, float rpm, bool grounded, float forwardSlip,
                                         float engineTorque) const {
    if (!settings.TCS || std::abs(rpm) < kTractionControlRpm || !grounded) {
        return {torque, false};
    }
    // The wheel reports driving slip as negative; the aid works on spin.
    const float spin = -forwardSlip;
    // A wheel that gets only part of the engine's torque (four-wheel drive) could be cut by
    // more than it has: the aid may take the drive away, never reverse it.
    const float limit = std::min(engineTorque, std::abs(torque));
    // With strength 1 and 400 N·m from an equal engineTorque, a spin of 0.5 cuts 200.
    if (spin > kWheelSpin) {
        return {torque - std::clamp(torque * spin * settings.TCSStrength, 0.0f, limit), true};
    }
    // For a forward drive a spin from 0 to kWheelSpin gives a positive product, clamped to 0, so
    // the torque stays whole. Only a wheel slower than the ground loses some: 400 N·m at spin -0.1
    // becomes 360.
    return {torque + std::clamp(torque * spin * settings.TCSStrength, -limit, 0.0f), false};
}

AidedTorque DrivingAids::AntiLock(float brake, bool grounded, float forwardSlip,
                                  float handbrake) const {
    if (!settings.ABS || handbrake > Drivetrain::kHandbrakeOn) {
        return {brake, false};
    }
    const float slip = grounded ? forwardSlip : 0.0f;
    // The brake is in N·m, so from 1 N·m up the clamp yields 1 and the slip alone decides: 0.4
    // releases at the default threshold of 0.35.
    if (std::abs(slip) * math::Clamp01(brake) >= settings.ABSThreshold) {
        return {0.0f, true};
    }
    return {brake, false};
}

Stability DrivingAids::StabilityCheck(float frontLeft, float frontRight, float rearLeft,
                                      float rearRight) const {
    Stability stability;
    // The sums are signed, so opposite slips cancel: 0.2 and -0.2 give 0, while 0.15 and 0.15
    // reach the default threshold of 0.25.
    stability.frontSlip = frontLeft + frontRight;
    stability.rearSlip = rearLeft + rearRight;
    stability.overSteering = std::abs(stability.frontSlip) >= settings.ESPThreshold;
    stability.underSteering = std::abs(stability.rearSlip) >= settings.ESPThreshold;
    stability.acted = stability.overSteering || stability.underSteering;
    return stability;
}

std::optional<float> DrivingAids::StabilityBrake(WheelPlace place, float brakeTorque,
                                                 const Stability& stability) const {
    const float strength = brakeTorque * settings.ESPStrength;
    const bool left = place.side == Side::Left;
    // With brakeTorque 2000, ESPStrength 0.25 and a rearSlip of 0.4, the right wheel gets 200 N·m
    // and the left one 0. That 0 is a value, not an empty result.
    if (place.axle == Axle::Rear && stability.underSteering) {
        return strength * std::max(0.0f, left ? -stability.rearSlip : stability.rearSlip);
    }
    if (place.axle == Axle::Front && stability.overSteering) {
        return strength * std::max(0.0f, left ? -stability.frontSlip : stability.frontSlip);
    }
    return std::nullopt;
}

SteeringHelp DrivingAids::SteeringHelper(const SteeringHelperInputs& in) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    SteeringHelp help;
    // The clamped speed fades the angle out below 1 m/s and flips its sign when rolling backwards;
    // the last factor converts radians to degrees.
    help.velocityAngle = in.yawRate * std::clamp(in.forwardVelocity, -1.0f, 1.0f) * 57.29578f;

    const glm::quat wanted =
        glm::angleAxis(glm::radians(std::clamp(help.velocityAngle / 3.0f, -45.0f, 45.0f)), up);
    // At a step of 0.02 s the marker moves 0.4 of the way. glm::lerp accepts only weights within
    // 0..1, and blending shortens the quaternion, hence the normalize.
    velocityDirection_ =
        glm::normalize(glm::lerp(velocityDirection_, wanted, math::Clamp01(20.0f * in.step)));
    help.velocityDirection = velocityDirection_;
    help.steeringDirection = glm::normalize(glm::angleAxis(glm::radians(in.frontSteerAngle), up));

    const glm::quat& a = help.steeringDirection;
    const glm::quat& b = help.velocityDirection;
    // Both are turns about world up, so the larger y belongs to the larger angle and tells which
    // way to push.
    const float sign = a.y > b.y ? 1.0f : -1.0f;
    // q and -q are the same rotation, hence the abs; rounding could lift the dot above 1, where
    // acos gives NaN.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(dot));
    help.yawVelocityChange = settings.steerHelperAngularVelStrength * sign * angle *
                             std::clamp(in.forwardVelocity, -10.0f, 10.0f) / 500.0f;

    // A jump in heading (a reset, a wrap past 360) is not a turn to follow.
    if (std::abs(previousYaw_ - in.yaw) < 10.0f) {
        help.velocityTurn = (in.yaw - previousYaw_) * settings.steerHelperLinearVelStrength * 0.5f;
    }
    // Stored after a jump too, so the next step measures from the new heading.
    previousYaw_ = in.yaw;
    return help;
}

TractionHelp DrivingAids::TractionHelper(const glm::vec3& velocity, const glm::vec3& up,
                                         const glm::vec3& forward, float yawRate,
                                         float frontLeftSteer, float frontRightSteer) const {
    glm::vec3 v = velocity - up * glm::dot(velocity, up);
    const float length = glm::length(v);
    // A car at rest keeps a zero vector, which leads to a slip angle of 0 and both factors at 1.
    if (length > 0.0f) {
        v /= length;
    }
    TractionHelp help;
    // The asin sees only the sideways share, so rolling straight backwards also reads as 0.
    help.sideSlipAngle = -std::asin(std::clamp(glm::dot(glm::cross(forward, v), up), -1.0f, 1.0f));
    // At strength 0.1 a yaw rate of 2 rad/s leaves 0.8 of the grip, and 10 rad/s leaves none.
    const float softened =
        1.0f - math::Clamp01(settings.tractionHelperStrength * std::abs(yawRate));
    // Only a wheel steering into the slide loses grip.
    help.frontLeftFactor = help.sideSlipAngle * frontLeftSteer < 0.0f ? softened : 1.0f;
    help.frontRightFactor = help.sideSlipAngle * frontRightSteer < 0.0f ? softened : 1.0f;
    return help;
}

bool DrivingAids::Drift(float rearRightSlip, float speed, bool wasDrifting) {
    // The offset depends on the flag passed in, not the one returned below, so counter-steer
    // starts a step after the slide is found.
    driftSteerOffset_ = speed > 1.0f && wasDrifting ? 0.75f * rearRightSlip : 0.0f;
    return std::abs(rearRightSlip) > kDriftSlip;
}

std::optional<float> DrivingAids::DriftAssist(bool rearLeftGrounded, float steerInput,
                                              float throttle) const {
    if (!settings.driftAssist || !rearLeftGrounded) {
        return std::nullopt;
    }
    return steerInput * throttle;
}

}  // namespace lurno
