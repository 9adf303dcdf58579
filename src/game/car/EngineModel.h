// The engine: its speed, its idle throttle, the rev limiter, the turbo, and the speed tables and
// per-gear torque curves that the driven wheels multiply their torque by.
//
// The revs are not a crankshaft model. Each physics step they chase a demand made of the driven
// wheels' speed through the engaged part of the clutch, the throttle through the open part and
// the idle throttle, limited by the engine's inertia. The gear curves give the torque share of
// each gear against the wheel speed (km/h-like): first gear pulls hardest low down and nothing at
// its top speed; higher gears pull less at a standstill and brake far beyond their range.
//
// The car keeps the values other parts read (revs, the cut, the boost, the tables) and passes
// them in; the model keeps only what nothing else reads.
#pragma once

#include <vector>

#include "game/car/AnimationCurve.h"

namespace lurno {

struct EngineSettings {
    float maxEngineRPM = 7000.0f;
    float minEngineRPM = 1000.0f;
    float engineInertia = 1.0f;  // the revs' target moves by at most 100 × this a step
    bool useRevLimiter = true;
    bool useTurbo = false;

    // Speed tables and torque curves.
    float maxSpeed = 220.0f;              // km/h
    float gearShiftingThreshold = 0.85f;  // share of a gear's speed at which the box shifts up
    bool autoGenerateGearCurves = true;
    bool autoGenerateTargetSpeedsForChangingGear = true;
};

// What loads the engine in one physics step.
struct EngineLoad {
    float throttle = 0.0f;  // 0..1
    float clutch = 0.0f;    // 0 engaged .. 1 open
    float idle = 0.0f;      // idle throttle, 0..1
    float ignition = 0.0f;  // 0 off, 1 on
    // The two driven wheels' speeds added up, km/h-like, the gear's direction and top speed.
    float drivenWheelSpeed = 0.0f;
    int direction = 1;
    float gearTopSpeed = 0.0f;  // km/h
};

class EngineModel {
public:
    EngineSettings settings;

    // The revs after one physics step of `step` seconds from `revs`. They follow their target,
    // which chases the load's demand (up to 110 % of maxEngineRPM) by 100 × engineInertia a step
    // at most, faster the higher it is; with the ignition off the target is 0.
    float Revs(const EngineLoad& load, float revs, float step);
    float targetRevs() const { return targetRevs_; }

    // Idle throttle, 0..1: full on a standing engine, none from minEngineRPM up; 0 while the
    // engine is not running.
    float IdleInput(bool running, float revs) const;

    // The rev limiter, every physics step: cuts the gas at 105 % of maxEngineRPM and gives it
    // back only below 100 %; in between `cutGas` is kept.
    bool CutGas(float revs, bool cutGas) const;

    // The turbo boost, 0..30, after one step from `boost`: it builds with the throttle and the
    // revs. It only drives sound.
    float Turbo(float boost, float throttle, float revs, float step) const;
    // The blow-off valve sounds while the boost is high and the turbo sound's volume (0..1)
    // still above it.
    static bool BlowsOff(float boost, float turboVolume);

    // Fills the speed tables for `totalGears` (> 0) gears every step: each gear's top speed
    // (maxSpeedForGear, km/h) and, unless content sets them, the up-shift speeds
    // (targetSpeedForGear). Rebuilds the torque curves when maxSpeed or the shift threshold
    // changed since the last build or the gear count no longer matches; `orgMaxSpeed` then
    // records the top speed built for. Returns true when it rebuilt them: the old gear's curve
    // is gone and the car starts again from first gear.
    bool UpdateTables(int totalGears, std::vector<float>& maxSpeedForGear,
                      std::vector<float>& targetSpeedForGear,
                      std::vector<AnimationCurve>& torqueCurves, float& orgMaxSpeed);

private:
    float targetRevs_ = 0.0f;
    float lastShiftThreshold_ = 0.0f;
};

}  // namespace lurno
