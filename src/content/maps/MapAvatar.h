// The on-foot side of a map: the avatar "MainMale_Free" standing a few metres beside the spot
// where the player's car is placed, facing its driver's side; the on-foot camera rig
// "MultipurposeCameraRig" behind him; the walking controls ("HumanControllers": "Joystick",
// "Jump" and the enter/exit button "EnterExitFree") on the map's canvas; the driving
// interface's enter/exit button "EnterExitCar"; and the AICharacterControl that ties them to
// the driving interface and the car camera.
#pragma once

#include <glm/vec3.hpp>

namespace lurno {

class GameObject;
class Scene;

class MapAvatar {
public:
    // Metres from the car's spawn point to the avatar, to the car's left (its driver's side).
    static constexpr float kBesideCar = 5.0f;
    // Metres the avatar starts above the car's spawn height; he drops onto whatever ground
    // lies there.
    static constexpr float kDropIn = 0.6f;

    // `canvas` is the map's "Canvas", `drivingCanvas` the "VexoCanvas", `carCamera` the
    // "VexoCamera" rig; the car is placed at `carPosition`, turned by `carYawDegrees`.
    static GameObject& Add(Scene& scene, GameObject& canvas, GameObject& drivingCanvas,
                           GameObject& carCamera, glm::vec3 carPosition, float carYawDegrees);
};

}  // namespace lurno
