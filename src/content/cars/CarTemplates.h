// Builds the catalogue cars as templates: inactive object trees that the garages and maps clone
// with GameObject::Instantiate. Each car is named after its catalogue name and holds
//
//   "Body(Clone)"      the deformable body shell in the car's paint with tinted glass windows;
//                      its children: "Door" (hinged at its front edge, or on a gull-wing car
//                      in a "Door Hinge" frame along the roof's edge: a positive turn about its
//                      y opens it either way), "HeadLights", "TailLights" (glowing),
//                      "Bumpers", "Grille", "Mirrors", "Exhaust", "Plates", and "CabinLining",
//                      the dark room inside the glass; its far levels of detail and its shadow
//                      caster
//   "COM"              the centre of mass
//   "Wheel Models"     "Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR": the tyre, with its "Rim"
//   "Wheel Colliders"  one WheelCollider per wheel model, named like it, at its position (the
//                      water and stunt code find them as "Wheel Colliders/Wheel_FL" ...)
//   "HoodCamera"       an empty mount above the bonnet, looking forward
//   "WheelCamera"      an empty mount low outside the front left wheel, looking forward
//
// The root carries the Rigidbody, the engine sound (EngineSound, with the car's own
// synthesised engine clips on the controller) and the car controller, wired to the wheels and
// the COM; the body's convex hull is the car's collider. The root's origin is on the ground,
// under the middle of the wheelbase; +z is forward. The numbers come from CarCatalogue, the
// looks from CarLooks. The body keeps the name a body model has once placed in a car, which is
// the name the missions and the avatar look for.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "content/cars/CarData.h"

namespace lurno {

class GameObject;

class CarTemplates {
public:
    static constexpr std::string_view kBody = "Body(Clone)";
    static constexpr std::string_view kDoor = "Door";
    // The frame a gull-wing door hangs in, on the roof's edge.
    static constexpr std::string_view kDoorHinge = "Door Hinge";
    static constexpr std::string_view kCentreOfMass = "COM";
    static constexpr std::string_view kWheelModels = "Wheel Models";
    static constexpr std::string_view kWheelColliders = "Wheel Colliders";
    static constexpr std::string_view kRim = "Rim";
    static constexpr std::string_view kCabinLining = "CabinLining";
    // The far levels of detail (a LodGroup on the root switches them): the body with its parts
    // under "Body(Clone)", each wheel with its rim under the wheel; and the shadow casters of
    // the body and of the door.
    static constexpr std::string_view kBodyMiddle = "Body LOD1";
    static constexpr std::string_view kBodyFar = "Body LOD2";
    static constexpr std::string_view kBodyShadow = "Body Shadow";  // without the door
    static constexpr std::string_view kDoorShadow = "Door Shadow";  // under "Door"
    static constexpr std::string_view kWheelMiddle = "Wheel LOD1";
    static constexpr std::string_view kWheelFar = "Wheel LOD2";
    // The parts on the body, in CarBodyParts order.
    static constexpr std::array<std::string_view, 7> kBodyParts{
        "HeadLights", "TailLights", "Bumpers", "Grille", "Mirrors", "Exhaust", "Plates"};
    // Front left, front right, rear left, rear right.
    static constexpr std::array<std::string_view, 4> kWheels{"Wheel_FL", "Wheel_FR", "Wheel_BL",
                                                             "Wheel_BR"};

    // The car's template, inactive, under `parent` (a root of the active scene when null).
    static GameObject& Build(const CarData& car, GameObject* parent = nullptr);
    // By catalogue name; nullptr, after a log line naming the car, when there is no such car.
    static GameObject* Build(std::string_view name, GameObject* parent = nullptr);
    // The cars named, in that order, under `parent`: one entry per name, nullptr (logged) for a
    // name the catalogue lacks. Quicker than one by one: their far levels are thinned together.
    static std::vector<GameObject*> Build(std::span<const std::string_view> names,
                                          GameObject* parent = nullptr);
    // Every catalogue car, in catalogue order, under `parent`.
    static void BuildAll(GameObject& parent);
    // The one car list of both garages and every map's spawner: garage 1's eight cars, then
    // garage 2's seven. The garages' selected-car indexes count in this list.
    static std::array<std::string_view, 15> GarageOrder();
};

}  // namespace lurno
