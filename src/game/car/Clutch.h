// The clutch, from 0 (engaged: the engine drives the wheels) to 1 (open: no drive). It opens
// while the gearbox shifts and engages again after; in first gear it slips with the throttle
// and engages as the car gathers speed, and a driver's launch margin keeps it open for the first
// moment of throttle from rest. The rev limiter's cut, the handbrake and neutral open it fully.
//
// `launched` measures that first moment: it grows with the throttle and falls without it.
#pragma once

namespace lurno {

struct ClutchSettings {
    // Slip left in first gear at full throttle from rest, 0..1.
    float clutchInertia = 0.25f;
    // Hold the clutch open until the throttle has been on for a moment (launched 0.25).
    bool useClutchMarginAtFirstGear = true;
};

// What the clutch reads in one physics step.
struct ClutchInputs {
    int gear = 0;  // 0-based; first gear is 0, also in reverse
    bool changingGear = false;
    float launched = 0.0f;  // 0..1
    float throttle = 0.0f;  // 0..1
    // Mean km/h-like speed of the two rear wheels, and the speed first gear shifts up at.
    float rearWheelSpeed = 0.0f;
    float firstShiftSpeed = 0.0f;
    bool cutGas = false;
    float handbrake = 0.0f;  // 0..1
    bool neutral = false;
};

class Clutch {
public:
    // From this on the handbrake opens the clutch.
    static constexpr float kHandbrakeOpens = 0.1f;

    ClutchSettings settings;

    // The clutch after one physics step of `step` seconds from `clutch`.
    float Step(const ClutchInputs& in, float clutch, float step) const;

    // The launch value after a frame of `frameTime` seconds: it grows by the throttle × time
    // while the throttle is at 0.1 or more, otherwise falls by the time; 0..1.
    static float Launch(float launched, float throttle, float frameTime);
};

}  // namespace lurno
