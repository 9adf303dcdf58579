// The player's car in the real "City", as the map spawns it among the hidden templates of
// every catalogue car: nitrous and the turbo gauge, the touch panel and the dashboard buttons
// acting on that car alone, the camera button's seven views with the orbit drag, and a dented
// car that comes back whole from the garage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/PedalButton.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/FlowFixture.h"
#include "support/SeatedPlayer.h"

namespace lurno::test {
namespace {

// Adds physics and input to the flow fixture, so that the car in the City really drives and
// touches really arrive. Most tests begin with OpenCity, which leaves the player seated, and then
// act through the same buttons and pedals the map shows.
class MapDrivingTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Log::SetQuiet(true);
        // Both are built on the base fixture's runtime, so FlowTest::SetUp has to run before them.
        world = std::make_unique<PhysicsWorld>(*runtime);
        input = std::make_unique<InputSystem>(*runtime);
    }
    void TearDown() override {
        // The scenes go first because their cars and colliders live in the physics world. Input
        // and world follow in the reverse order of their creation, and the runtime they were built
        // on goes last, with the base fixture.
        SceneManager::Shutdown();
        input.reset();
        world.reset();
        FlowTest::TearDown();
        Log::SetQuiet(false);
    }

    // Opens the City with the car at `garageIndex` of the garage order chosen.
    void OpenCity(int garageIndex = 0) {
        // Has to be stored before the load, since the map chooses the car to spawn from this key.
        PrefsStore::SetInt(CarSpawn::SelectedCarKey(), garageIndex);
        Load("City");
        Step(2);
        ASSERT_TRUE(SeatPlayerInCar());
        Step();
    }
    // Looks the car up by its tag on every call, so a call after a scene change finds the new car.
    // A reference kept from an earlier City is dead by then.
    static CarController& PlayerCar() {
        GameObject* car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
        EXPECT_NE(car, nullptr);
        return *car->GetComponent<CarController>();
    }
    // Every car controller of the map, the hidden templates among them.
    static std::vector<CarController*> EveryCar() {
        std::vector<CarController*> cars;
        SceneManager::ActiveScene()->ForEachObject([&cars](GameObject& object) {
            if (auto* car = object.GetComponent<CarController>()) {
                cars.push_back(car);
            }
        });
        return cars;
    }
    // Finds inactive objects too, which the gauge tests need, as they ask for a gauge while it is
    // hidden.
    static GameObject& Object(std::string_view name) {
        GameObject* found = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Fails for a button that the interface query does not offer as tappable, then runs the click
    // handlers directly. No frame passes in here, so callers step before they check an effect that
    // needs one. A failed ASSERT leaves this helper, not the calling test.
    static void Tap(std::string_view name) {
        GameObject* button = UiQuery::FindTappable(name);
        ASSERT_NE(button, nullptr) << name << " cannot be tapped";
        button->GetComponent<Button>()->onClick.Invoke();
    }
    static glm::vec2 ScreenCentreOf(std::string_view name) {
        return Object(name).GetComponent<RectTransform>()->ScreenRect().center();
    }
    // A finger down on `name`, as a player presses it, and up again a frame later.
    void Touch(std::string_view name) {
        const glm::vec2 at = ScreenCentreOf(name);
        Input::TouchDown(7, at);
        // Without a frame between them, the press and the release would fall into the same frame
        // and the button would not be seen as held.
        Step();
        Input::TouchUp(7, at);
        Step();
    }
    // Holds the gas pedal until the player's car reaches `kmh`; false if it never did.
    bool DriveUpTo(float kmh) {
        // Sets the pedal's state directly and leaves it pressed on return, so the car keeps
        // accelerating afterwards. The nitrous test relies on this.
        Object("Gas").GetComponent<PedalButton>()->pressing = true;
        return StepUntil([&] { return PlayerCar().speed >= kmh; }, 20.0f);
    }

    std::unique_ptr<PhysicsWorld> world;
    std::unique_ptr<InputSystem> input;
};

TEST_F(MapDrivingTest, OnlyTheSpawnedCarIsInPlayAndThePedalsDriveIt) {
    OpenCity();
    const std::vector<CarController*> every = EveryCar();
    ASSERT_GE(every.size(), 16u) << "the map keeps a template of every catalogue car";
    std::vector<Handle<CarController>> inPlay;
    // EveryCar takes in the hidden templates, while CollectCars is the game's own choice of cars
    // that count. Out of at least sixteen controllers it must leave just the spawned one.
    DrivingControls::CollectCars(inPlay);
    ASSERT_EQ(inPlay.size(), 1u);
    EXPECT_EQ(inPlay.front().Get(), &PlayerCar());

    ASSERT_TRUE(DriveUpTo(20.0f));
    for (CarController* car : every) {
        if (car != &PlayerCar()) {
            // The gas is still held here, so any pedal input that leaked to a template would show.
            EXPECT_FLOAT_EQ(car->gasInput, 0.0f) << car->gameObject().name();
            EXPECT_FALSE(DrivingControls::IsPlayerCar(*car)) << car->gameObject().name();
        }
    }
}

TEST_F(MapDrivingTest, HeadlightsCycleOnThePlayersCarAndTheTemplatesStayDark) {
    OpenCity();
    CarController& car = PlayerCar();
    struct Beam {
        bool low, high;
    };
    // Three taps make a full round: low beam, both beams, dark. The fourth entry shows that the
    // round starts again.
    const Beam cycle[] = {{true, false}, {true, true}, {false, false}, {true, false}};
    for (const Beam& beam : cycle) {
        Tap("Headlights");
        Step();
        EXPECT_EQ(car.lowBeamHeadLightsOn, beam.low);
        EXPECT_EQ(car.highBeamHeadLightsOn, beam.high);
    }
    // The cycle ends with the player's low beam on, so a switch that also reached the templates
    // would be visible now.
    for (CarController* other : EveryCar()) {
        if (other != &car) {
            EXPECT_FALSE(other->lowBeamHeadLightsOn || other->highBeamHeadLightsOn)
                << other->gameObject().name();
        }
    }
}

// One catalogue case: the position in the garage order, the name the spawned object has before its
// "(Clone)" ending, and whether the car carries a turbo.
struct SpawnedCar {
    int garageIndex;
    const char* name;
    bool turbo;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpawnedCar. Failures then show the car's name in place of raw bytes.
void PrintTo(const SpawnedCar& car, std::ostream* out) {
    *out << car.name;
}

class SpawnedCarTest : public MapDrivingTest, public ::testing::WithParamInterface<SpawnedCar> {};

TEST_P(SpawnedCarTest, HasNitrousWithItsRingAboveThirtyFiveAndTheTurboGaugeIfItHasOne) {
    OpenCity(GetParam().garageIndex);
    CarController& car = PlayerCar();
    // Makes sure that the index really chose the expected car before its equipment is judged.
    ASSERT_EQ(car.gameObject().name(), std::string(GetParam().name) + "(Clone)");
    EXPECT_TRUE(car.useNOS);
    EXPECT_EQ(car.useTurbo, GetParam().turbo);
    EXPECT_FALSE(Object("NitroGauge").activeInHierarchy()) << "standing still";
    EXPECT_EQ(Object("TurboGauge").activeInHierarchy(), GetParam().turbo);
    // Forty lies clearly above the thirty-five in the test's name, and the step after it gives the
    // gauge a frame to follow the speed.
    ASSERT_TRUE(DriveUpTo(40.0f));
    Step();
    EXPECT_TRUE(Object("NitroGauge").activeInHierarchy());
    if (GetParam().turbo) {
        EXPECT_GT(car.turboBoost, 1.0f) << "the throttle is wide open";
    }
}

// Covers one car without a turbo and one with it. The cases are named by index because GoogleTest
// allows only letters, digits and underscores there, and indices are also unique.
INSTANTIATE_TEST_SUITE_P(Catalogue, SpawnedCarTest,
                         ::testing::Values(SpawnedCar{0, "Sahin_withDoor", false},
                                           SpawnedCar{1, "Passat_withDoor", true}),
                         [](const auto& info) { return std::to_string(info.param.garageIndex); });

TEST_F(MapDrivingTest, NitrousAtFortyWithTheGasHeldIsFasterThreeSecondsLater) {
    float speedAfter[2] = {0.0f, 0.0f};
    // The first round drives without nitrous and the second with it, each from a freshly opened
    // City, so that speed and nitrous start alike.
    for (int boosted = 0; boosted < 2; ++boosted) {
        OpenCity();
        ASSERT_TRUE(DriveUpTo(40.0f));
        if (boosted == 1) {
            Touch("NOS");
        } else {
            // Touch takes two frames, so the plain run waits two as well and both speeds are
            // measured after the same time.
            Step(2);
        }
        StepSeconds(3.0f);
        speedAfter[boosted] = PlayerCar().speed;
        if (boosted == 1) {
            EXPECT_LT(PlayerCar().NoS, 100.0f) << "the boost burnt no nitrous";
        }
    }
    EXPECT_GT(speedAfter[1], speedAfter[0] + 3.0f);
}

TEST_F(MapDrivingTest, ACarDentedInTheMapComesBackFromTheGarageUndamaged) {
    OpenCity();
    {
        // The references to car and wall stay inside this block, because both objects go away with
        // the City when the Garage opens below.
        CarController& car = PlayerCar();
        GameObject& wall = GameObject::Create("Wall");
        // The box is 2 high and its centre is raised by 1, so it stands from the car's own height
        // upwards. Turned like the car, it shows its 6 wide face. At speed 15 the gap of 8 takes
        // about half a second, well within the 3 s limit.
        wall.transform().SetPosition(car.transform().position() + car.transform().forward() * 8.0f +
                                     glm::vec3(0.0f, 1.0f, 0.0f));
        wall.transform().SetRotation(car.transform().rotation());
        wall.AddComponent<BoxCollider>().size = {6.0f, 2.0f, 0.5f};
        car.rigidbody()->SetVelocity(car.transform().forward() * 15.0f);
        ASSERT_TRUE(StepUntil([&] { return !car.repaired; }, 3.0f)) << "the wall left no dent";
    }
    Tap("Options");
    Tap("Options_BackMenu");
    ASSERT_TRUE(WaitForScene("Garage", 10.0f));
    OpenCity();
    EXPECT_TRUE(PlayerCar().repaired);
    EXPECT_FLOAT_EQ(PlayerCar().bodyDamage().LargestDeviation(), 0.0f);
}

TEST_F(MapDrivingTest, TheCameraButtonVisitsTheSevenViewsInOrder) {
    OpenCity();
    auto* camera = Object(CarCamera::kRigName).GetComponent<CarCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->cameraMode, ViewMode::TPS);
    // Starts with the view after TPS, in which the map opens, and ends on TPS again, so the
    // seventh tap also proves the return to the start.
    const ViewMode order[] = {ViewMode::FPS, ViewMode::WHEEL, ViewMode::FIXED, ViewMode::CINEMATIC,
                              ViewMode::TOP, ViewMode::ORBIT, ViewMode::TPS};
    for (ViewMode mode : order) {
        Tap("ChangeCamera");
        Step();
        EXPECT_EQ(camera->cameraMode, mode);
    }
}

TEST_F(MapDrivingTest, OnlyAFingerThatLandsOnTheViewOrbitsTheCamera) {
    OpenCity();
    auto* camera = Object(CarCamera::kRigName).GetComponent<CarCamera>();
    // Goes straight to the orbit view in place of six taps, so this test does not depend on the
    // button's order.
    camera->ChangeCamera(ViewMode::ORBIT);
    Step();
    ASSERT_EQ(camera->orbitYaw, 0.0f);

    // A finger on the brake pedal that slides away over the view turns nothing.
    const glm::vec2 brake = ScreenCentreOf("Brake");
    Input::TouchDown(3, brake);
    Step();
    Input::TouchMove(3, brake + glm::vec2(-300.0f, 0.0f));
    Step();
    Input::TouchUp(3, brake + glm::vec2(-300.0f, 0.0f));
    Step();
    EXPECT_FLOAT_EQ(camera->orbitYaw, 0.0f);

    const glm::vec2 middle = 0.5f * UiScreen::Size();
    // Had a widget been here, the finger would belong to it, like the one on the brake, and the
    // drag below would prove nothing.
    ASSERT_EQ(UiQuery::Raycast(middle), nullptr) << "the middle of the screen is the view";
    Input::TouchDown(4, middle);
    Step();
    Input::TouchMove(4, middle + glm::vec2(100.0f, 0.0f));
    Step();
    Input::TouchUp(4, middle + glm::vec2(100.0f, 0.0f));
    Step();
    // A drag of 100 times 0.02 gives twice orbitXSpeed. It counts once: the frames in which the
    // finger rests or lifts add nothing.
    EXPECT_NEAR(camera->orbitYaw, 100.0f * camera->orbitXSpeed * 0.02f, 1e-3f);
}

}  // namespace
}  // namespace lurno::test
