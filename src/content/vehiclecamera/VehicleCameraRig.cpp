/*
 * Builds in code the object trees for a map's vehicle camera and its car spawner, and returns the
 * top object of each. The first function makes the camera rig with its pivot and main camera and,
 * as separate scene objects beside it, the roadside and cinematic rigs. The second fills a
 * spawner's lists with templates that share one inactive holder. Neither keeps any state or needs
 * the other to have run first.
 */
#include "content/vehiclecamera/VehicleCameraRig.h"

#include "content/bikes/BikeTemplates.h"
#include "content/cars/CarTemplates.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/avatar/DetectBody.h"
#include "game/camera/CarCamera.h"
#include "game/camera/CarCameraConfig.h"
#include "game/camera/CinematicCamera.h"
#include "game/camera/FixedCamera.h"
#include "game/camera/HoodCamera.h"
#include "game/flow/CarSpawn.h"

namespace lurno {

GameObject& VehicleCameraRig::Add(Scene& scene) {
    GameObject& rig = scene.CreateObject(CarCamera::kRigName);
    GameObject& pivot = rig.CreateChild(CarCamera::kPivotName);
    GameObject& view = pivot.CreateChild("Camera");
    view.SetTag(Camera::kMainTag);
    view.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, CarCamera::cameraZPos));
    Camera& camera = view.AddComponent<Camera>();
    camera.farClipPlane = kFarPlane;
    camera.nearClipPlane = 0.1f;
    view.AddComponent<AudioListener>();
    CarCamera& vehicleCamera = rig.AddComponent<CarCamera>();
    vehicleCamera.cam = camera;
    vehicleCamera.pivot = pivot;
    vehicleCamera.TPSLift = kBehindViewLift;
    vehicleCamera.TPSPullBack = kBehindViewPullBack;
    // A map offers all seven views.
    vehicleCamera.useCinematicCameraMode = true;
    vehicleCamera.useTopCameraMode = true;
    vehicleCamera.useOrbitCameraMode = true;

    scene.CreateObject(CarCamera::kFixedRig).AddComponent<FixedCamera>();
    GameObject& cinematic = scene.CreateObject(CarCamera::kCinematicRig);
    // This pivot has the same name as the one in the camera rig, so a search by name must start at
    // the right rig.
    cinematic.AddComponent<CinematicCamera>().pivot = cinematic.CreateChild(CarCamera::kPivotName);
    return rig;
}

GameObject& VehicleCameraRig::AddCarSpawn(Scene& scene, glm::vec3 position, float yawDegrees) {
    GameObject& holder = scene.CreateObject(std::string(kTemplates));
    // Switched off before any template is built under it, so no template is ever active in the
    // scene.
    holder.SetActive(false);
    GameObject& spawner = scene.CreateObject(std::string(kSpawner));
    spawner.transform().SetPosition(position);
    spawner.transform().SetEulerAngles(glm::vec3(0.0f, yawDegrees, 0.0f));
    CarSpawn& spawn = spawner.AddComponent<CarSpawn>();
    const auto names = CarTemplates::GarageOrder();
    for (GameObject* car : CarTemplates::Build(names, &holder)) {
        // Added before the null test, so that Cars keeps the indices of the garage order: if the
        // third car is missing, the fourth still stands at index 3.
        spawn.Cars.emplace_back(car);
        if (car == nullptr) {
            continue;
        }
        car->AddComponent<CarCameraConfig>();
        // A template may lack the mount or already carry the component. Testing for both keeps it
        // from getting a second one.
        if (GameObject* hood = car->FindDeepChild(CarCamera::kHoodMount);
            hood != nullptr && hood->GetComponent<HoodCamera>() == nullptr) {
            hood->AddComponent<HoodCamera>();
        }
        // The avatar gets in through the body volume, which also picks up the stars.
        if (GameObject* volume = car->FindDeepChild(DetectBody::kCarBody);
            volume != nullptr && volume->GetComponent<DetectBody>() == nullptr) {
            volume->AddComponent<DetectBody>();
        }
    }
    for (const BikeData& bike : BikeTemplates::All()) {
        spawn.Bikes.emplace_back(BikeTemplates::Build(bike, &holder));
    }
    return spawner;
}

}  // namespace lurno
