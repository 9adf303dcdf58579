/*
 * Two independent lookups turn a torque of the whole car into one wheel's share. Neither keeps
 * state or looks at the other wheels, so they can be called in any order. Shares are per wheel:
 * under RWD both rear wheels get the full engineTorque.
 */
#include "game/car/Drivetrain.h"

#include "engine/core/MathUtils.h"

namespace lurno {

std::optional<float> Drivetrain::MotorTorque(float engineTorque, Axle axle) const {
    if (axle == Axle::ExtraRear) {
        return settings.driveExtraRearWheels ? std::optional(engineTorque) : std::nullopt;
    }
    switch (settings.layout) {
        case DriveLayout::FWD:
            if (axle == Axle::Front) {
                return engineTorque;
            }
            break;
        case DriveLayout::RWD:
            if (axle == Axle::Rear) {
                return engineTorque;
            }
            break;
        case DriveLayout::AWD:
            if (axle == Axle::Front || axle == Axle::Rear) {
                return engineTorque * 0.5f;
            }
            break;
        case DriveLayout::BIASED:
            if (axle == Axle::Front) {
                // At biasedWheelTorque 70 and 400 N·m a front wheel gets 120 and a rear wheel 280.
                return engineTorque * (100.0f - settings.biasedWheelTorque) / 100.0f;
            }
            if (axle == Axle::Rear) {
                return engineTorque * settings.biasedWheelTorque / 100.0f;
            }
            break;
    }
    return std::nullopt;
}

std::optional<float> Drivetrain::BrakeTorque(float brakeTorque, float pedal, float handbrake,
                                             Axle axle) {
    if (handbrake > kHandbrakeOn) {
        if (axle == Axle::Front) {
            return std::nullopt;
        }
        // The pedal is ignored here: at 1000 N·m a handbrake of 0.5 gives 750, whatever the foot
        // does.
        return brakeTorque * 1.5f * handbrake;
    }
    const float front = brakeTorque * math::Clamp01(pedal);
    return axle == Axle::Front ? front : front * 0.5f;
}

}  // namespace lurno
