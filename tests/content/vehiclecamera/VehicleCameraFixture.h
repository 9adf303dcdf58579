// A map in miniature for the vehicle camera content: a fresh profile, physics, the flat test
// ground, the camera rigs and the car spawner with every catalogue car, stepped at 50 Hz.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/cars/TestGround.h"
#include "content/vehiclecamera/VehicleCameraRig.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/TempProfile.h"
#include "game/GameClassState.h"
#include "game/camera/CarCamera.h"
#include "game/camera/CarCameraConfig.h"
#include "game/car/CarController.h"
#include "game/flow/CarSpawn.h"

namespace lurno::test {

class VehicleCameraTest : public TempProfileTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kSpawnYaw = 40.0f;
    static constexpr glm::vec3 kSpawnAt{5.0f, 0.0f, 8.0f};

    void SetUp() override {
        TempProfileTest::SetUp();
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
        input = std::make_unique<InputSystem>(*runtime);
        world = std::make_unique<PhysicsWorld>(*runtime);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        world.reset();
        input.reset();
        runtime.reset();
        Input::Reset();
        Log::SetQuiet(false);
        TempProfileTest::TearDown();
    }

    // The map: ground, rigs, spawner, and whatever `more` adds; two frames so the spawner ran.
    void LoadMap(const std::function<void(Scene&)>& more = nullptr) {
        SceneManager::Register("VehicleCameraScene", [more](SceneBuilder& builder) {
            builder.Step([more](Scene& scene) {
                TestGround::Build(200.0f, 200.0f, nullptr);
                VehicleCameraRig::Add(scene);
                VehicleCameraRig::AddCarSpawn(scene, kSpawnAt, kSpawnYaw);
                if (more) {
                    more(scene);
                }
            });
        });
        ASSERT_TRUE(SceneManager::LoadScene("VehicleCameraScene"));
        Step(2);
        SitIn();
    }

    // What the avatar's entry leaves behind (this map has no avatar): the placed car running
    // and controllable, the rig on and set up for it.
    void SitIn() {
        GameObject* car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
        GameObject* rig = SceneManager::ActiveScene()->Find(CarCamera::kRigName, true);
        if (car == nullptr || rig == nullptr) {
            return;
        }
        rig->SetActive(true);
        auto* camera = rig->GetComponent<CarCamera>();
        if (auto* config = car->GetComponent<CarCameraConfig>()) {
            config->SetCameraSettings(*camera);
        }
        auto* controller = car->GetComponent<CarController>();
        controller->canControl = true;
        controller->StartEngine();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kStep);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> world;
};

}  // namespace lurno::test
