/*
 * Advances revs, gas cut and boost step by step and builds the gear tables. Revs, CutGas and Turbo
 * take the previous value and return the next, so the caller has to feed each result back in. Revs
 * also keeps its own target between calls, and UpdateTables remembers the shift threshold it last
 * built for.
 */
#include "game/car/EngineModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtils.h"

namespace lurno {

float EngineModel::Revs(const EngineLoad& load, float revs, float step) {
    // The factor 0.5 averages the two summed wheel speeds; without a gear top speed the wheels ask
    // for nothing.
    const float w =
        load.gearTopSpeed > 0.0f
            ? load.drivenWheelSpeed * static_cast<float>(load.direction) * 0.5f / load.gearTopSpeed
            : 0.0f;
    // The inner clamp stops wheels rolling against the gear from eating into the throttle. With
    // clutch 0.5, w 0.6, full throttle and no idle, demand is 0.3 + 0.5 = 0.8.
    const float demand = math::Clamp01(math::Clamp01((1.0f - load.clutch) * w) +
                                       load.throttle * load.clutch + load.idle);
    const float ceiling = settings.maxEngineRPM * 1.1f;
    float r = math::MoveTowards(targetRevs_, ceiling * demand, settings.engineInertia * 100.0f);
    r = std::clamp(r, 0.0f, ceiling);
    targetRevs_ = r * load.ignition;
    // At a step of 0.02 s the blend weight grows from 0.1 at a target of 0 to 1 at maxEngineRPM.
    return math::Lerp(revs, targetRevs_,
                      math::Lerp(5.0f * step, 50.0f * step, targetRevs_ / settings.maxEngineRPM));
}

float EngineModel::IdleInput(bool running, float revs) const {
    return running ? math::Lerp(1.0f, 0.0f, revs / settings.minEngineRPM) : 0.0f;
}

bool EngineModel::CutGas(float revs, bool cutGas) const {
    if (settings.useRevLimiter && revs >= settings.maxEngineRPM * 1.05f) {
        return true;
    }
    if (revs < settings.maxEngineRPM) {
        return false;
    }
    // Keeping the old state stops the cut from flickering: at 7000 maxEngineRPM it starts at 7350
    // and holds down to 7000.
    return cutGas;
}

float EngineModel::Turbo(float boost, float throttle, float revs, float step) const {
    // The tenth power keeps boost low until near the top: throttle 0.8 adds about 3, full throttle
    // 30.
    const float target = std::clamp(
        std::pow(throttle, 10.0f) * 30.0f + std::pow(revs / settings.maxEngineRPM, 10.0f) * 30.0f,
        0.0f, 30.0f);
    return math::Lerp(boost, target, 10.0f * step);
}

bool EngineModel::BlowsOff(float boost, float turboVolume) {
    return boost >= 25.0f && boost < 30.0f * turboVolume;
}

bool EngineModel::UpdateTables(int totalGears, std::vector<float>& maxSpeedForGear,
                               std::vector<float>& targetSpeedForGear,
                               std::vector<AnimationCurve>& torqueCurves, float& orgMaxSpeed) {
    const auto gears = static_cast<size_t>(totalGears);
    const float maxSpeed = settings.maxSpeed;
    if (maxSpeedForGear.size() != gears) {
        maxSpeedForGear.assign(gears, 0.0f);
    }
    // The top gear has no up-shift, hence one entry fewer.
    if (targetSpeedForGear.size() != gears - 1) {
        targetSpeedForGear.assign(gears - 1, 0.0f);
    }
    const float n = static_cast<float>(totalGears);
    for (int i = 0; i < totalGears; ++i) {
        maxSpeedForGear[i] = maxSpeed * 1.1f * static_cast<float>(i + 1) / n;
    }
    if (settings.autoGenerateTargetSpeedsForChangingGear) {
        for (int i = 0; i + 1 < totalGears; ++i) {
            targetSpeedForGear[i] = maxSpeed * math::Clamp01(settings.gearShiftingThreshold) *
                                    static_cast<float>(i + 1) / n;
        }
    }
    // The tables above are refilled before this test, so they follow maxSpeed even when the curves
    // are kept.
    const bool stale = orgMaxSpeed != maxSpeed ||
                       lastShiftThreshold_ != settings.gearShiftingThreshold ||
                       torqueCurves.size() != gears;
    if (!settings.autoGenerateGearCurves || !stale) {
        return false;
    }
    // The single key is there for MoveKey(0) to replace below.
    torqueCurves.assign(gears, AnimationCurve({{0.0f, 1.0f}}));
    for (int i = 0; i < totalGears; ++i) {
        AnimationCurve& curve = torqueCurves[i];
        const float fi = static_cast<float>(i);
        if (i == 0) {
            const float m = maxSpeedForGear[0];
            curve.MoveKey(0, {0.0f, 2.0f});
            curve.AddKey(m / 5.0f, 2.5f);
            curve.AddKey(m, 0.0f);
        } else {
            // Third of five gears at maxSpeed 220: 0.43 at standstill, 0.8 at 66, 0.05 at 165 and
            // -3 at 264.
            curve.MoveKey(0, {0.0f, math::Lerp(1.0f, 0.05f, (fi + 1.0f) / n)});
            curve.AddKey(maxSpeed * 0.75f * fi / n, math::Lerp(1.0f, 0.5f, fi / n));
            curve.AddKey(maxSpeed * 1.25f * (fi + 1.0f) / n, 0.05f);
            curve.AddKey(2.0f * maxSpeed * (fi + 1.0f) / n, -3.0f);
        }
    }
    orgMaxSpeed = maxSpeed;
    lastShiftThreshold_ = settings.gearShiftingThreshold;
    return true;
}

}  // namespace lurno
