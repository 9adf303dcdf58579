// Internal: the wheel model run inside the physics world's fixed step. For each wheel: cast
// the suspension, spring and damper with a preload that holds the sprung mass at the target
// position, tyre forces from the friction curves with the wheel spin integrated in substeps,
// and below walking pace a velocity constraint in place of the curves so a parked car neither
// creeps nor jitters. Forces are applied as impulses to the wheel's body.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsState.h"

namespace lurno {

class WheelSolver {
public:
    // Shares of the body's mass carried by each of its wheels at rest.
    static void ComputeSprungMasses(BodyState& body, const glm::vec3& gravity);
    static void Step(WheelState& wheel, PhysicsWorld::Impl& world, float seconds);

    static float Evaluate(const WheelFrictionCurve& curve, float slip);
    // dF/dslip of Evaluate.
    static float Slope(const WheelFrictionCurve& curve, float slip);
};

}  // namespace lurno
