/*
 * Forces adds up the push of four bars, each acting on a pair of wheels, then clears the wheels
 * that are off the ground.
 */
#include "game/car/AntiRoll.h"

namespace lurno {

float AntiRoll::Travel(float contactHeight, float radius, float suspensionDistance) {
    return suspensionDistance > 0.0f ? (-contactHeight - radius) / suspensionDistance : 0.0f;
}

AntiRollForces AntiRoll::Forces(const WheelQuad& travel,
                                const std::array<bool, 4>& grounded) const {
    constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;
    AntiRollForces forces;
    // Travels of 0.3 and 0.5 at a stiffness of 5000 push wheel a up by 1000 N and wheel b down by
    // as much.
    auto bar = [&](int a, int b, float stiffness) {
        const float f = (travel[a] - travel[b]) * stiffness;
        forces.push[a] += -f;
        forces.push[b] += f;
    };
    bar(kFrontLeft, kFrontRight, settings.antiRollFrontHorizontal);
    bar(kRearLeft, kRearRight, settings.antiRollRearHorizontal);
    bar(kFrontLeft, kRearLeft, settings.antiRollVertical);
    bar(kFrontRight, kRearRight, settings.antiRollVertical);
    forces.airborne = true;
    // Cleared only after all bars are summed, so a grounded wheel keeps its share from a partner
    // in the air.
    for (int i = 0; i < 4; ++i) {
        if (grounded[i]) {
            forces.airborne = false;
        } else {
            forces.push[i] = 0.0f;
        }
    }
    return forces;
}

}  // namespace lurno
