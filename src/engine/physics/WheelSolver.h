// Internal: the wheel model run inside the physics world's fixed step. For each wheel: cast
// the suspension, spring and damper with a preload that holds the sprung mass at the target
// position, tyre forces from the friction curves with the wheel spin integrated in substeps,
// and below walking pace a velocity constraint in place of the curves so a parked car neither
// creeps nor jitters. Forces are applied as impulses to the wheel's body.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace lurno {

class WheelSolver {
public:
    // Shares of the body's mass carried by each of its wheels at rest.
    static void ComputeSprungMasses(BodyState& body);
    // The first part of a wheel's step: whether it takes part, its frame on the body and its
    // suspension ray; false when it sits the step out.
    static bool Prepare(WheelState& wheel);
    // The rays of the body's prepared wheels, cast together.
    static void CastRays(BodyState& body, PhysicsWorld::Impl& world);
    // Works out the wheel's impulse from the state before any wheel acted and its cast ray;
    // Apply then applies it. Every wheel is stepped before any is applied, so the wheels of one
    // body share the work instead of each seeing the others' corrections.
    static void Step(WheelState& wheel, PhysicsWorld::Impl& world, float seconds);
    static void Apply(WheelState& wheel);
    // After every wheel is applied: the low-speed holds of all wheels, solved together.
    static void SolveHolds(std::vector<std::unique_ptr<WheelState>>& wheels);

    // Rays cast in one batch at most; a body with more wheels casts in several.
    static constexpr int kMaxBatchedRays = 16;

    static float Evaluate(const WheelFrictionCurve& curve, float slip);
    // dF/dslip of Evaluate.
    static float Slope(const WheelFrictionCurve& curve, float slip);
};

}  // namespace lurno
