// The three motorbikes, built as templates (inactive object trees the maps clone): "Bike1", a
// sport bike with a full fairing; "Bike2", a naked street bike; "Bike3", a dirt bike on spoked
// wheels. Each holds
//
//   "MainBody"          the visual body that leans and rears up (BikeControl), its origin on
//                       the ground under the rear axle; under it the frame, tank, seat,
//                       fairing or number boards, swing arm, exhaust, lights ("BrakeLight"
//                       glows while braking), "AxleBack" with "WheelBack" (tyre, rim, disc),
//                       the foot pegs "Rightfoot" and "Leftfoot", the seat anchor
//                       "IKPositionBike", the crash probe "Hiter" (forward from the front
//                       wheel) and "CrashSound"
//     "Handlebar"       turns with the steering: fork, headlight, grips "Righthandle" and
//                       "Lefthandle", "AxleFront" with "WheelFront"
//   "Chassis"           the body's collider, clear of the ground
//   "BodyBike"          the body volume (DetectBody), which the avatar stands in to get on
//   "TargetBike"        on the ground on the bike's left, facing it: where he steps up
//   "SittingPlaceBike"  on the seat: where he glides to and leaves from
//   "EngineIdle", "EngineLow", "EngineHigh", "Nitro", "GearShift", "Crash"  the sound sources
//
// The root carries the Rigidbody (bike and rider) and BikeControl, wired to all of the above.
// The root's origin is on the ground under the middle of the wheelbase; +z is forward.
#pragma once

#include <array>
#include <string_view>

namespace lurno {

class GameObject;

struct BikeData {
    std::string_view name;
    float mass;         // kg, bike and rider
    float wheelBase;    // m
    float frontRadius;  // m, the tyre
    float rearRadius;
    float tyreWidth;   // m, the rear; the front is narrower
    float seatHeight;  // m above the ground
    float bikePower;   // BikeControl's torque per gear-ratio unit
    float shiftPower;  // with nitrous
    float brakePower;  // N m
    float stiffness;   // tyre grip
    float topSpeed;    // BikeControl::LimitForwardSpeed (speed units, |v| x 2.7)
    float springs;     // N/m
    float dampers;     // N s/m
    float travel;      // m of suspension
    float drag;        // the body's linear drag, 1/s: the air at speed
};

class BikeTemplates {
public:
    static constexpr std::string_view kMainBody = "MainBody";
    static constexpr std::string_view kHandlebar = "Handlebar";
    static constexpr std::string_view kWheelFront = "WheelFront";
    static constexpr std::string_view kWheelBack = "WheelBack";
    static constexpr std::string_view kBrakeLight = "BrakeLight";

    static const std::array<BikeData, 3>& All();
    static const BikeData* Find(std::string_view name);
    // Builds the bike under `parent` (a root object when null), inactive.
    static GameObject& Build(const BikeData& bike, GameObject* parent = nullptr);
};

}  // namespace lurno
