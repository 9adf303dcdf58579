// The driver's place in a catalogue car: a cabin seen through the windows (a lined tub, two
// seats, the dashboard with its instrument hood, the steering wheel on its column and three
// pedals) and the points the avatar binds (VehicleParts): the door target on the ground, the
// seat point and anchor, the look point, the four limb goals on the pedals and the wheel rim,
// and the body volume that is both the avatar's enter trigger and the car's path-finding
// obstacle.
//
// Everything is placed from the car's dimensions (CarData), not from its body mesh, so the
// cabin follows any body drawn over the same numbers. The interior has no collider and no mass:
// the car drives exactly as it did without it.
//
// The driver sits on the left. His pose is laid out for the avatar's proportions: the hips
// (AvatarBones) sit kSeatedHipsHeight above the seat anchor, so a seated clip with its hips at
// that height puts them on the cushion, and the goals are inside the reach of his legs and arms
// from there with the spine leant back as the grip pose leans it.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "content/cars/CarData.h"
#include "content/characters/AvatarBones.h"

namespace lurno {

class GameObject;

// Key points of the driver's place, in the car root's space (origin on the ground under the
// middle of the wheelbase, +z forward, +x right), metres.
struct DriverLayout {
    glm::vec3 hips;          // the driver's hip point on the seat
    glm::vec3 wheelCentre;   // the steering wheel's hub
    float wheelTiltDegrees;  // the column's tilt: the rim's top leans this far forward
    float rimRadius;         // to the middle of the rim's tube
    glm::vec3 leftFoot;      // ankle of the left foot resting by the clutch
    glm::vec3 rightFoot;     // ankle of the right foot on the accelerator
    float floor;             // height of the cabin floor
    glm::vec3 target;        // the door target on the ground
};

class CarInterior {
public:
    // The hips above the seat anchor ("IKPosition") in the seated pose, m.
    static constexpr float kSeatedHipsHeight = AvatarBones::kSeatedHipsHeight;

    // Object names of the interior (the bound points are VehicleParts' names).
    static constexpr std::string_view kInterior = "Interior";
    static constexpr std::string_view kCabin = "Cabin";
    static constexpr std::string_view kDriverSeat = "DriverSeat";
    static constexpr std::string_view kPassengerSeat = "PassengerSeat";
    static constexpr std::string_view kDashboard = "Dashboard";
    static constexpr std::string_view kSteeringColumn = "Steering Column";
    // Turns with the steering (CarController::SteeringWheel); the hand goals stay on the
    // column, so the rim slides under the hands rather than twisting the arms.
    static constexpr std::string_view kSteeringWheel = "Steering Wheel";
    static constexpr std::string_view kPedals = "Pedals";

    static DriverLayout Layout(const CarData& car);

    // Adds the interior, the bound points and the body volume under the car's `root`; returns
    // the steering wheel, for the controller to turn.
    static GameObject& Build(GameObject& root, const CarData& car);
};

}  // namespace lurno
