#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "ContentFixture.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/cars/TestGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/car/CarController.h"
#include "game/car/VehicleSettings.h"

namespace lurno {
namespace {

class TestGroundTest : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        world = std::make_unique<PhysicsWorld>(*runtime);
    }
    void TearDown() override {
        world.reset();
        ContentTest::TearDown();
    }
    std::unique_ptr<PhysicsWorld> world;
};

// A wheel's ray must find the ground wherever the straight takes the car, kilometres out.
TEST_F(TestGroundTest, RaysFindTheTopEverywhere) {
    const PhysicMaterialRef asphalt = GroundFrictionTable::Material("DryAsphalt");
    GameObject& ground = TestGround::Build(400.0f, 30000.0f, asphalt);
    EXPECT_EQ(ground.GetComponent<MeshCollider>()->sharedMaterial, asphalt);
    runtime->Step(0.02f);

    const glm::vec3 points[] = {{0.0f, 0.0f, 0.0f},        {0.3f, 0.0f, -13500.0f},
                                {-199.0f, 0.0f, 14999.0f}, {100.0f, 0.0f, 200.0f},
                                {150.5f, 0.0f, -7000.25f}, {-0.68f, 0.0f, 12998.78f}};
    for (const glm::vec3& at : points) {
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast(at + glm::vec3(0.0f, 0.4f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 0.5f))
            << at.x << ", " << at.z;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-4f);
        EXPECT_EQ(hit.collider, ground.GetComponent<MeshCollider>());
    }
    // Past the requested size (rounded up to whole tiles) there is nothing.
    RaycastHit beyond;
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.4f, 15101.0f}, {0.0f, -1.0f, 0.0f}, beyond, 1.0f));
}

// The vehicle benchmark's scene: a row of family cars flat out down the straight, their wheels
// crossing the tiles' seams and diagonals, one car's left wheels on the seam between two rows of
// tiles. Every suspension ray, cast with the other wheels of its car, meets exactly what the
// physics library's own world ray meets.
TEST_F(TestGroundTest, BatchedWheelRaysMeetWhatTheWorldsRayMeets) {
    constexpr float kStep = 0.02f;
    constexpr int kCars = 8;
    constexpr float kSpacing = 5.0f;
    Time::SetFixedDeltaTime(kStep);
    GroundFrictionTable::Register();
    VehicleSettings::Shared()->controllerType = ControlScheme::Custom;
    TestGround::Build(kSpacing * kCars + 100.0f, 20000.0f,
                      GroundFrictionTable::Material(GroundFrictionTable::kDefaultGround));
    world->SetWheelRayCheck(true);
    GameObject* original = CarTemplates::Build("Passat_withDoor");
    ASSERT_NE(original, nullptr);
    std::vector<CarController*> cars;
    for (int i = 0; i < kCars; ++i) {
        GameObject& car = GameObject::Instantiate(*original);
        const float x = i == 0 ? 0.8f : (static_cast<float>(i) - 0.5f * kCars) * kSpacing;
        car.transform().SetPosition({x, 0.0f, -9000.0f});
        car.SetActive(true);
        cars.push_back(car.GetComponent<CarController>());
        ASSERT_NE(cars.back(), nullptr);
    }
    for (int step = 0; step < 50; ++step) {
        runtime->Step(kStep);
    }
    for (CarController* car : cars) {
        car->gasInput = 1.0f;
    }
    for (int step = 0; step < 750; ++step) {
        runtime->Step(kStep);
    }
    EXPECT_GT(cars[0]->speed, 100.0f) << "the cars drove over many tiles";
    EXPECT_GE(world->checkedWheelRays(), 4u * kCars * 700u);
    EXPECT_EQ(world->wheelRayMismatches(), 0u);
}

}  // namespace
}  // namespace lurno
