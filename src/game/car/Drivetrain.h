// Which wheels the engine drives and how the brakes are shared out. The drive layout splits
// engineTorque between the axles (a truck's extra rear axles may take the full torque on top);
// the pedal brakes the front wheels fully and every other wheel by half, unless the handbrake is
// pulled, which brakes all but the front wheels harder and leaves the front ones as they were.
//
// A wheel asks with its axle; no value means the wheel's torque is left as it was this step.
#pragma once

#include <optional>

namespace lurno {

enum class DriveLayout { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };

// Where a wheel sits on the car. Extra rear wheels are a truck's; None is a wheel the car does
// not name.
enum class Axle { Front, Rear, ExtraRear, None };
enum class Side { Left, Right };
struct WheelPlace {
    Axle axle = Axle::None;
    Side side = Side::Left;
};

struct DrivetrainSettings {
    DriveLayout layout = DriveLayout::RWD;
    float biasedWheelTorque = 100.0f;  // rear share in percent for BIASED
    bool driveExtraRearWheels = true;  // extra rear wheels take the full engineTorque
};

class Drivetrain {
public:
    // Above this the handbrake is pulled.
    static constexpr float kHandbrakeOn = 0.1f;

    DrivetrainSettings settings;

    // The motor torque, N·m before the aids, the clutch and the gear curve, of a wheel on
    // `axle`; nothing for a wheel the layout does not drive.
    std::optional<float> MotorTorque(float engineTorque, Axle axle) const;

    // The brake torque, N·m before anti-lock, of a wheel on `axle` for the pedal and the
    // handbrake (both 0..1); nothing for a front wheel while the handbrake is pulled.
    static std::optional<float> BrakeTorque(float brakeTorque, float pedal, float handbrake,
                                            Axle axle);
};

}  // namespace lurno
