// Anti-roll bars. Each bar compares the suspension travel of two wheels and pushes the more
// compressed one up, the other down, by the difference times its stiffness: one across the
// front axle, one across the rear, and one along each side (pitch, off unless set).
//
// Travel is 0 at full compression and 1 at full droop (a wheel in the air counts as 1). A
// force acts only on a wheel that touches the ground, along that wheel's up.
#pragma once

#include <array>

namespace lurno {

struct AntiRollSettings {
    float antiRollFrontHorizontal = 5000.0f;  // N per unit of travel difference
    float antiRollRearHorizontal = 5000.0f;
    float antiRollVertical = 0.0f;
};

// Per wheel, in the order front left, front right, rear left, rear right.
using WheelQuad = std::array<float, 4>;

struct AntiRollForces {
    WheelQuad push{};       // N along each wheel's up; 0 for a wheel in the air
    bool airborne = false;  // no wheel touches the ground
};

class AntiRoll {
public:
    AntiRollSettings settings;

    // A grounded wheel's travel from the contact point's height in the wheel's own frame, its
    // radius and its suspension distance, all m. A wheel without travel counts as compressed.
    static float Travel(float contactHeight, float radius, float suspensionDistance);
    static constexpr float kAirborneTravel = 1.0f;

    AntiRollForces Forces(const WheelQuad& travel, const std::array<bool, 4>& grounded) const;
};

}  // namespace lurno
