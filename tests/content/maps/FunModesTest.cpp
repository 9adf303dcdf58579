// The fun modes in the real maps, as the garage leaves them switched: in surf mode every map's
// water is out and a car driven into it floats on it, steers and keeps moving; without surf
// mode there is no water and no wheel ever reports any. In portal mode the red portal opens
// first, then the blue, then they move in turn; taps on the car or a portal place nothing; the
// car driven into red comes out of blue at its speed plus 5 along blue's normal and the quest
// counter rises; and no motorbike stands by the car.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "content/maps/MapModes.h"
#include "content/maps/MapWater.h"
#include "content/vehiclecamera/VehicleCameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/car/CarController.h"
#include "game/car/CarWheel.h"
#include "game/car/WaterDriving.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/SceneCanvas.h"
#include "game/flow/TextNote.h"
#include "game/modes/ModeManager.h"
#include "game/modes/PortalSystem.h"
#include "game/profile/ProfileKeys.h"
#include "support/SeatedPlayer.h"

namespace lurno::test {
namespace {

class FunModesTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
        physics = std::make_unique<PhysicsWorld>(*runtime);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        physics.reset();
        input.reset();
        Input::Reset();
        FlowTest::TearDown();
    }

    // The map with the modes as the garage left them, the player seated in his car.
    void Enter(const std::string& map, bool surf, bool portal) {
        ModeManager::surfMode = surf;
        ModeManager::portalMode = portal;
        Load(map);
        StepSeconds(2.0f);
        ASSERT_TRUE(SeatPlayerInCar());
        StepSeconds(0.5f);
        GameObject* seated = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
        ASSERT_NE(seated, nullptr);
        car = seated->GetComponent<CarController>();
    }

    static GameObject* Water() { return SceneManager::ActiveScene()->Find(MapWater::kName, true); }

    // Puts the car on the shore a few metres out of the water, on the side of the road it
    // started on, facing the middle.
    void ToTheShore(const GameObject& water) {
        const glm::vec3 middle = water.transform().position();
        const auto* mesh = water.GetComponent<Collider>();
        ASSERT_NE(mesh, nullptr);
        const float radius = mesh->bounds().extents.x;
        GameObject* spawner = SceneManager::ActiveScene()->Find(VehicleCameraRig::kSpawner);
        ASSERT_NE(spawner, nullptr);
        glm::vec3 out = spawner->transform().position() - middle;
        out.y = 0.0f;
        out = glm::normalize(out);
        // The water's own edge is under the shore; walk in from it until the land dips under.
        glm::vec3 at = middle;
        for (float r = radius; r > 0.0f; r -= 1.0f) {
            RaycastHit hit;
            if (Physics::Raycast(middle + out * r + glm::vec3(0, 50, 0), {0, -1, 0}, hit, 100.0f,
                                 Physics::kAllLayers, QueryTriggerInteraction::Ignore,
                                 car->rigidbody()) &&
                hit.collider->gameObject().name() == MapWater::kName) {
                at = middle + out * (r + 8.0f);
                break;
            }
        }
        RaycastHit ground;
        ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0, 50, 0), {0, -1, 0}, ground, 100.0f,
                                     Physics::kAllLayers, QueryTriggerInteraction::Ignore,
                                     car->rigidbody()));
        ASSERT_NE(ground.collider->gameObject().name(), MapWater::kName);
        car->rigidbody()->MovePosition(ground.point + glm::vec3(0.0f, 0.3f, 0.0f));
        car->rigidbody()->MoveRotation(
            Transform::Euler({0.0f, glm::degrees(std::atan2(-out.x, -out.z)), 0.0f}));
        car->rigidbody()->SetVelocity(glm::vec3(0.0f));
        car->rigidbody()->SetAngularVelocity(glm::vec3(0.0f));
        StepSeconds(1.0f);
    }

    // The driving panel writes the car's pedals every frame; a script drives through the axes a
    // keyboard would move.
    static void Drive(float gas, float steer = 0.0f) {
        Input::SetAxis("Vertical", gas);
        Input::SetAxis("Horizontal", steer);
    }

    bool AnyWheelInWater() const {
        for (const Handle<CarWheel>& wheel : car->allWheels()) {
            if (wheel && wheel->isWheelInWater) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> physics;
    CarController* car = nullptr;
};

class SurfTest : public FunModesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SurfTest, TheCarFloatsSteersAndKeepsMovingOnTheWater) {
    Enter(GetParam(), true, false);
    GameObject* water = Water();
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(water->activeInHierarchy());
    EXPECT_EQ(TextNote::textNote->text, "Let's Surf!");
    ToTheShore(*water);
    const float level = water->transform().position().y;

    Drive(0.6f);
    ASSERT_TRUE(StepUntil([] { return WaterDriving::isCarInWater; }, 15.0f))
        << "the car never floated";
    EXPECT_FLOAT_EQ(car->steerHelperLinearVelStrength, WaterDriving::kWaterLinearHelper);
    // Out towards the middle, then steering left: the body rides over the water all along,
    // the car turns and it keeps its way.
    StepSeconds(2.0f);
    EXPECT_TRUE(WaterDriving::isCarInWater);
    const float headingBefore = car->transform().eulerAngles().y;
    Drive(0.6f, -0.6f);
    float lowest = 1e9f;
    float slowest = 1e9f;
    for (int i = 0; i < 90; ++i) {
        Step();
        lowest = std::min(lowest, car->rigidbody()->worldCenterOfMass().y - level);
        slowest = std::min(slowest, car->speed);
    }
    EXPECT_TRUE(WaterDriving::isCarInWater);
    EXPECT_GT(lowest, 0.2f) << "the body sank into the water";
    EXPECT_GT(slowest, 5.0f) << "the car lost its way on the water";
    const float turned =
        std::abs(std::remainder(car->transform().eulerAngles().y - headingBefore, 360.0f));
    EXPECT_GT(turned, 20.0f) << "the car did not steer on the water";
}

TEST_P(SurfTest, WithoutSurfModeThereIsNoWater) {
    Enter(GetParam(), false, false);
    GameObject* water = Water();
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(water->activeInHierarchy());
    EXPECT_EQ(TextNote::textNote->text, "Have Fun!");
    // Across the basin where the water would be: no wheel ever finds any.
    ToTheShore(*water);
    Drive(0.6f);
    bool reported = false;
    for (int i = 0; i < 400; ++i) {
        Step();
        reported = reported || AnyWheelInWater() || WaterDriving::isCarInWater;
    }
    EXPECT_FALSE(reported);
    EXPECT_GT(car->speed, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Maps, SurfTest,
                         ::testing::Values("City", "Desert", "Desert2", "Forest",
                                           "SnowyMountains"));

// A tap on the 3D view at a world point, as a finger would make it.
class PortalTest : public FunModesTest {
protected:
    PortalSystem& Portals() {
        GameObject* canvas = SceneManager::ActiveScene()->Find(SceneCanvas::kName);
        return *canvas->GetComponent<PortalSystem>();
    }
    void TapAt(const glm::vec3& world) {
        const glm::vec2 size = UiScreen::Size();
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 screen =
            camera->WorldToScreenPoint(world, static_cast<int>(size.x), static_cast<int>(size.y));
        ASSERT_GT(screen.z, 0.0f);
        Input::TouchDown(1, {screen.x, screen.y});
        Step();
        Input::TouchUp(1, {screen.x, screen.y});
        Step();
    }
    glm::vec3 Ahead(float metres) const {
        return car->transform().position() + car->transform().forward() * metres;
    }
};

TEST_F(PortalTest, TapsOpenRedThenBlueThenMoveThemInTurnAndSkipTheCarAndThePortals) {
    Enter("City", false, true);
    EXPECT_EQ(TextNote::textNote->text, "Click on objects to open portal.");
    PortalSystem& portals = Portals();
    ASSERT_TRUE(portals.isActiveAndEnabled());
    GameObject& red = *portals.portalRed;
    GameObject& blue = *portals.portalBlue;
    EXPECT_FALSE(red.activeSelf());
    EXPECT_FALSE(blue.activeSelf());
    // No motorbike by the car in portal mode.
    GameObject* spawner = SceneManager::ActiveScene()->Find(VehicleCameraRig::kSpawner);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->GetComponent<CarSpawn>()->spawnedBike(), nullptr);

    // The car itself first: nothing opens.
    TapAt(car->rigidbody()->worldCenterOfMass());
    EXPECT_EQ(portals.creatingPortalCount, 0);
    EXPECT_FALSE(red.activeSelf());

    TapAt(Ahead(25.0f));
    EXPECT_EQ(portals.creatingPortalCount, 1);
    EXPECT_TRUE(red.activeSelf());
    EXPECT_FALSE(blue.activeSelf());
    EXPECT_NEAR(glm::distance(red.transform().position(), Ahead(25.0f)), 0.0f, 3.0f);
    // On the road: its face looks up, 0.15 m off the surface.
    EXPECT_GT(red.transform().up().y, 0.99f);

    // The red portal: nothing moves, the turn stays blue's.
    const glm::vec3 redAt = red.transform().position();
    TapAt(redAt);
    EXPECT_EQ(portals.creatingPortalCount, 1);
    EXPECT_FALSE(blue.activeSelf());

    TapAt(Ahead(60.0f));
    EXPECT_EQ(portals.creatingPortalCount, 2);
    EXPECT_TRUE(blue.activeSelf());
    EXPECT_NEAR(glm::distance(blue.transform().position(), Ahead(60.0f)), 0.0f, 4.0f);

    // Red, then blue again.
    TapAt(Ahead(35.0f));
    EXPECT_EQ(portals.creatingPortalCount, 3);
    EXPECT_GT(glm::distance(red.transform().position(), redAt), 5.0f);
    const glm::vec3 blueAt = blue.transform().position();
    TapAt(Ahead(70.0f));
    EXPECT_EQ(portals.creatingPortalCount, 4);
    EXPECT_GT(glm::distance(blue.transform().position(), blueAt), 5.0f);
}

TEST_F(PortalTest, DrivingIntoRedThrowsTheCarOutOfBlueFasterAndCountsTheQuest) {
    Enter("City", false, true);
    PortalSystem& portals = Portals();
    GameObject& red = *portals.portalRed;
    GameObject& blue = *portals.portalBlue;
    TapAt(Ahead(30.0f));
    TapAt(Ahead(90.0f));
    ASSERT_TRUE(red.activeSelf());
    ASSERT_TRUE(blue.activeSelf());
    const int32_t before = PrefsStore::GetInt(ProfileKeys::kQuestUsePortalCount);

    Drive(1.0f);
    float speedAtEntry = -1.0f;
    for (int i = 0; i < 600 && speedAtEntry < 0.0f; ++i) {
        const float speed = glm::length(car->rigidbody()->velocity());
        Step();
        if (PrefsStore::GetInt(ProfileKeys::kQuestUsePortalCount) > before) {
            speedAtEntry = speed;
        }
    }
    ASSERT_GT(speedAtEntry, 5.0f) << "the car never went through the red portal";
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kQuestUsePortalCount), before + 1);
    // The next physics step puts it out of blue.
    StepSeconds(0.05f);
    const glm::vec3 exit = blue.transform().TransformPoint(PortalSystem::kExitPoint);
    EXPECT_LT(glm::distance(car->rigidbody()->worldCenterOfMass(), exit), 2.0f);
    const glm::vec3 velocity = car->rigidbody()->velocity();
    const glm::vec3 normal = portals.NormalOf(blue);
    // Out along blue's normal (up from the road), at the speed it drove in plus 5, less what
    // gravity and the last frame's gas changed since.
    EXPECT_GT(glm::dot(glm::normalize(velocity), normal), 0.98f);
    EXPECT_NEAR(glm::length(velocity), speedAtEntry + PortalSystem::kExitPush, 1.0f);
    EXPECT_GT(glm::dot(car->transform().forward(), normal), 0.98f);
}

TEST_F(PortalTest, WithOnlyOnePortalOpenDrivingIntoItDoesNothing) {
    Enter("City", false, true);
    PortalSystem& portals = Portals();
    TapAt(Ahead(30.0f));
    ASSERT_TRUE(portals.portalRed->activeSelf());
    Drive(1.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kQuestUsePortalCount), 0);
    EXPECT_LT(car->transform().position().y, 1.0f);
}

}  // namespace
}  // namespace lurno::test
