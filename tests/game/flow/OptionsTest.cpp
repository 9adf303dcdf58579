// The map's options panel as a player uses it: first-run volumes and steering, the input
// arrows, the volume sliders, the stuck-car reset and its cooldown, and the way back.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "content/cars/CarTemplates.h"
#include "content/maps/OptionsPanel.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/car/CarController.h"
#include "game/car/VehicleSettings.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/MainMusic.h"
#include "game/flow/Options.h"
#include "game/modes/RacingSystem.h"

namespace lurno::test {
namespace {

constexpr const char* kMap = "OptionsTestMap";

// Each test gets a physics world and a small map holding the options panel and one car. The map is
// only registered in SetUp; Open loads it, so a test can write stored preferences or settings
// first and see how the panel starts from them.
class OptionsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Differs from both the first-run volume of 1.0 and the stored 0.3 used below, so a test
        // that reads either knows the panel applied it.
        AudioListener::volume = 0.5f;
        // Needs the runtime, so it comes after the base SetUp.
        world = std::make_unique<PhysicsWorld>(*runtime);
        SceneManager::Register(kMap, [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) {
                SceneKit::AddCommon(scene);
                GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
                OptionsPanel::Add(scene, canvas);
                // A car standing still in the air, so only the reset moves it.
                GameObject& car = scene.CreateObject("Car");
                car.AddComponent<Rigidbody>().useGravity = false;
                car.AddComponent<CarController>();
            });
        });
    }
    // The race flag and the shared steering settings outlive a test and would leak into the next
    // one. The scenes are shut down before the physics world is destroyed, so the bodies in them
    // go first, and the base fixture is torn down last.
    void TearDown() override {
        RacingSystem::isInRacing = false;
        VehicleSettings::Shared()->useAccelerometerForSteering = false;
        VehicleSettings::Shared()->useSteeringWheelForSteering = false;
        SceneManager::Shutdown();
        world.reset();
        FlowTest::TearDown();
    }

    // The options pointer belongs to the loaded scene, so it must be fetched again after a reload;
    // calling Open or OpenPanel does that.
    void Open() {
        Load(kMap);
        Step(2);
        options = SceneManager::Find("Canvas")->GetComponent<Options>();
        ASSERT_NE(options, nullptr);
    }
    // Opens the panel, as a player must before reaching its buttons.
    void OpenPanel() {
        Open();
        Press("Options");
        ASSERT_TRUE(Panel().activeSelf());
    }
    // Only a button the player can see can be pressed.
    static void Press(const char* name) {
        GameObject* object = SceneManager::Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Button>()->onClick.Invoke();
    }
    // Searches down from the canvas because tests also ask for the panel while it is closed. The
    // result is dereferenced unchecked, so the map must be loaded.
    static GameObject& Panel() {
        return *SceneManager::Find("Canvas")->FindDeepChild("Options_Panel");
    }
    CarController& Car() { return *SceneManager::Find("Car")->GetComponent<CarController>(); }

    std::unique_ptr<PhysicsWorld> world;
    Options* options = nullptr;
};

TEST_F(OptionsTest, AFreshInstallStartsAtFullVolumeQuietMusicAndButtonSteering) {
    // Starts with tilt steering on, so that finding it off below shows the panel cleared it.
    VehicleSettings::Shared()->useAccelerometerForSteering = true;
    Open();
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("Global_Volume"), 1.0f);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("musicVolume"), 0.12f);
    EXPECT_EQ(PrefsStore::GetInt("InputSelect_int"), 2);
    EXPECT_EQ(PrefsStore::GetInt("MusicStart"), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FLOAT_EQ(options->globalSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(options->musicSlider->value(), 0.12f);
    ASSERT_TRUE(options->musicSource);
    EXPECT_FLOAT_EQ(options->musicSource->volume, 0.12f);
    EXPECT_EQ(options->inputSelect->sprite, "Inputs/RightLeftButton");
    EXPECT_FALSE(VehicleSettings::Shared()->useAccelerometerForSteering);
    EXPECT_FALSE(VehicleSettings::Shared()->useSteeringWheelForSteering);
    EXPECT_FALSE(Panel().activeSelf()) << "the panel waits for the Options button";
    Press("Options");
    EXPECT_TRUE(Panel().activeSelf());
    Press("Options_Close");
    EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(OptionsTest, AStoredProfileKeepsItsVolumesAndSteering) {
    // A first run leaves MusicStart at 1, so setting it beforehand marks the profile as already
    // begun. The first-run defaults must then not replace the 0.3 volume or the wheel input.
    PrefsStore::SetInt("MusicStart", 1);
    PrefsStore::SetFloat("Global_Volume", 0.3f);
    PrefsStore::SetInt("InputSelect_int", 1);
    Open();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f);
    EXPECT_EQ(options->inputMode, 1);
    EXPECT_EQ(options->inputSelect->sprite, "Inputs/SteeringWheel");
    EXPECT_TRUE(VehicleSettings::Shared()->useSteeringWheelForSteering);
}

TEST_F(OptionsTest, TheArrowsStepRoundTheThreeInputs) {
    struct Case {
        int from;
        const char* button;
        int to;
        const char* icon;
        bool tilt, wheel;
    };
    // Mode 0 is tilt, 1 is the wheel and 2 is the buttons, for which both flags are off. Left
    // subtracts one and right adds one, wrapping at the ends: left from 0 gives 2, and right from
    // 2 gives 0.
    const Case cases[] = {
        {0, "InputLeft", 2, "Inputs/RightLeftButton", false, false},
        {2, "InputRight", 0, "Inputs/Acceloremeter", true, false},
        {0, "InputRight", 1, "Inputs/SteeringWheel", false, true},
        {1, "InputLeft", 0, "Inputs/Acceloremeter", true, false},
        {2, "InputLeft", 1, "Inputs/SteeringWheel", false, true},
    };
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        // Sets the mode alone, leaving the stored value, icon and flags as the previous case left
        // them, so the checks below see the work of the press.
        options->inputMode = c.from;
        Press(c.button);
        EXPECT_EQ(options->inputMode, c.to);
        EXPECT_EQ(PrefsStore::GetInt("InputSelect_int"), c.to);
        EXPECT_EQ(options->inputSelect->sprite, c.icon);
        EXPECT_EQ(VehicleSettings::Shared()->useAccelerometerForSteering, c.tilt);
        EXPECT_EQ(VehicleSettings::Shared()->useSteeringWheelForSteering, c.wheel);
    }
    // The last case ended in mode 1, so that is the value which must survive.
    options->InputChange("Restart");
    EXPECT_EQ(options->inputMode, 1) << "another button's name changes nothing";
}

TEST_F(OptionsTest, TheSlidersSetAndKeepTheVolumes) {
    Open();
    // Setting the slider must by itself reach both the live volume and the stored one; no other
    // call carries the value over.
    options->globalSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("Global_Volume"), 0.4f);
    options->musicSlider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(options->musicSource->volume, 0.7f);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("musicVolume"), 0.7f);
}

TEST_F(OptionsTest, ResetPutsTheCarBackOnceEveryTwoSeconds) {
    OpenPanel();
    CarController& car = Car();
    Press("RefreshCar");
    // A press without a player must not start the cooldown, or the real reset further down would
    // be refused.
    EXPECT_TRUE(options->resetAllowed) << "on foot there is nothing to reset";

    car.safePos = {10.0f, 1.0f, 20.0f};
    car.safeRot = {0.0f, 90.0f, 0.0f};
    // Far from the safe spot and rolled almost upside down, so position and heading both have to
    // change for the checks to pass.
    car.transform().SetPosition({50.0f, 3.0f, 50.0f});
    car.transform().SetEulerAngles({0.0f, 10.0f, 170.0f});
    car.rigidbody()->SetAngularVelocity({1.0f, 2.0f, 3.0f});
    options->SetPlayer(&car);
    Press("RefreshCar");
    // Position and heading are read straight after the press, with no frame between, while the
    // spin is read after one step. Gravity is off, so that step does not make the car fall.
    EXPECT_NEAR(glm::length(car.transform().position() - car.safePos), 0.0f, 1e-4f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1e-3f);
    Step();
    EXPECT_NEAR(glm::length(car.rigidbody()->angularVelocity()), 0.0f, 1e-4f);

    // Moves the car away again, so a reset that goes through is visible. The press after 1.5 s is
    // refused and leaves x at -30; another 0.6 s brings the total to about 2.1 s, past the
    // cooldown, and x returns to 10.
    car.transform().SetPosition({-30.0f, 2.0f, 5.0f});
    StepSeconds(1.5f);
    Press("RefreshCar");
    EXPECT_NEAR(car.transform().position().x, -30.0f, 1e-4f) << "a second press within 2 s";
    StepSeconds(0.6f);
    Press("RefreshCar");
    EXPECT_NEAR(car.transform().position().x, 10.0f, 1e-4f) << "allowed again after 2 s";
}

TEST_F(OptionsTest, ResetRepairsACatalogueCarDentedAgainstAWall) {
    SceneManager::Register("OptionsTestWall", [](SceneBuilder& builder) {
        builder.Step([](Scene& scene) {
            SceneKit::AddCommon(scene);
            GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
            OptionsPanel::Add(scene, canvas);
            GameObject& ground = scene.CreateObject("Ground");
            // A box 1 high centred at -0.5 puts the top of the ground at y = 0. The wall, 0.5
            // thick and centred at z = 12, has its near face at 11.75.
            ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
            ground.AddComponent<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
            GameObject& wall = scene.CreateObject("Wall");
            wall.transform().SetPosition({0.0f, 1.0f, 12.0f});
            wall.AddComponent<BoxCollider>().size = {8.0f, 2.0f, 0.5f};
            CarTemplates::Build("Sahin_withDoor", nullptr)->SetActive(true);
        });
    });
    Load("OptionsTestWall");
    Step(2);
    options = SceneManager::Find("Canvas")->GetComponent<Options>();
    ASSERT_NE(options, nullptr);
    CarController& car = *SceneManager::Find("Sahin_withDoor")->GetComponent<CarController>();
    // Gives the car time to settle on the ground before it is launched, so the dent comes from the
    // wall.
    StepSeconds(1.0f);
    car.rigidbody()->SetVelocity(car.transform().forward() * 15.0f);
    // At 15 units per second the wall is about 0.8 s from the origin, well within the 3 s wait.
    // The repaired flag going down marks the dent.
    ASSERT_TRUE(StepUntil([&] { return !car.repaired; }, 3.0f)) << "the wall left no dent";
    // Lets the crash play out before the damage is measured. The deviation check shows that the
    // body really is bent, not just flagged.
    StepSeconds(1.0f);
    ASSERT_GT(car.bodyDamage().LargestDeviation(), 0.01f);

    // Reset from the options, then back to the map, which stands still while they are open.
    Press("Options");
    options->SetPlayer(&car);
    Press("RefreshCar");
    // The press only requests the repair. The mending itself is waited for after the panel is
    // closed, over as many frames as it needs.
    EXPECT_TRUE(car.repairNow);
    Press("Options_Close");
    EXPECT_TRUE(StepUntil([&] { return car.repaired; }, 10.0f)) << "the repair never ended";
    // Repair ends within a tolerance, so the body need not return exactly to its original shape.
    EXPECT_LT(car.bodyDamage().LargestDeviation(), CarController::kRepairTolerance);
}

TEST_F(OptionsTest, ResetLeavesAnUndentedCarsRepairFlagDown) {
    OpenPanel();
    CarController& car = Car();
    ASSERT_TRUE(car.repaired);
    options->SetPlayer(&car);
    Press("RefreshCar");
    EXPECT_FALSE(car.repairNow) << "it would mend the next dent as soon as it came";
}

TEST_F(OptionsTest, InARaceResetStandsTheCarUpWhereItIs) {
    OpenPanel();
    CarController& car = Car();
    car.safePos = {10.0f, 1.0f, 20.0f};
    car.transform().SetPosition({50.0f, 3.0f, 60.0f});
    car.transform().SetEulerAngles({20.0f, 135.0f, 160.0f});
    options->SetPlayer(&car);
    RacingSystem::isInRacing = true;
    Press("RefreshCar");
    const glm::vec3 at = car.transform().position();
    // During a race the safe position is ignored: x and z stay at 50 and 60, and the height rises
    // by 1.3, from 3 to 4.3.
    EXPECT_NEAR(glm::length(at - glm::vec3(50.0f, 4.3f, 60.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(car.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f) << "level";
    const glm::vec3 forward = car.transform().forward();
    // Yaw is recovered from the forward vector, since Euler angles can describe one pose in
    // several ways. For 135 degrees, forward is about (0.707, 0, -0.707) and atan2(0.707, -0.707)
    // gives 135 back.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 135.0f, 0.1f) << "same heading";
}

TEST_F(OptionsTest, RestartReloadsTheMapAndBackGoesToTheChosenGarage) {
    PrefsStore::SetString("SelectedGarageName", "Garage2");
    OpenPanel();
    // The reloaded map has a car of the same name, so finding one proves nothing. The handle turns
    // false once the old car is destroyed, and the wait needs both that and a new car.
    const Handle<GameObject> before(SceneManager::Find("Car"));
    Press("Restart");
    ASSERT_TRUE(StepUntil([&] { return !before && SceneManager::Find("Car") != nullptr; }, 10.0f));
    EXPECT_EQ(SceneManager::ActiveSceneName(), kMap);
    // Fetches the options again, because the earlier pointer went with the old scene. The garage
    // that opens is the one stored under SelectedGarageName.
    OpenPanel();
    Press("Options_BackMenu");
    EXPECT_TRUE(WaitForScene("Garage2", 10.0f));
}

}  // namespace
}  // namespace lurno::test
