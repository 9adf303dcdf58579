// The vehicle camera of a map, built in code, and the spawner that puts the player's car under
// it.
//
//   "VexoCamera"        Vexo_Camera
//     "Pivot"           shake offsets act here
//       "Camera"        the main camera (tag "MainCamera"), far plane for a 2 km map, with the
//                       AudioListener
//   "FixedCamera"       Vexo_FixedCamera, the roadside view
//   "CinematicCamera"   Vexo_CinematicCamera with its "Pivot"
//
//   "CarSpawn"          CarSpawn, its Cars the car templates in the garage order, kept under
//                       the inactive "CarSpawnTemplates"
#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace lurno {

class GameObject;
class Scene;

class VehicleCameraRig {
public:
    static constexpr std::string_view kTemplates = "CarSpawnTemplates";
    static constexpr std::string_view kSpawner = "CarSpawn";
    static constexpr float kFarPlane = 2000.0f;  // m

    // The one car list of both garages and every map; "Garage1SelectedCar" and
    // "Garage2SelectedCar" index it.
    static constexpr std::array<std::string_view, 15> kGarageOrder{
        "Sahin_withDoor",     "Passat_withDoor",  "Land-Cruiser-200_withDoor", "Scirocco_withDoor",
        "M3-E46_withDoor",    "Skyline_withDoor", "Camaro_withDoor",           "Aventador_withDoor",
        "Megane-RS_withDoor", "S600_withDoor",    "Mustang-GT_withDoor",       "Veyron_withDoor",
        "Chiron_withDoor",    "i8_withDoor",      "GranTurismo_withDoor"};

    // The camera rig ("VexoCamera") and the fixed and cinematic rigs; returns the camera rig.
    static GameObject& Add(Scene& scene);
    // Every car template in the garage order and the spawner at `position`, turned by
    // `yawDegrees`; the spawned car comes with its driver seated. A car missing from the
    // catalogue logs and its slot stays empty. Returns the spawner.
    static GameObject& AddCarSpawn(Scene& scene, glm::vec3 position, float yawDegrees);
};

}  // namespace lurno
