#include "content/vehiclecamera/VehicleCameraRig.h"

#include "content/cars/CarTemplates.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/flow/CarSpawn.h"
#include "game/vehicle/Vexo_Camera.h"
#include "game/vehicle/Vexo_CameraConfig.h"
#include "game/vehicle/Vexo_CinematicCamera.h"
#include "game/vehicle/Vexo_FixedCamera.h"
#include "game/vehicle/Vexo_HoodCamera.h"

namespace lurno {

GameObject& VehicleCameraRig::Add(Scene& scene) {
    GameObject& rig = scene.CreateObject(Vexo_Camera::kRigName);
    GameObject& pivot = rig.CreateChild("Pivot");
    GameObject& view = pivot.CreateChild("Camera");
    view.SetTag("MainCamera");
    view.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, Vexo_Camera::cameraZPos));
    Camera& camera = view.AddComponent<Camera>();
    camera.farClipPlane = kFarPlane;
    camera.nearClipPlane = 0.1f;
    view.AddComponent<AudioListener>();
    Vexo_Camera& vehicleCamera = rig.AddComponent<Vexo_Camera>();
    vehicleCamera.cam = camera;
    vehicleCamera.pivot = pivot;

    scene.CreateObject(Vexo_Camera::kFixedRig).AddComponent<Vexo_FixedCamera>();
    GameObject& cinematic = scene.CreateObject(Vexo_Camera::kCinematicRig);
    cinematic.AddComponent<Vexo_CinematicCamera>().pivot = cinematic.CreateChild("Pivot");
    return rig;
}

GameObject& VehicleCameraRig::AddCarSpawn(Scene& scene, glm::vec3 position, float yawDegrees) {
    GameObject& holder = scene.CreateObject(std::string(kTemplates));
    holder.SetActive(false);
    GameObject& spawner = scene.CreateObject(std::string(kSpawner));
    spawner.transform().SetPosition(position);
    spawner.transform().SetEulerAngles(glm::vec3(0.0f, yawDegrees, 0.0f));
    CarSpawn& spawn = spawner.AddComponent<CarSpawn>();
    spawn.seatPlayer = true;
    for (std::string_view name : CarTemplates::GarageOrder()) {
        GameObject* car = CarTemplates::Build(name, &holder);
        spawn.Cars.emplace_back(car);
        if (car == nullptr) {
            continue;
        }
        car->AddComponent<Vexo_CameraConfig>();
        if (GameObject* hood = car->FindDeepChild(Vexo_Camera::kHoodMount);
            hood != nullptr && hood->GetComponent<Vexo_HoodCamera>() == nullptr) {
            hood->AddComponent<Vexo_HoodCamera>();
        }
    }
    return spawner;
}

}  // namespace lurno
