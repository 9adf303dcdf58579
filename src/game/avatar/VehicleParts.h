// The names of the parts a vehicle carries for the avatar who walks up to it, gets in and
// drives it: the body volume the avatar notices the vehicle by, the points he walks to, glides
// onto and sits at, the door, the point his eyes follow and the four goals his feet and hands
// hold while seated. The car templates make them under these names and the avatar finds them
// by name, so a car model needs nothing else to be drivable on foot.
#pragma once

#include <array>
#include <string_view>

namespace lurno {

struct VehicleParts {
    // The body volume: a trigger round the vehicle that the avatar stands in to be offered
    // the enter button, and the vehicle's path-finding obstacle. It is child 0 of kColliders.
    static constexpr std::string_view kBody = "Body";
    // The same volume under the name a body model takes once placed in a car.
    static constexpr std::string_view kBodyClone = "Body(Clone)";
    static constexpr std::string_view kColliders = "Colliders";

    // On the ground beside the driver's door, facing the car: where the avatar stands to get in
    // and where he steps out to.
    static constexpr std::string_view kTarget = "Target";
    // On the driver's seat: the avatar glides here when he slides in, and leaves from here.
    static constexpr std::string_view kSittingPlace = "SittingPlace";
    // The seated avatar's own position and rotation (his feet's pivot, the hips above it).
    static constexpr std::string_view kIKPosition = "IKPosition";
    static constexpr std::string_view kDoor = "Door";
    // Ahead of the driver at eye height; its local x follows the steering (-1 full left).
    static constexpr std::string_view kLookPos = "LookPos";
    // On the car's own pedals and steering wheel rim; each goal's rotation is the rotation its
    // foot or hand bone takes there.
    static constexpr std::string_view kLeftFootGoal = "LeftFootGoal";
    static constexpr std::string_view kRightFootGoal = "RightFootGoal";
    static constexpr std::string_view kLeftHandGoal = "LeftHandGoal";
    static constexpr std::string_view kRightHandGoal = "RightHandGoal";

    // The motorbike's counterparts.
    static constexpr std::string_view kBodyBike = "BodyBike";
    static constexpr std::string_view kTargetBike = "TargetBike";
    static constexpr std::string_view kSittingPlaceBike = "SittingPlaceBike";
    static constexpr std::string_view kIKPositionBike = "IKPositionBike";
    static constexpr std::string_view kRightHandle = "Righthandle";
    static constexpr std::string_view kLeftHandle = "Lefthandle";
    static constexpr std::string_view kRightFoot = "Rightfoot";
    static constexpr std::string_view kLeftFoot = "Leftfoot";
    static constexpr std::string_view kHiter = "Hiter";
    static constexpr std::string_view kCrashSound = "CrashSound";

    // Every name a vehicle's part list collects, car and motorbike (kColliders is only the
    // holder of the body volume).
    static constexpr std::array<std::string_view, 21> kAll{
        kBody,          kBodyClone,  kTarget,       kSittingPlace,     kIKPosition,
        kDoor,          kLookPos,    kLeftFootGoal, kRightFootGoal,    kLeftHandGoal,
        kRightHandGoal, kBodyBike,   kTargetBike,   kSittingPlaceBike, kIKPositionBike,
        kRightHandle,   kLeftHandle, kRightFoot,    kLeftFoot,         kHiter,
        kCrashSound};
};

}  // namespace lurno
