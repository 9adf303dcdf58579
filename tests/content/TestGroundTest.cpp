#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "ContentFixture.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/cars/TestGround.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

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

}  // namespace
}  // namespace lurno
