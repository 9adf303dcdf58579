/*
 * Builds the touch driving canvas in a test scene and checks its parts, its effect on the shared
 * vehicle settings, and a full drive. In the drive a press enters through PointerRouter, the
 * stepped runtime carries it to the car, and the result is read from both the car and the
 * dashboard's texts. Nothing moves without Step, so each check that depends on a press or a mode
 * change comes after some frames. Pointer, input, resource and settings state is static and shared
 * between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContentFixture.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/cars/TestGround.h"
#include "content/vehicleui/VehicleCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/car/CarController.h"
#include "game/controls/Dashboard.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/PedalButton.h"

namespace lurno {
namespace {

class VehicleCanvasTest : public test::ContentTest {
protected:
    // Seconds of simulated time per frame, so 50 frames make one second whatever the real running
    // time.
    static constexpr float kStep = 0.02f;

    // The base fixture comes first because both systems are built on its runtime.
    void SetUp() override {
        ContentTest::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
        world = std::make_unique<PhysicsWorld>(*runtime);
    }
    // Presses are dropped first, since a test can end with a pedal still held, as the driving test
    // does with the brake. The world and the input system then go before the base fixture, because
    // both were built on its runtime.
    void TearDown() override {
        PointerRouter::Clear();
        world.reset();
        input.reset();
        Resources::Clear();
        Input::Reset();
        ContentTest::TearDown();
    }

    GameObject& Find(GameObject& canvas, const std::string& name) {
        GameObject* found = canvas.FindDeepChild(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Puts a car on a strip 600 long, centred on the origin. Starting at z = -250 and driving
    // towards +z, it has about 550 of ground ahead. The clone is positioned before it is
    // activated, so that it starts up in its final place, slightly above the ground.
    CarController& SpawnCar() {
        GroundFrictionTable::Register();
        TestGround::Build(200.0f, 600.0f, GroundFrictionTable::Material("DryAsphalt"));
        GameObject* carTemplate = CarTemplates::Build("Passat_withDoor");
        EXPECT_NE(carTemplate, nullptr);
        GameObject& car = GameObject::Instantiate(*carTemplate);
        car.transform().SetPosition({0.0f, 0.6f, -250.0f});
        car.SetActive(true);
        return *car.GetComponent<CarController>();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kStep);
        }
    }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(VehicleCanvasTest, EveryNamedPartIsThereAndWiredToThePanel) {
    GameObject& canvas = VehicleCanvas::Add(*SceneManager::ActiveScene());
    EXPECT_EQ(canvas.name(), "VexoCanvas");
    const char* names[] = {"MobileButtons",
                           "Gas",
                           "Brake",
                           "Handbrake",
                           "Left",
                           "Right",
                           "SteeringWheel",
                           "Wheel",
                           "NOS",
                           "NitroGauge",
                           "NitroBar",
                           "NitroBonus",
                           "NitroPivot",
                           "GearButton",
                           "GearLever",
                           "ChangeCamera",
                           "StartEngine",
                           "ABS",
                           "ESP",
                           "TCS",
                           "Headlights",
                           "LeftIndicator",
                           "HazardLights",
                           "RightIndicator",
                           "ForceButton",
                           "ForceFill",
                           "ForcePivot",
                           "ForceLine",
                           "Slices",
                           "Dashboard",
                           "RevCounter",
                           "RPMNeedle",
                           "Speedometer",
                           "KMHNeedle",
                           "Speed",
                           "Gear",
                           "RPM",
                           "ABSLamp",
                           "ESPLamp",
                           "ParkLamp",
                           "HeadlightsLamp",
                           "LeftLamp",
                           "RightLamp"};
    for (const char* name : names) {
        // The check is inside Find, which records a failure with the name of the part.
        Find(canvas, name);
    }
    auto& panel = *Find(canvas, "MobileButtons").GetComponent<DrivingControls>();
    // Compares addresses, so the panel's reference must lead to the very object found by name, not
    // to another one like it.
    EXPECT_EQ(&panel.gasButton->gameObject(), &Find(canvas, "Gas"));
    EXPECT_EQ(&panel.brakeButton->gameObject(), &Find(canvas, "Brake"));
    EXPECT_EQ(&panel.leftButton->gameObject(), &Find(canvas, "Left"));
    EXPECT_EQ(&panel.rightButton->gameObject(), &Find(canvas, "Right"));
    EXPECT_EQ(&panel.handbrakeButton->gameObject(), &Find(canvas, "Handbrake"));
    ASSERT_TRUE(panel.dashboardInputs);
    // Counter-clockwise from South in steps of 45 degrees, so index 2 is East and index 4 North.
    // The order matters because the panel's slice images are matched to the children by index.
    const char* directions[] = {"South", "SouthEast", "East", "NorthEast",
                                "North", "NorthWest", "West", "SouthWest"};
    GameObject& slices = Find(canvas, "Slices");
    // Both sizes are fatal checks because the loop below indexes the two lists up to 7.
    ASSERT_EQ(slices.childCount(), 8u);
    ASSERT_EQ(panel.sliceImages.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(slices.GetChild(k)->name(), directions[k]);
        EXPECT_EQ(&panel.sliceImages[k]->gameObject(), slices.GetChild(k));
    }
    // Every sprite the canvas names was registered.
    canvas.ForEachDescendant([](GameObject& object) {
        // An image with an empty sprite name is passed over; only a name that is given has to be
        // found in the library.
        if (auto* image = object.GetComponent<Image>();
            image != nullptr && !image->sprite.empty()) {
            EXPECT_NE(SpriteLibrary::Find(image->sprite), nullptr) << object.name();
        }
    });
    EXPECT_EQ(VehicleSettings::Shared()->controllerType, ControlScheme::Mobile);
}

TEST_F(VehicleCanvasTest, TheSettingsRecordInUseSwitchesToTouch) {
    // Holding the pointer shows whether the record is changed in place. If RegisterSettings put a
    // new record in its stead, code that already held the old one would stay on Keyboard.
    std::shared_ptr<VehicleSettings> held = VehicleSettings::Shared();
    held->controllerType = ControlScheme::Keyboard;
    VehicleCanvas::RegisterSettings();
    EXPECT_EQ(held, VehicleSettings::Shared());
    EXPECT_EQ(held->controllerType, ControlScheme::Mobile);
}

TEST_F(VehicleCanvasTest, HoldingGasDrivesTheCarAndTheDashboardShowsIt) {
    CarController& car = SpawnCar();
    GameObject& canvas = VehicleCanvas::Add(*SceneManager::ActiveScene());
    // One and a half seconds for the car to drop from its spawn height and settle before the gas
    // goes down.
    Step(75);
    GameObject& gas = Find(canvas, "Gas");
    ASSERT_TRUE(PointerRouter::Press(gas));
    // The press lasts until it is released, so this is five seconds of gas. The car must then have
    // covered more than 10 units from its start at z = -250.
    Step(250);
    EXPECT_GT(car.speed, 60.0f);
    EXPECT_GT(car.transform().position().z, -240.0f);
    Step(3);
    const std::string shown = Find(canvas, "Speed").GetComponent<Text>()->text;
    // The text may trail the car a little, hence the tolerance: a shown 80 passes for speeds from
    // 77 to 83.
    EXPECT_NEAR(std::stof(shown), car.speed, 3.0f);
    EXPECT_NE(Find(canvas, "Gear").GetComponent<Text>()->text, "N");

    // The gas is let go before the brake is pressed, so that the car is not driven and braked at
    // once.
    PointerRouter::Release(&gas);
    ASSERT_TRUE(PointerRouter::Press(Find(canvas, "Brake")));
    int frames = 0;
    // The frame limit, eight simulated seconds, keeps the loop from running for ever if the car
    // does not slow down. Reaching it is what the check below reports.
    while (car.speed > 2.0f && frames < 400) {
        Step(1);
        ++frames;
    }
    EXPECT_LT(frames, 400) << "the brake pedal never stopped the car";
    // Held on at a standstill, the brake pedal backs the car up.
    Step(100);
    EXPECT_EQ(car.direction, -1);
    // The velocity is turned into the car's own axes, where negative z is backwards even if the
    // car has swerved while braking.
    EXPECT_LT(car.transform().InverseTransformDirection(car.rigidbody()->velocity()).z, -1.0f);
    EXPECT_EQ(Find(canvas, "Gear").GetComponent<Text>()->text, "R");
}

TEST_F(VehicleCanvasTest, OnlyTheWheelModeShowsTheWheel) {
    VehicleCanvas::Add(*SceneManager::ActiveScene());
    // Looked up by name through the scene, which also shows that Add placed the canvas in the
    // active scene.
    GameObject& canvas = *SceneManager::ActiveScene()->Find("VexoCanvas");
    auto& panel = *Find(canvas, "MobileButtons").GetComponent<DrivingControls>();
    // The panel gets two frames to apply its mode before the parts are checked, and again after
    // the change.
    Step(2);
    EXPECT_FALSE(Find(canvas, "SteeringWheel").activeSelf());
    EXPECT_TRUE(Find(canvas, "Left").activeSelf());
    panel.ChangeController(2);
    Step(2);
    // activeSelf reads the object's own flag, so the result does not depend on whether a parent is
    // shown. The wheel and the arrow buttons exclude each other: mode 2 must show the one and hide
    // the others.
    EXPECT_TRUE(Find(canvas, "SteeringWheel").activeSelf());
    EXPECT_TRUE(Find(canvas, "Wheel").activeSelf());
    EXPECT_FALSE(Find(canvas, "Left").activeSelf());
    EXPECT_FALSE(Find(canvas, "Right").activeSelf());
}

}  // namespace
}  // namespace lurno
