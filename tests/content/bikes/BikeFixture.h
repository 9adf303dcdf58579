// Shared fixture of the motorbike tests: a runtime and physics world at 50 Hz with the flat
// test ground, and the real bikes (BikeTemplates) placed on it, the rider's controls in touch
// mode; Rider() seats the real avatar, rag-doll and riding animation included.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "content/bikes/BikeTemplates.h"
#include "content/cars/TestGround.h"
#include "content/characters/Avatar.h"
#include "content/characters/AvatarControllers.h"
#include "engine/character/Ragdoll.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameClassState.h"
#include "game/avatar/DetectBody.h"
#include "game/avatar/VehicleParts.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/car/GroundMaterials.h"

namespace lurno::test {

class BikeTest : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        AvatarControllers::Register();
        runtime = std::make_unique<Runtime>();
        Time::SetFixedDeltaTime(kStep);
        world = std::make_unique<PhysicsWorld>(*runtime);
        SceneManager::Register("BikeTestScene", [](SceneBuilder&) {});
        ASSERT_TRUE(SceneManager::LoadScene("BikeTestScene"));
        runtime->Step(kStep);
        ground = &TestGround::Build(400.0f, 3000.0f,
                                    GroundMaterials::Shared()->frictions.front().groundMaterial);
    }
    void TearDown() override {
        runtime.reset();
        world.reset();
        Log::SetQuiet(false);
    }

    // The bike standing at `position`, facing +z, ridden by touch and settled on its wheels.
    BikeControl& Place(std::string_view name, glm::vec3 position = glm::vec3(0.0f)) {
        const BikeData* data = BikeTemplates::Find(name);
        EXPECT_NE(data, nullptr) << name;
        GameObject& bike = BikeTemplates::Build(*data);
        bike.SetTag(std::string(DetectBody::kPlayerBikeTag));
        bike.transform().SetPosition(position);
        bike.SetActive(true);
        auto& control = *bike.GetComponent<BikeControl>();
        control.controlMode = BikeControl::ControlMode::Touch;
        control.activeControl = true;
        Seconds(1.0f);
        return control;
    }

    // The avatar seated on `bike` as the on-foot avatar seats him: his rider animation bound to
    // the bike's parts and enabled, under the riding controller.
    BikeAnimation& Rider(BikeControl& bike) {
        GameObject& avatar =
            Avatar::Build(*SceneManager::ActiveScene(), "MainMale_Free",
                          bike.transform().position() + glm::vec3(-1, 0, 0), 90.0f);
        avatar.AddComponent<Ragdoll>().Build();
        auto& rider = avatar.AddComponent<BikeAnimation>();
        rider.myBike = Handle<GameObject>(bike.gameObject());
        rider.player = Handle<GameObject>(avatar);
        GameObject& root = bike.gameObject();
        rider.eventPoint = Handle<GameObject>(root.FindDeepChild(VehicleParts::kHiter));
        rider.rightHand = Handle<GameObject>(root.FindDeepChild(VehicleParts::kRightHandle));
        rider.leftHand = Handle<GameObject>(root.FindDeepChild(VehicleParts::kLeftHandle));
        rider.rightFoot = Handle<GameObject>(root.FindDeepChild(VehicleParts::kRightFoot));
        rider.leftFoot = Handle<GameObject>(root.FindDeepChild(VehicleParts::kLeftFoot));
        if (auto* walker = avatar.GetComponent<CharacterController>()) {
            walker->SetEnabled(false);
        }
        Steps(1);
        return rider;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Step(kStep);
        }
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    static float Roll(const BikeControl& bike) {
        float roll = std::fmod(bike.transform().eulerAngles().z, 360.0f);
        roll = roll < 0.0f ? roll + 360.0f : roll;
        return roll > 180.0f ? roll - 360.0f : roll;
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> world;
    GameObject* ground = nullptr;
};

}  // namespace lurno::test
