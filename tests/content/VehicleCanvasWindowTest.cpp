// The driving HUD drawn in a real window over a lit stage with a car: the pictures are saved
// (to $LURNO_SHOTS_DIR when set, for people to look at) and checked for the parts a player
// must see. Run under run-in-xvfb.sh.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/SceneKit.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/vehicleui/VehicleCanvas.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WindowFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/GameClassState.h"
#include "game/car/CarController.h"
#include "game/controls/DrivingControls.h"

namespace lurno {
namespace {

// Runs a real car under the driving HUD in a window and judges the result by sampled pixels of
// captured frames and by the state of the scene's objects. SetUp adds input and physics to the
// base fixture's runtime, LoadDrivingScene fills the scene, and Shot captures the frames to
// measure. The single test goes through idle, throttle, nitrous and two other control layouts in
// turn. Each stage starts from the state the previous one left, so the order of the steps matters.
class VehicleCanvasWindowTest : public test::WindowTest {
protected:
    void SetUp() override {
        GameClassState::Register();
        WindowTest::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
        world = std::make_unique<PhysicsWorld>(*runtime);
        GroundFrictionTable::Register();
    }
    // The scene is shut down while physics and input still exist. Both were built on the base
    // fixture's runtime, so they go before the base class tears down.
    void TearDown() override {
        PointerRouter::Clear();
        SceneManager::Shutdown();
        world.reset();
        input.reset();
        WindowTest::TearDown();
        Resources::Clear();
    }

    void LoadDrivingScene() {
        Load("VehicleCanvasShot", [](Scene& scene) {
            SceneKit::AddStage(scene, SceneKit::Stage::Map);
            GameObject& ground = scene.CreateObject("Ground");
            ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
            // One unit thick and centred at y = -0.5, so the top face lies at -0.5 + 0.5 = 0, half
            // a unit below where the car is placed.
            ground.AddComponent<BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};
            GameObject* carTemplate = CarTemplates::Build("M3-E46_withDoor");
            ASSERT_NE(carTemplate, nullptr);
            GameObject& car = GameObject::Instantiate(*carTemplate);
            car.transform().SetPosition({0.0f, 0.5f, 0.0f});
            // The car's meshes painted, so that the HUD is seen over something.
            const MaterialRef paint = MakeMaterial({0.75f, 0.1f, 0.08f, 1.0f}, 0.6f, 0.7f);
            car.ForEachDescendant([&paint](GameObject& part) {
                if (part.GetComponent<MeshFilter>() != nullptr) {
                    part.AddComponent<MeshRenderer>().materials = {paint};
                }
            });
            // Both flags are set before the car is activated; the test later expects the gauges
            // for both to be showing.
            car.GetComponent<CarController>()->useNOS = true;
            car.GetComponent<CarController>()->useTurbo = true;
            car.SetActive(true);
            // A chase view: the camera rides behind the car.
            GameObject& camera = *scene.Find("Main Camera");
            camera.SetParent(&car, false);
            // Pitched down 17 degrees from 3.4 up, the line of sight reaches the height of the
            // car's origin 3.4 / tan 17 = 11.1 ahead of the camera, about 3 in front of that
            // origin.
            camera.transform().SetLocalPosition({0.0f, 3.4f, -8.0f});
            camera.transform().SetLocalEulerAngles({17.0f, 0.0f, 0.0f});
            VehicleCanvas::Add(scene);
        });
    }

    // The frame is captured whether or not a folder is set. Fatal assertions need a void function,
    // so failures here are recorded and the test goes on.
    PngImage Shot(const std::string& name) {
        PngImage shot;
        EXPECT_TRUE(platform->renderer().CaptureFrame(shot));
        if (const char* folder = std::getenv("LURNO_SHOTS_DIR")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(Png::Save(shot, std::filesystem::path(folder) / (name + ".png")));
        }
        return shot;
    }

    // The search has to reach inactive objects too, because the wheel stage looks up a button that
    // it expects to be hidden. The name must exist in the scene.
    GameObject& Named(const std::string& name) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(VehicleCanvasWindowTest, PedalsArrowsAndDialsShowOverTheView) {
    LoadDrivingScene();
    Frames(60);
    const PngImage idle = Shot("hud-idle");
    // Light pedals lower right, the light arrow chevrons lower left, the dark face of the rev
    // counter above them.
    EXPECT_GT(Luminance(Mean(idle, 1280 - 100, 130, 3)), 0.35f);
    EXPECT_GT(Luminance(Mean(idle, 78, 140, 1)), 0.6f);
    EXPECT_LT(Luminance(Mean(idle, 193 + 24, 359, 3)), 0.2f);

    // Gas is not released in this test, so the later stages follow with this press still open.
    ASSERT_TRUE(PointerRouter::Press(Named("Gas")));
    Frames(240);
    Shot("hud-driving");
    // The instantiated car carries the template's name with "(Clone)" added.
    auto* car = SceneManager::ActiveScene()->Find("M3-E46_withDoor(Clone)");
    ASSERT_NE(car, nullptr);
    EXPECT_GT(car->GetComponent<CarController>()->speed, 36.0f);
    EXPECT_TRUE(Named("NitroGauge").activeSelf());
    EXPECT_TRUE(Named("TurboGauge").activeSelf());

    // The tap begins and ends before another frame runs, so the effect is expected to outlast the
    // touch by 20 frames. It uses pointer 1, as a second finger beside the one on Gas.
    ASSERT_TRUE(PointerRouter::Press(Named("NOS"), 1));
    PointerRouter::Release(&Named("NOS"), 1);
    Frames(20);
    Shot("hud-nitrous");
    EXPECT_TRUE(Named("NitroEffect").activeSelf());

    Named("MobileButtons").GetComponent<DrivingControls>()->ChangeController(2);
    Frames(5);
    const PngImage wheel = Shot("hud-wheel");
    // The wheel's dark rim now covers where the left arrow was light.
    EXPECT_LT(Luminance(Mean(wheel, 158 - 106, 140, 2)), 0.45f);
    EXPECT_FALSE(Named("Left").activeSelf());

    Named("MobileButtons").GetComponent<DrivingControls>()->ChangeController(1);
    Frames(5);
    Shot("hud-tilt");
    // With tilt steering the brake belongs on the left: it must start on the screen and end before
    // x = 400, under a third of the 1280 width.
    const UiRect brake = Named("Brake").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(brake.min.x, 0.0f);
    EXPECT_GE(brake.min.y, 0.0f);
    EXPECT_LT(brake.max().x, 400.0f);
}

}  // namespace
}  // namespace lurno
