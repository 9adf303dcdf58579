// The parking mission in the real "City": the offer on the zone, the start (refused while the
// avatar is busy), the course built round the car, the crash menu, Restart and its growing
// reward, the payout and the ladder's wrap, the unpaid skip by advert, and Exit putting the
// car and its tuning back; the zone's hull-only entry and its absence in surf and portal mode.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/AdvertService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/adverts/AdvertManager.h"
#include "game/avatar/AICharacterControl.h"
#include "game/avatar/DetectBody.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/SceneCanvas.h"
#include "game/flow/TextNote.h"
#include "game/modes/JoinParkSystem.h"
#include "game/modes/LevelCreator.h"
#include "game/modes/ModeManager.h"
#include "game/modes/ParkPropKinds.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/ParkingSystem.h"
#include "game/profile/ProfileKeys.h"
#include "support/SeatedPlayer.h"

namespace lurno::test {
namespace {

// The fixture keeps plain pointers into the loaded scene (parking, car, zone). They hold only
// until the next Load, so a test that loops over cases calls OpenCity in each pass to fetch them
// again.
class ParkingSystemTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The physics world is built on the fixture's runtime, so FlowTest::SetUp has to run
        // first.
        world = std::make_unique<PhysicsWorld>(*runtime);
        // A local advert service whose outcome is Earned makes a rewarded advert end in its
        // reward, with no real advert network involved.
        AdvertService::Install(std::make_unique<LocalAdvertService>(AdvertOutcome::Earned));
        StartMoneyTaken();
    }
    void TearDown() override {
        // The scene goes first, while the physics world its bodies and colliders belong to still
        // exists. The world in turn goes before FlowTest::TearDown, because it was built on the
        // runtime. The resets between them clear static state that would otherwise carry over into
        // the next test.
        SceneManager::Shutdown();
        AdvertManager::Reset();
        AdvertService::Install(nullptr);
        ModeManager::Reset();
        world.reset();
        FlowTest::TearDown();
    }
    // The City with the avatar in his car, stood still.
    void OpenCity() {
        // The scene gets a second to settle before the avatar is seated, and half a second more
        // follows so the car is at rest when a test records its place. ASSERT macros need a
        // function returning void, so the results go out through the fixture's members.
        Load("City");
        StepSeconds(1.0f);
        ASSERT_TRUE(SeatPlayerInCar());
        StepSeconds(0.5f);
        GameObject* canvas = SceneManager::Find(SceneCanvas::kName);
        ASSERT_NE(canvas, nullptr);
        parking = canvas->GetComponent<ParkingSystem>();
        ASSERT_NE(parking, nullptr);
        car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag)->GetComponent<CarController>();
        ASSERT_NE(car, nullptr);
        // The true argument also finds inactive objects. The surf and portal test needs that,
        // because it expects the zone to exist but be switched off.
        zone = SceneManager::ActiveScene()->Find(JoinParkSystem::kZoneName, true);
        ASSERT_NE(zone, nullptr);
    }
    // Start, and wait until the course stands and the car is on its start.
    void StartCourse() {
        // CreateParkArea only begins the build, which then runs over many frames while
        // isBuilding() stays true. The 20 second limit turns a build that never ends into a failed
        // test instead of a hang.
        parking->CreateParkArea();
        ASSERT_TRUE(parking->isBuilding());
        ASSERT_TRUE(StepUntil([&] { return !parking->isBuilding(); }, 20.0f));
        Step();
    }
    void Crash() {
        // ParkingFlags is static state that the parking system reads in its own update, so setting
        // the flag and running one frame is enough to bring up the crash menu without a real
        // collision.
        ParkingFlags::isCrashed = true;
        Step();
        ASSERT_TRUE(parking->crashMenuShown());
    }
    // Completes the course the way the car does, and waits out the celebration.
    void Finish() {
        ParkingFlags::isFinished = true;
        Step();
        ASSERT_TRUE(parking->isCompleting());
        // The payout and the move to the next course come after the celebration, so the wait runs
        // a tenth of a second past its length before a test looks at the saved values.
        StepSeconds(ParkingSystem::kCelebrationSeconds + 0.1f);
    }
    // Runs `action` inside the next frame's update, where the game's own handlers run (a body
    // placed between two frames is pulled back by its interpolation).
    void DuringFrame(std::function<void()> action) {
        // With a delay of zero the action waits for the frame that Step runs, and it is done
        // before this helper returns. That is why the callers can capture their locals by
        // reference.
        parking->Invoke(std::move(action), 0.0f);
        Step();
    }
    // Inactive objects are searched too, since the offer's texts are read while the car is away
    // from the zone. A missing object gives "<missing>", which fails the comparison with a
    // readable message instead of dereferencing null; an object that is found must carry a Text.
    static std::string TextOf(std::string_view name) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        return object != nullptr ? object->GetComponent<Text>()->text : "<missing>";
    }
    // The car is placed kStartLift above the start marker and drops onto its wheels from there.
    // Checks made right after placement can therefore be tight, while checks made some frames
    // later need more room.
    glm::vec3 StartPosition() const {
        return parking->startPos->transform().position() +
               glm::vec3(0.0f, ParkingSystem::kStartLift, 0.0f);
    }

    std::unique_ptr<PhysicsWorld> world;
    ParkingSystem* parking = nullptr;
    CarController* car = nullptr;
    GameObject* zone = nullptr;
};

// The saved level counts from 0 and the offer shows it from 1. The money shown is 40000 plus 3000
// for each course already done, so level 4 gives 40000 + 12000 = 52000 and level 19 gives 97000.
// The gold is 50 for each finished ladder, so 2 gives 100.
TEST_F(ParkingSystemTest, OfferShowsTheNextCourseWithItsMoneyAndGold) {
    struct Case {
        int parkLevel;
        int extraReward;
        const char* level;
        const char* money;
        const char* gold;
    };
    for (const Case& c :
         {Case{0, 0, "Level: 1", "40000", "0"}, Case{4, 2, "Level: 5", "52000", "100"},
          Case{19, 1, "Level: 20", "97000", "50"}}) {
        SCOPED_TRACE(c.level);
        // Both values are saved before the City loads, so the texts are filled from them while the
        // scene starts up.
        PrefsStore::SetInt(ProfileKeys::kParkLevel, c.parkLevel);
        PrefsStore::SetInt(ProfileKeys::kExtraRewardParking, c.extraReward);
        OpenCity();
        EXPECT_EQ(TextOf("ParkLevelText"), c.level);
        EXPECT_EQ(TextOf("ParkRewardText"), c.money);
        EXPECT_EQ(TextOf("ParkExtraRewardText"), c.gold);
    }
}

// The car carries both a hull mesh and a box volume for DetectBody, and only the hull may count as
// arriving at the zone. The first half checks that filter directly; the second half moves the car
// in and out and follows the panel's fade.
TEST_F(ParkingSystemTest, OnlyTheCarsHullOpensTheOfferAndLeavingFadesItOut) {
    OpenCity();
    GameObject& root = car->gameObject();
    const auto* hull = root.GetComponentInChildren<MeshCollider>();
    const auto* body = root.GetComponentInChildren<DetectBody>(true);
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(JoinParkSystem::IsPlayerCarHull(*hull));
    EXPECT_FALSE(JoinParkSystem::IsPlayerCarHull(*body->gameObject().GetComponent<BoxCollider>()));
    // A mesh collider of anything else (the prop pool's ramps) does not count either.
    bool rampFound = false;
    // The prop pool is inactive at this point, so the walk has to reach inactive descendants as
    // well. Only the first mesh collider met is tested, and rampFound proves that there was one.
    parking->parkObjects->ForEachDescendant([&](GameObject& object) {
        if (auto* ramp = object.GetComponent<MeshCollider>(); ramp != nullptr && !rampFound) {
            rampFound = true;
            EXPECT_FALSE(JoinParkSystem::IsPlayerCarHull(*ramp));
        }
    });
    EXPECT_TRUE(rampFound);

    auto* panel = zone->GetComponent<JoinParkSystem>()->joinPark_Panel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    Rigidbody* carBody = car->rigidbody();
    // The velocity is cleared together with the move so the car stays where it is put and does not
    // roll out of the zone during the fade.
    DuringFrame([&] {
        carBody->SetVelocity(glm::vec3(0.0f));
        car->transform().SetPosition(zone->transform().position() + glm::vec3(0, 0.3f, 0));
    });
    // After 0.3 seconds the panel has to be on and partly faded in; a further second takes alpha
    // to exactly 1.
    StepSeconds(0.3f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_GT(panel->alpha, 0.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    DuringFrame([&] {
        carBody->SetVelocity(glm::vec3(0.0f));
        car->transform().SetPosition(zone->transform().position() + glm::vec3(0, 0.3f, 30.0f));
    });
    // On leaving, the panel has to fade to 0 before it is switched off, so both the alpha and the
    // active state are checked once the fade has had time to finish.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(ParkingSystemTest, InSurfOrPortalModeTheZoneIsAbsent) {
    for (const bool portal : {false, true}) {
        SCOPED_TRACE(portal ? "portal" : "surf");
        // The mode flags are static, so the reset clears surf mode before the portal pass. The
        // flag is then set ahead of the load, because the zone's state is settled as the scene
        // comes up.
        ModeManager::Reset();
        (portal ? ModeManager::portalMode : ModeManager::surfMode) = true;
        OpenCity();
        EXPECT_FALSE(zone->activeSelf());
    }
}

TEST_F(ParkingSystemTest, StartingWhileTheAvatarIsBusySaysWaitAndChangesNothing) {
    OpenCity();
    GameObject* avatar = SceneManager::Find(AICharacterControl::kName);
    // Clearing this flag is what makes the avatar count as busy. The refusal has to come before
    // any change, so the checks after it cover the mission flag, the build, the zone and the prop
    // pool.
    avatar->GetComponent<AICharacterControl>()->isUseableButton = false;
    parking->CreateParkArea();
    EXPECT_EQ(TextNote::textNote->text, ParkingSystem::kWaitMessage);
    EXPECT_FALSE(ParkingFlags::isInParking);
    EXPECT_FALSE(parking->isBuilding());
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_FALSE(parking->parkObjects->activeSelf());
}

TEST_F(ParkingSystemTest, TheBuildHidesTheCarUnderAFixedCameraThenPutsItOnTheStart) {
    OpenCity();
    // The car's own torque is kept so that the later check can tell that the parking tuning really
    // replaced it, and did not just happen to equal it.
    const float ownTorque = car->engineTorque;
    parking->CreateParkArea();
    // Three frames in, the build has hidden things but is not finished, which is the only moment
    // the hidden car and the stopped camera can be seen.
    Step(3);
    EXPECT_TRUE(ParkingFlags::isInParking);
    EXPECT_FALSE(car->gameObject().activeSelf());
    // SceneManager::Find returns only active objects, so a null result here means the avatar is
    // hidden, not destroyed.
    EXPECT_FALSE(SceneManager::Find(AICharacterControl::kName) != nullptr);
    EXPECT_FALSE(parking->vehicleCamera->enabled());
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_FALSE(parking->parkingArea->activeSelf());
    EXPECT_FALSE(parking->parkingGrass->activeSelf());
    EXPECT_FALSE(parking->parkingMovingObjects->activeSelf());
    EXPECT_TRUE(parking->parkObjects->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !parking->isBuilding(); }, 20.0f));
    EXPECT_TRUE(car->gameObject().activeSelf());
    EXPECT_TRUE(parking->vehicleCamera->enabled());
    EXPECT_FLOAT_EQ(parking->vehicleCamera->TPSHeight, ParkingSystem::kMissionCameraHeight);
    EXPECT_FLOAT_EQ(car->engineTorque, parking->engineTorque);
    EXPECT_NE(car->engineTorque, ownTorque);
    EXPECT_LT(glm::distance(car->transform().position(), StartPosition()), 0.05f);
    EXPECT_FALSE(car->rigidbody()->isKinematic);
    EXPECT_TRUE(parking->missionButtons->activeSelf());
    // Course 1's props stand, and only those.
    const LevelCreator* course = parking->currentLevel();
    ASSERT_NE(course, nullptr);
    // A course holds one list of poses per kind of prop, and the sum of their sizes is the number
    // of props that should stand.
    size_t listed = 0;
    for (const auto& poses : course->props) {
        listed += poses.size();
    }
    size_t active = 0;
    parking->parkObjects->ForEachDescendant([&](GameObject& object) {
        // A prop is a direct child of a known kind's group, and that group is a direct child of
        // the pool. Testing both levels keeps the groups themselves and the parts inside a prop
        // out of the count. Equal numbers then mean that the pool's spare props stayed hidden.
        const GameObject* group = object.parent();
        if (group != nullptr && group->parent() == parking->parkObjects.Get() &&
            ParkPropKinds::ByGroup(group->name()) && object.activeSelf()) {
            ++active;
        }
    });
    EXPECT_EQ(active, listed);
}

// The payout is 45000 plus 1500 times the course number, plus the restart reward. Course 1 pays
// 46500, and two restarts at 500 each make it 47500. Course 2 pays 48000, one restart there adds
// 530, which gives 48530, and the one finished ladder adds 50 gold.
TEST_F(ParkingSystemTest, PayoutGrowsWithTheCourseTheRestartsAndTheLaddersDone) {
    struct Case {
        int parkLevel;
        int restarts;
        int extraReward;
        int money;
        int gold;
        const char* shown;  // the restart reward shown before the finish
    };
    for (const Case& c : {Case{0, 0, 0, 46500, 0, ""}, Case{0, 2, 0, 47500, 0, "1000"},
                          Case{1, 1, 1, 48530, 50, "530"}}) {
        SCOPED_TRACE(::testing::Message()
                     << "course " << c.parkLevel + 1 << ", " << c.restarts << " restarts");
        PrefsStore::SetInt(ProfileKeys::kMoney, 0);
        PrefsStore::SetInt(ProfileKeys::kPMoney, 0);
        PrefsStore::SetInt(ProfileKeys::kParkLevel, c.parkLevel);
        PrefsStore::SetInt(ProfileKeys::kExtraRewardParking, c.extraReward);
        OpenCity();
        StartCourse();
        for (int i = 0; i < c.restarts; ++i) {
            Crash();
            EXPECT_TRUE(car->rigidbody()->isKinematic);
            // The car is moved 5 units off its start (3 across, 4 along), so the distance check
            // passes only if Restart really puts it back. No frame runs between the move and the
            // check, so interpolation does not come into it.
            car->transform().SetPosition(StartPosition() + glm::vec3(3.0f, 0.0f, 4.0f));
            parking->Restart();
            EXPECT_FALSE(parking->crashMenuShown());
            EXPECT_FALSE(car->rigidbody()->isKinematic);
            EXPECT_LT(glm::distance(car->transform().position(), StartPosition()), 0.05f);
        }
        if (c.restarts > 0) {
            EXPECT_TRUE(parking->restartReward_Panel->activeSelf());
            EXPECT_EQ(parking->restartReward_Text->text, c.shown);
        }
        Finish();
        EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kMoney), c.money);
        EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kPMoney), c.gold);
        EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kParkLevel), c.parkLevel + 1);
        // The quest counter is not cleared between the cases. The second case still expects 1
        // after the first left 1 behind, so the value has to follow the course number; adding one
        // per finish would give 2.
        EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kQuestParkingLevelCount), c.parkLevel + 1);
        EXPECT_EQ(parking->restartReward, 0);
        EXPECT_FALSE(parking->restartReward_Panel->activeSelf());
        // The next course is being built at once.
        EXPECT_TRUE(parking->isBuilding());
        EXPECT_TRUE(ParkingFlags::isInParking);
    }
}

TEST_F(ParkingSystemTest, RefreshPutsTheCarBackWithoutReward) {
    OpenCity();
    StartCourse();
    // Mid-drive, on its wheels and rolling: the button puts it back on the start.
    car->rigidbody()->SetVelocity(car->transform().forward() * 3.0f);
    // At 3 units a second the car could cover 4.5 in this time. The assertion below asks for more
    // than 2, which leaves room for the wheels to slow it while still proving that it left the
    // start.
    StepSeconds(1.5f);
    ASSERT_GT(glm::distance(car->transform().position(), StartPosition()), 2.0f);
    DuringFrame([&] { parking->refreshButton->onClick.Invoke(); });
    StepSeconds(0.1f);
    EXPECT_LT(glm::distance(car->transform().position(), StartPosition()), 0.3f);
    // Stopped there, dropping onto its wheels from the start's lift.
    const glm::vec3 velocity = car->rigidbody()->velocity();
    // Only the horizontal speed counts, because the car may still be falling from the lift.
    EXPECT_LT(glm::length(glm::vec2(velocity.x, velocity.z)), 0.5f);
    EXPECT_FALSE(ParkingFlags::isCrashed);
    EXPECT_EQ(parking->restartReward, 0);
}

TEST_F(ParkingSystemTest, TheLastCourseEndsTheMissionAndStartsTheLadderOverWithMoreGold) {
    OpenCity();
    const int last = static_cast<int>(parking->levels.size()) - 1;
    ASSERT_GE(last, 19);
    // The level can be saved after the City is open, because the course is chosen when the start
    // is pressed. The money check below reads the balance without clearing it first, so it also
    // relies on the profile starting at 0.
    PrefsStore::SetInt(ProfileKeys::kParkLevel, last);
    StartCourse();
    Finish();
    EXPECT_FALSE(ParkingFlags::isInParking);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kParkLevel), 0);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kExtraRewardParking), 1);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kMoney), 45000 + 1500 * (last + 1));
    EXPECT_TRUE(zone->activeSelf());
    // The next ladder pays 50 gold a course.
    StartCourse();
    Finish();
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kPMoney), 50);
}

TEST_F(ParkingSystemTest, TheAdvertSkipsTheCourseUnpaidAndDropsTheRestartReward) {
    OpenCity();
    // The advert has to finish loading before it can be shown, so this wait comes before the skip
    // is asked for.
    StepSeconds(LocalAdvertService::kLoadSeconds + 0.2f);
    StartCourse();
    Crash();
    parking->Restart();
    // The restart earns 500 first, so that the zero at the end proves the skip dropped a reward
    // that really existed.
    ASSERT_EQ(parking->restartReward, 500);
    Crash();
    parking->SkipLevelRewardedVideo();
    StepSeconds(LocalAdvertService::kShowSeconds + 0.5f);
    EXPECT_FALSE(parking->crashMenuShown());
    ASSERT_TRUE(parking->isCompleting());
    StepSeconds(ParkingSystem::kCelebrationSeconds + 0.1f);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kParkLevel), 1);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kMoney), 0);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kPMoney), 0);
    EXPECT_EQ(parking->restartReward, 0);
}

TEST_F(ParkingSystemTest, ExitPutsTheCarBackWithItsOwnTuningAndTheAreaAsItWas) {
    OpenCity();
    const glm::vec3 place = car->transform().position();
    const float yaw = car->transform().eulerAngles().y;
    const float torque = car->engineTorque;
    const float brake = car->brakeTorque;
    const float top = car->maxSpeed;
    const float idle = car->minEngineRPM;
    const float clutch = car->clutchInertia;
    const float height = parking->vehicleCamera->TPSHeight;
    StartCourse();
    // A second entry while the mission runs must not take the parking tuning for the car's own.
    parking->EnterParkingMode();
    // Exit is called from the crash menu because that is the harder state: the body is kinematic
    // and the menu is open, and both have to be undone along with the tuning.
    Crash();
    parking->Exit();
    EXPECT_FALSE(ParkingFlags::isInParking);
    EXPECT_LT(glm::distance(car->transform().position(), place), 0.05f);
    EXPECT_NEAR(car->transform().eulerAngles().y, yaw, 0.1f);
    EXPECT_FALSE(car->rigidbody()->isKinematic);
    EXPECT_FLOAT_EQ(car->engineTorque, torque);
    EXPECT_FLOAT_EQ(car->brakeTorque, brake);
    EXPECT_FLOAT_EQ(car->maxSpeed, top);
    EXPECT_FLOAT_EQ(car->minEngineRPM, idle);
    EXPECT_FLOAT_EQ(car->clutchInertia, clutch);
    EXPECT_FLOAT_EQ(parking->vehicleCamera->TPSHeight, height);
    EXPECT_FALSE(parking->crashMenuShown());
    EXPECT_FALSE(parking->parkObjects->activeSelf());
    EXPECT_TRUE(parking->parkingArea->activeSelf());
    EXPECT_TRUE(parking->parkingGrass->activeSelf());
    EXPECT_TRUE(parking->parkingMovingObjects->activeSelf());
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_FALSE(parking->missionButtons->activeSelf());
    // The button's handler has to go on exit, or a later mission would add a second one and a
    // single press would act twice.
    EXPECT_EQ(parking->refreshButton->onClick.Count(), 0u);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kParkLevel), 0);
    // The body volume is back and the avatar can get out again.
    const auto* body = car->gameObject().GetComponentInChildren<DetectBody>(true);
    EXPECT_TRUE(body->gameObject().GetComponent<BoxCollider>()->enabled());
    // The avatar needs some frames after Exit to take his seat again and offer the button for
    // getting out.
    StepSeconds(0.5f);
    auto* avatar =
        SceneManager::Find(AICharacterControl::kName)->GetComponent<AICharacterControl>();
    EXPECT_TRUE(avatar->inVehicle);
    EXPECT_TRUE(avatar->EnterExitCar->activeSelf());
}

TEST_F(ParkingSystemTest, AMissionEndsWithItsMap) {
    OpenCity();
    StartCourse();
    ASSERT_TRUE(ParkingFlags::isInParking);
    // The mission flag is static and outlives the scene, so loading a map has to clear it.
    // Otherwise the fresh City would open with a mission running that has no course.
    Load("City");
    EXPECT_FALSE(ParkingFlags::isInParking);
}

}  // namespace
}  // namespace lurno::test
