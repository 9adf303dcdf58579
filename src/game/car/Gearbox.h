// The gearbox. The automatic box shifts up once the car reaches a gear's up-shift speed and
// down below 80 % of the up-shift speed of the gear under it; for a player it also selects
// reverse when the brake is held at a standstill and first gear again when the brake is let go.
// The manual box shifts when the driver asks. Reverse is first gear driven backwards
// (direction -1), and is selected as gear -1.
//
// Shifting takes time: the car runs each shift as a timed sequence (no drive for
// gearShiftingDelay) and engages the gear with Engage when it ends. The box only decides.
#pragma once

#include <optional>
#include <span>

namespace lurno {

struct GearboxSettings {
    int totalGears = 6;
    bool automatic = true;       // the settings record's useAutomaticGear
    bool semiAutomatic = false;  // automatic shifting, but reverse only by hand
    bool autoReverse = true;     // reverse may be selected at any speed
    bool selectsReverse = true;  // false for computer drivers: they choose reverse themselves
};

// What the box reads in one physics step.
struct GearboxInputs {
    int currentGear = 0;
    int direction = 1;
    bool changingGear = false;
    float brakeInput = 0.0f;       // the driver's brake, 0..1, whatever it does in reverse
    float forwardVelocity = 0.0f;  // m/s along the car, negative backwards
    float speed = 0.0f;            // km/h
    float frontLeftRpm = 0.0f;     // a wheel turning forward allows up-shifts
};

// A gear as the box holds it: 0-based, and the direction it drives.
struct EngagedGear {
    int gear = 0;
    int direction = 1;
};

class Gearbox {
public:
    static constexpr int kReverse = -1;

    GearboxSettings settings;

    // Every physics step, from the brake pedal (0..1), the speed (km/h) and the forward
    // velocity (m/s): reverse may always be selected with autoReverse, or once nearly stopped
    // and off the pedal; braking while still rolling forward forbids it again.
    void UpdateReverseAllowed(float brakePedal, float speed, float forwardVelocity);
    bool reverseAllowed() const { return reverseAllowed_; }

    // The shift the automatic box asks for this step, if any. `shiftSpeeds` are the up-shift
    // speeds, km/h, one for each gear but the top one.
    std::optional<int> AutomaticShift(const GearboxInputs& in,
                                      std::span<const float> shiftSpeeds) const;

    // The manual box's shift for the gear-up and gear-down keys or buttons, if any: up from
    // reverse selects first gear, down from first selects reverse.
    std::optional<int> ShiftUp(int currentGear, int direction, bool changingGear) const;
    std::optional<int> ShiftDown(int currentGear) const;

    // The gears a shift may ask for: reverse (-1) up to the top gear.
    bool Selectable(int gear) const { return gear >= kReverse && gear < settings.totalGears; }
    // What a finished shift to `gear` (Selectable) leaves engaged.
    static EngagedGear Engage(int gear);

private:
    bool reverseAllowed_ = false;
};

}  // namespace lurno
