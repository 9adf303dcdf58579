// The vehicle camera of a map, built in code, and the spawner that puts the player's car under
// it.
//
//   "VexoCamera"        CarCamera
//     "Pivot"           shake offsets act here
//       "Camera"        the main camera (tag "MainCamera"), far plane for a 2 km map, with the
//                       AudioListener
//   "FixedCamera"       FixedCamera, the roadside view
//   "CinematicCamera"   CinematicCamera with its "Pivot"
//
//   "CarSpawn"          CarSpawn, its Cars the car templates in the garage order and its Bikes
//                       the three motorbikes, kept under the inactive "CarSpawnTemplates"
#pragma once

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
    // The behind view raised so that the car sits in the lower middle of the picture, clear of
    // the gauges and the controls, with the road ahead above it.
    static constexpr float kBehindViewLift = 1.2f;      // m
    static constexpr float kBehindViewPullBack = 1.8f;  // m

    // The camera rig ("VexoCamera") with all seven views switched on, and the fixed and
    // cinematic rigs; returns the camera rig.
    static GameObject& Add(Scene& scene);
    // Every car template in the garage order and the spawner at `position`, turned by
    // `yawDegrees`; the spawned car waits for the avatar to get in. A car missing from the
    // catalogue logs and its slot stays empty. Returns the spawner.
    static GameObject& AddCarSpawn(Scene& scene, glm::vec3 position, float yawDegrees);
};

}  // namespace lurno
