// The map's car spawner: which template the garage choice places, the motorbike beside it,
// and the hand-over to the vehicle camera.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/GameClassState.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/flow/CarSpawn.h"
#include "game/modes/ModeManager.h"

namespace lurno::test {
namespace {

// Both x and z are off zero, so a copy left at the world origin lies about 22 units away and
// cannot pass the position check.
const glm::vec3 kSpawnAt(10.0f, 0.0f, -20.0f);

struct Layout {
    int cars = 3;
    int bikes = 0;
};

// Templates "Car0".."CarN" (each a body with a car controller) and "Bike0".. under an inactive
// holder, the camera rig "VexoCamera", and the spawner at kSpawnAt turned by 30 degrees.
class CarSpawnTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        GameClassState::Register();
        // Comes after Register, so the game's own statics are among those put back before the new
        // runtime is built.
        ClassState::ResetAll();
        // Quiet messages can still be searched: the tests below expect Log::Contains to find the
        // spawner's lines.
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
        world = std::make_unique<PhysicsWorld>(*runtime);
    }
    void TearDown() override {
        // The scene goes first, while the physics world and the runtime it ran on still exist. The
        // world was built on a reference to the runtime, so it goes before the runtime.
        SceneManager::Shutdown();
        world.reset();
        runtime.reset();
        // The mode flags are statics that outlive the runtime, and a test raises them by hand, so
        // they are lowered here.
        ModeManager::Reset();
        Log::SetQuiet(false);
        TempProfileTest::TearDown();
    }

    void Load(const Layout& layout) {
        SceneManager::Register("CarSpawnTestScene", [layout](SceneBuilder& builder) {
            builder.Step([layout](Scene& scene) {
                GameObject& holder = scene.CreateObject("Templates");
                holder.SetActive(false);
                GameObject& rig = scene.CreateObject(CarCamera::kRigName);
                auto& camera = rig.AddComponent<CarCamera>();
                GameObject& pivot = rig.CreateChild("Pivot");
                camera.pivot = pivot;
                camera.cam = pivot.CreateChild("Camera").AddComponent<Camera>();

                GameObject& spawner = scene.CreateObject("CarSpawn");
                spawner.transform().SetPosition(kSpawnAt);
                spawner.transform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
                auto& spawn = spawner.AddComponent<CarSpawn>();
                for (int i = 0; i < layout.cars; ++i) {
                    GameObject& car = holder.CreateChild("Car" + std::to_string(i));
                    car.AddComponent<BoxCollider>();
                    // The scene has no ground. A kinematic body is not pulled by gravity, so a
                    // copy stays where it was placed while frames run.
                    car.AddComponent<Rigidbody>().isKinematic = true;
                    car.AddComponent<CarController>();
                    // List position and name number agree, so a stored choice of 2 should give a
                    // copy of "Car2".
                    spawn.Cars.emplace_back(car);
                }
                for (int i = 0; i < layout.bikes; ++i) {
                    spawn.Bikes.emplace_back(holder.CreateChild("Bike" + std::to_string(i)));
                }
            });
        });
        ASSERT_TRUE(SceneManager::LoadScene("CarSpawnTestScene"));
        // The scene goes live in the first frame; the spawner starts in the next.
        runtime->Step(0.02f);
        runtime->Step(0.02f);
        // Points into the loaded scene, so it holds until the next Rebuild or TearDown; each Load
        // sets it again.
        spawn = SceneManager::Find("CarSpawn")->GetComponent<CarSpawn>();
    }

    // The name of the template a placed copy came from.
    static std::string Original(const GameObject* copy) {
        if (copy == nullptr) {
            return "(none)";
        }
        std::string name = copy->name();
        // "Car2(Clone)" is cut at position 4 and gives "Car2". Without the suffix, find returns
        // npos and substr keeps the whole name.
        return name.substr(0, name.find("(Clone)"));
    }

    // Lets the rows of one test start from a new profile, runtime and mode flags. A row's settings
    // must be written after this call, which would wipe them, and before Load, whose frames run
    // the spawner.
    void Rebuild() {
        TearDown();
        SetUp();
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> world;
    CarSpawn* spawn = nullptr;
};

TEST_F(CarSpawnTest, TheGarageInUseAndItsChoicePickTheCarAndBadIndexesFallBackOnTheFirst) {
    struct Row {
        const char* what;
        int usingGarage, garage1, garage2;
        const char* expected;
        bool logs;
    };
    // With three cars the valid indexes are 0 to 2, so 7 and -1 both miss. In the first two rows
    // the other garage's value is 0, so reading the wrong key would give Car0. The last row stores
    // 2 and 1 but expects Car0 without a log line: with no garage in use, neither choice counts
    // and that is no error.
    const std::vector<Row> rows = {
        {"garage 1's choice", 1, 2, 0, "Car2", false},
        {"garage 2's choice indexes the same list", 2, 0, 1, "Car1", false},
        {"an index past the list", 1, 7, 0, "Car0", true},
        {"a negative index", 2, 0, -1, "Car0", true},
        {"no garage used yet", 0, 2, 1, "Car0", false},
    };
    for (const Row& row : rows) {
        Rebuild();
        PrefsStore::SetInt("UsingGarage", row.usingGarage);
        PrefsStore::SetInt("Garage1SelectedCar", row.garage1);
        PrefsStore::SetInt("Garage2SelectedCar", row.garage2);
        Load({});
        GameObject* car = spawn->spawnedCar();
        ASSERT_NE(car, nullptr) << row.what;
        EXPECT_EQ(Original(car), row.expected) << row.what;
        EXPECT_TRUE(car->activeInHierarchy()) << row.what;
        EXPECT_EQ(car->transform().parent(), nullptr) << row.what;
        EXPECT_LT(glm::distance(car->transform().position(), kSpawnAt), 1e-4f) << row.what;
        EXPECT_NEAR(car->transform().eulerAngles().y, 30.0f, 1e-3f) << row.what;
        EXPECT_EQ(Log::Contains("CarSpawn:"), row.logs) << row.what;
        // The rig is expected to be switched off by now, so the search has to include inactive
        // objects.
        GameObject* rig = SceneManager::ActiveScene()->Find(CarCamera::kRigName, true);
        ASSERT_NE(rig, nullptr);
        EXPECT_FALSE(rig->activeSelf()) << row.what << ": the camera waits for the driver";
        EXPECT_EQ(rig->GetComponent<CarCamera>()->playerCar.Get(), car) << row.what;
    }
}

TEST_F(CarSpawnTest, OneOfTheFirstThreeBikesStandsBesideTheCarUnlessSurfOrPortalModeIsOn) {
    struct Row {
        const char* what;
        int bikes;
        bool surf, portal;
        bool placed;
    };
    const std::vector<Row> rows = {
        {"three bikes", 3, false, false, true},
        {"more bikes than choices", 6, false, false, true},
        {"surf mode", 3, true, false, false},
        {"portal mode", 3, false, true, false},
        {"no bikes at all", 0, false, false, false},
    };
    for (const Row& row : rows) {
        // With six templates the pick is tried ten times: an even pick over all six would stay
        // within the first three every time with a chance of only 1 in 1024. With three or none,
        // one attempt is enough.
        for (int attempt = 0; attempt < (row.bikes > 3 ? 10 : 1); ++attempt) {
            Rebuild();
            ModeManager::surfMode = row.surf;
            ModeManager::portalMode = row.portal;
            Load({.bikes = row.bikes});
            ASSERT_NE(spawn->spawnedCar(), nullptr) << row.what;
            GameObject* bike = spawn->spawnedBike();
            EXPECT_EQ(bike != nullptr, row.placed) << row.what;
            // Going without a bike is a normal outcome and logs nothing, unlike an empty car list.
            EXPECT_FALSE(Log::Contains("CarSpawn:")) << row.what;
            if (bike == nullptr) {
                continue;
            }
            const std::string from = Original(bike);
            EXPECT_TRUE(from == "Bike0" || from == "Bike1" || from == "Bike2")
                << row.what << ": " << from;
            // To the turned car's right, out of the way it drives off.
            const glm::vec3 aside = bike->transform().position() - kSpawnAt;
            // The length fixes the distance, the zero forward part puts the bike neither ahead nor
            // behind, and the positive right part rules out the left side. The axes are the turned
            // spawner's: an offset along world x would have a forward part of half its length at
            // 30 degrees and fail.
            EXPECT_NEAR(glm::length(aside), CarSpawn::kBikeOffset, 1e-4f) << row.what;
            EXPECT_NEAR(glm::dot(aside, spawn->transform().forward()), 0.0f, 1e-4f) << row.what;
            EXPECT_GT(glm::dot(aside, spawn->transform().right()), 0.0f) << row.what;
        }
    }
}

TEST_F(CarSpawnTest, ThePlacedCarIsThePlayersAndWaitsWithItsEngineOffForTheAvatarToGetIn) {
    Load({});
    GameObject* car = spawn->spawnedCar();
    ASSERT_NE(car, nullptr);
    auto* controller = car->GetComponent<CarController>();
    EXPECT_EQ(car->tag(), CarSpawn::kPlayerCarTag);
    EXPECT_FALSE(controller->canControl) << "the touch panel must not drive an empty car";
    // Twenty frames of 0.02 are 0.4 seconds, enough to catch a controller that starts the engine
    // in its own first updates.
    for (int i = 0; i < 20; ++i) {
        runtime->Step(0.02f);
    }
    EXPECT_FALSE(controller->engineRunning);
}

TEST_F(CarSpawnTest, AnEmptyCarListLogsAndPlacesNothing) {
    // Bikes are on offer here, so the missing bike shows that none is placed without a car.
    Load({.cars = 0, .bikes = 3});
    EXPECT_EQ(spawn->spawnedCar(), nullptr);
    EXPECT_EQ(spawn->spawnedBike(), nullptr);
    EXPECT_TRUE(Log::Contains("CarSpawn:"));
}

}  // namespace
}  // namespace lurno::test
