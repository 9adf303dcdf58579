// The map's vehicle camera rigs and car spawner as content builds them, with the real car
// templates.
#include "VehicleCameraFixture.h"

#include <glm/geometric.hpp>

#include "content/cars/CarTemplates.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/store/PrefsStore.h"
#include "game/camera/CarCamera.h"
#include "game/camera/CarCameraConfig.h"
#include "game/camera/CinematicCamera.h"
#include "game/camera/FixedCamera.h"
#include "game/car/CarController.h"
#include "game/flow/CarSpawn.h"

namespace lurno::test {
namespace {

// LoadMap registers and loads the scene, steps it twice at 0.02 s and sits in the spawned car; the
// tests then read the result through SceneManager lookups. The cases check how the rig objects are
// wired together, the spawner's car list against CarTemplates::GarageOrder, and where the followed
// car ends up in the picture. Preferences that decide the car have to be written before LoadMap,
// because the spawner places it during those two steps.
TEST_F(VehicleCameraTest, TheRigHoldsTheMainCameraBelowItsPivotBesideTheOtherViewsRigs) {
    LoadMap();
    GameObject* rig = SceneManager::Find(CarCamera::kRigName);
    ASSERT_NE(rig, nullptr);
    auto* camera = rig->GetComponent<CarCamera>();
    ASSERT_NE(camera, nullptr);
    GameObject* view = rig->FindPath("Pivot/Camera");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(camera->pivot.Get(), rig->FindChild("Pivot"));
    EXPECT_EQ(camera->cam.Get(), view->GetComponent<Camera>());
    EXPECT_EQ(Camera::main(), camera->cam.Get());
    EXPECT_GE(camera->cam->farClipPlane, 1500.0f) << "sees across the map";
    EXPECT_NE(view->GetComponent<AudioListener>(), nullptr);

    GameObject* fixed = SceneManager::Find(CarCamera::kFixedRig);
    GameObject* cinematic = SceneManager::Find(CarCamera::kCinematicRig);
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(cinematic, nullptr);
    EXPECT_EQ(camera->fixedCameraRig.Get(), fixed->GetComponent<FixedCamera>());
    EXPECT_EQ(camera->cinematicCameraRig.Get(), cinematic->GetComponent<CinematicCamera>());
    EXPECT_NE(cinematic->FindChild("Pivot"), nullptr);
}

TEST_F(VehicleCameraTest, TheSpawnerHoldsEveryCarInTheGarageOrder) {
    LoadMap();
    auto* spawn = SceneManager::Find(VehicleCameraRig::kSpawner)->GetComponent<CarSpawn>();
    // The sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(spawn->Cars.size(), CarTemplates::GarageOrder().size());
    for (size_t i = 0; i < spawn->Cars.size(); ++i) {
        ASSERT_TRUE(spawn->Cars[i]) << CarTemplates::GarageOrder()[i];
        EXPECT_EQ(spawn->Cars[i]->name(), CarTemplates::GarageOrder()[i]);
        EXPECT_FALSE(spawn->Cars[i]->activeInHierarchy()) << "templates stay out of the map";
        EXPECT_NE(spawn->Cars[i]->GetComponent<CarCameraConfig>(), nullptr);
    }
    EXPECT_FALSE(Log::Contains("CarSpawn:"));
}

TEST_F(VehicleCameraTest, TheChosenCarOnceSatInRunsAndIsFollowedFromBehind) {
    // With garage 2 in use, the value 9 under Garage2SelectedCar picks GarageOrder()[9], which the
    // clone's name confirms below.
    PrefsStore::SetInt("UsingGarage", 2);
    PrefsStore::SetInt("Garage2SelectedCar", 9);
    LoadMap();
    GameObject* car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), std::string(CarTemplates::GarageOrder()[9]) + "(Clone)");
    auto* controller = car->GetComponent<CarController>();
    auto* camera = SceneManager::Find(CarCamera::kRigName)->GetComponent<CarCamera>();
    EXPECT_EQ(camera->playerCar.Get(), car);
    // 2.0 s become 100 frames of 0.02 s, time for the camera to take its place behind the car.
    StepSeconds(2.0f);
    EXPECT_TRUE(controller->canControl);
    EXPECT_TRUE(controller->engineRunning);

    const Transform& at = car->transform();
    // Projecting this offset on the car's forward axis makes the check independent of the spawn
    // yaw of 40 degrees: below -5 means more than 5 units behind.
    const glm::vec3 fromCar = camera->cam->transform().position() - at.position();
    EXPECT_LT(glm::dot(fromCar, at.forward()), -5.0f) << "behind the car";
    EXPECT_GT(fromCar.y, 1.0f) << "above the roof line";
    const glm::vec3 onScreen = camera->cam->WorldToScreenPoint(at.position(), 1280, 720);
    EXPECT_GT(onScreen.z, 0.0f);
    EXPECT_NEAR(onScreen.x, 640.0f, 160.0f) << "the car sits in the middle of the picture";
    // Low, with the road ahead above it, but whole.
    EXPECT_GT(onScreen.y, 720.0f * 0.12f);
    // Screen y grows upwards, so the allowed band is 86.4 to 288 of 720 pixels.
    EXPECT_LT(onScreen.y, 720.0f * 0.4f);
}

}  // namespace
}  // namespace lurno::test
