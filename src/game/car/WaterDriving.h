// Water driving: one per map that has water. When all four wheels of the player's car stand
// on an object named "Water", the car floats: the class-wide isCarInWater goes up (the wheels
// then lay no skid marks and turn their models flat, like paddles) and the car's steering and
// traction helpers take their water strengths, so that it steers and drives like a boat. As
// soon as one wheel leaves the water the car's own strengths come back.
//
// The car is the one tagged "PlayerCar", found on the first frame it exists (and again when it
// is replaced); its wheels are "Wheel Colliders/Wheel_BL", "_FL", "_FR" and "_BR".
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class CarController;
class CarWheel;

class WaterDriving : public Component {
    LURNO_COMPONENT(WaterDriving)
public:
    static constexpr std::array<std::string_view, 4> kWheelPaths{
        "Wheel Colliders/Wheel_BL", "Wheel Colliders/Wheel_FL", "Wheel Colliders/Wheel_FR",
        "Wheel Colliders/Wheel_BR"};
    static constexpr float kWaterLinearHelper = 0.8f;
    static constexpr float kWaterAngularHelper = 0.5f;
    static constexpr float kWaterTractionHelper = 0.1f;

    // Up while the player's car floats; read by the wheels.
    static inline bool isCarInWater = false;

    Handle<CarWheel> wheelCollider_BL, wheelCollider_FL, wheelCollider_FR, wheelCollider_BR;
    Handle<CarController> carController;
    // The car's own helper strengths, saved when it was found.
    float steerHelperLinearVelStrength = 0.0f;
    float steerHelperAngularVelStrength = 0.0f;
    float tractionHelperStrength = 0.0f;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool FindCar();
    bool AllWheelsInWater() const;
};

}  // namespace lurno
