// The avatar of a real map ("City", with the garage's car placed by the spawner) getting into
// and out of the car: the door opened and shut by the entry, the hand-over to the driving
// interface, a drive and the exit beside the door; and the cases that refuse or shorten the
// steps (two cars, a wall at the door, a moving car, a drop under the door, a race or a
// parking mission).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/cars/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiQuery.h"
#include "game/avatar/AICharacterControl.h"
#include "game/avatar/DetectBody.h"
#include "game/avatar/VehicleParts.h"
#include "game/car/CarController.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/FlowFixture.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/RacingSystem.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

// Runs the avatar's way into and out of the car inside the loaded "City" scene. SetUp picks the
// car, loads the map and looks up the avatar, the car and its door parts; the tests then place the
// avatar, press the enter/exit button and step time until a flag on the avatar changes. The
// looked-up pointers belong to the scene, so they hold until TearDown, and a later SetUp fills
// them again. A test that wants another car sets carName before SetUp runs.
class OnFootMapTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Built on the runtime that the base set-up leaves, so it follows FlowTest::SetUp and
        // comes before the map is loaded.
        world = std::make_unique<PhysicsWorld>(*runtime);
        StartMoneyTaken();
        // The selection is stored as a position in the garage order, so the name is looked up
        // first: the third name is stored as 2. It must be written before Load places the car. An
        // unknown name ends SetUp here, and an empty one leaves the stored selection alone.
        if (!carName.empty()) {
            const auto order = CarTemplates::GarageOrder();
            const auto chosen = std::find(order.begin(), order.end(), carName);
            ASSERT_NE(chosen, order.end()) << carName;
            PrefsStore::SetInt(CarSpawn::SelectedCarKey(),
                               static_cast<int>(chosen - order.begin()));
        }
        Load("City");
        StepSeconds(1.0f);
        Scene& scene = *SceneManager::ActiveScene();
        GameObject* avatarObject = scene.Find(AICharacterControl::kName);
        ASSERT_NE(avatarObject, nullptr);
        avatar = avatarObject->GetComponent<AICharacterControl>();
        ASSERT_NE(avatar, nullptr);
        // Found by its tag, so the lookup works whichever model was chosen.
        car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
        ASSERT_NE(car, nullptr);
        controller = car->GetComponent<CarController>();
        target = car->FindDeepChild(VehicleParts::kTarget);
        door = car->FindDeepChild(VehicleParts::kDoor);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(door, nullptr);
    }
    // The reverse of SetUp: the scene goes first, while the physics world is still there, then the
    // world, then the base that holds the runtime.
    void TearDown() override {
        SceneManager::Shutdown();
        world.reset();
        FlowTest::TearDown();
    }

    // Puts the avatar on foot `out` metres outside the door target, away from the car.
    void StandBy(GameObject& vehicle, float out = 0.8f) {
        // This local hides the member of the same name: it is the door target of the vehicle
        // passed in, not the hinged door, so the helper works for a second car too.
        GameObject* door = vehicle.FindDeepChild(VehicleParts::kTarget);
        ASSERT_NE(door, nullptr);
        // The target's forward points into the car, so subtracting it moves him outwards. The
        // target lies at street height, and the 5 cm lift starts him just above the ground rather
        // than in it.
        avatar->transform().SetPosition(door->transform().position() -
                                        door->transform().forward() * out + glm::vec3(0, 0.05f, 0));
        // Gives the physics and the avatar time to notice the car's volume before a test reads the
        // buttons.
        StepSeconds(0.5f);
    }
    // Needs both the on-foot button and the one of the driving interface to be switched on. It
    // reads their own switches, not those of their parents, so it gives the same answer on foot
    // and at the wheel.
    bool ButtonShown() const {
        return avatar->EnterExitFree->activeSelf() && avatar->EnterExitCar->activeSelf();
    }
    // Turns the angle into a signed one: 350 becomes -10, while 30 stays 30. Without this a door a
    // hair past shut would read as almost 360 and pass for wide open.
    float DoorYaw() const {
        float yaw = door->transform().localEulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
    // Presses once and steps until he sits. False means he was not seated within `limit` seconds.
    // He has to be standing in the car's volume already, so callers use StandBy first.
    bool GetIn(float limit = 15.0f) {
        avatar->EnterExitButton();
        return StepUntil([&] { return avatar->inVehicle; }, limit);
    }
    // A second car parked alongside on the driver's side, door to door with the first; the
    // space between them lies in both cars' volumes.
    GameObject& ParkSecondCar() {
        GameObject& other = GameObject::Instantiate(*car);
        // The driver's side is the car's left, hence the negative factor on its right vector.
        other.transform().SetPosition(car->transform().position() +
                                      car->transform().right() * -3.6f);
        // The half turn brings the second car's driver's door round to face the first one's;
        // without it that door would be on the far side.
        other.transform().SetRotation(car->transform().rotation() *
                                      glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        StepSeconds(0.5f);
        return other;
    }
    // Waits up to ten seconds for the car to come to rest, rolling either way. The exit is refused
    // while the car moves faster than kCarExitSpeed, so tests call this before pressing the button
    // from the seat.
    bool Settle() {
        return StepUntil([&] { return std::abs(controller->speed) < 0.1f; }, 10.0f);
    }

    std::string_view carName;  // the player's car, by catalogue name; the first when empty
    std::unique_ptr<PhysicsWorld> world;
    AICharacterControl* avatar = nullptr;
    GameObject* car = nullptr;
    CarController* controller = nullptr;
    // The spot beside the driver's door that the avatar is measured against; it moves along with
    // the car.
    GameObject* target = nullptr;
    // The hinged part itself, whose local yaw DoorYaw reads; near 0 means shut.
    GameObject* door = nullptr;
};

TEST_F(OnFootMapTest, TheMapOpensWithTheAvatarOnFootAFewMetresFromTheCarFacingIt) {
    EXPECT_FALSE(avatar->inVehicle);
    // What should be on is checked through its parents as well, since an active object under an
    // inactive parent would not show; for what should be off, its own switch is enough.
    EXPECT_TRUE(avatar->humanControllers->activeInHierarchy());
    EXPECT_TRUE(avatar->MultipurposeCameraRig->activeInHierarchy());
    EXPECT_FALSE(avatar->VexoCanvas->activeSelf());
    EXPECT_FALSE(avatar->VexoCamera->activeSelf());
    EXPECT_FALSE(controller->canControl);
    EXPECT_FALSE(controller->engineRunning);
    glm::vec3 toCar = car->transform().position() - avatar->transform().position();
    // Height is dropped so that the distance and the facing are judged on the ground plane.
    toCar.y = 0.0f;
    EXPECT_GT(glm::length(toCar), 3.0f);
    EXPECT_LT(glm::length(toCar), 8.0f);
    // A dot product of 0.9 allows him to look about 26 degrees to either side of the car.
    EXPECT_GT(glm::dot(glm::normalize(toCar), avatar->transform().forward()), 0.9f);
    EXPECT_FALSE(ButtonShown()) << "not in the car's volume yet";
}

TEST_F(OnFootMapTest, TheEntryOpensAndShutsTheDoorThenHandsOverToTheDrivingInterface) {
    StandBy(*car);
    ASSERT_TRUE(ButtonShown());
    avatar->EnterExitButton();
    // The door is shut again by the time he sits, so its opening cannot be seen afterwards. The
    // wait below therefore records the peak yaw and whether the hand ever held the door, looking
    // again while the entry runs.
    float widest = 0.0f;
    bool seenEntering = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            widest = std::max(widest, DoorYaw());
            seenEntering = seenEntering || avatar->doorFollowHand;
            return avatar->inVehicle;
        },
        15.0f));
    EXPECT_TRUE(seenEntering) << "he walked to the door and played the entry";
    EXPECT_GT(widest, 30.0f) << "the door swung open";
    EXPECT_NEAR(DoorYaw(), 0.0f, 0.5f) << "and is shut once he sits";
    EXPECT_TRUE(avatar->seatedInCar);
    EXPECT_EQ(AICharacterControl::currentVehicle, AICharacterControl::kCar);
    // Control is handed over at the moment he counts as seated, whereas the engine is checked a
    // little later, after 0.3 s.
    EXPECT_TRUE(controller->canControl);
    StepSeconds(0.3f);
    EXPECT_TRUE(controller->engineRunning);
    EXPECT_TRUE(avatar->VexoCanvas->activeSelf());
    EXPECT_TRUE(avatar->VexoCamera->activeSelf());
    EXPECT_FALSE(avatar->humanControllers->activeSelf());
    EXPECT_FALSE(avatar->MultipurposeCameraRig->activeSelf());
    StepSeconds(0.5f);
    // Once seated he is held on the car's anchor to within a millimetre, not merely somewhere near
    // the seat.
    const GameObject* anchor = car->FindDeepChild(VehicleParts::kIKPosition);
    EXPECT_LT(glm::distance(avatar->transform().position(), anchor->transform().position()), 1e-3f);
}

TEST_F(OnFootMapTest, ADriveOfAHundredMetresThenTheExitLeavesHimBesideTheDriversDoor) {
    StandBy(*car);
    ASSERT_TRUE(GetIn());
    StepSeconds(1.0f);
    const glm::vec3 start = car->transform().position();
    // The pedals are pressed through the interface, as a player would, so the drive also proves
    // that the driving interface is live after the hand-over.
    GameObject* gas = UiQuery::FindTappable("Gas");
    ASSERT_NE(gas, nullptr);
    // Gas and brake use separate pointer numbers, 3 and 4, and each release names the number that
    // made the press.
    ASSERT_TRUE(PointerRouter::Press(*gas, 3));
    ASSERT_TRUE(StepUntil(
        [&] { return glm::distance(car->transform().position(), start) > 100.0f; }, 30.0f));
    PointerRouter::Release(gas, 3);
    GameObject* brake = UiQuery::FindTappable("Brake");
    ASSERT_NE(brake, nullptr);
    ASSERT_TRUE(PointerRouter::Press(*brake, 4));
    // The brake is let go just before the car stands still; Settle then waits for the rest, down
    // to below 0.1.
    ASSERT_TRUE(StepUntil([&] { return std::abs(controller->speed) < 0.3f; }, 15.0f));
    PointerRouter::Release(brake, 4);
    ASSERT_TRUE(Settle());
    StepSeconds(0.3f);
    avatar->EnterExitButton();
    // The flag goes down as the exit starts and comes back when it is over, which makes it the
    // signal to wait for; inVehicle alone would not show that the door is shut again.
    EXPECT_FALSE(avatar->isUseableButton) << "busy while the exit plays";
    ASSERT_TRUE(StepUntil([&] { return avatar->isUseableButton; }, 10.0f));
    EXPECT_FALSE(avatar->inVehicle);
    EXPECT_FALSE(controller->canControl);
    EXPECT_FALSE(controller->engineRunning);
    EXPECT_NEAR(DoorYaw(), 0.0f, 0.5f);
    // The target has travelled with the car, so this measures from where the door is now, over a
    // hundred metres from where he got in.
    glm::vec3 off = avatar->transform().position() - target->transform().position();
    off.y = 0.0f;
    EXPECT_LT(glm::length(off), 0.3f) << "beside the driver's door";
    EXPECT_TRUE(avatar->humanControllers->activeSelf());
    EXPECT_FALSE(avatar->VexoCanvas->activeSelf());
    EXPECT_TRUE(avatar->walker->enabled());
    StepSeconds(0.5f);
    EXPECT_TRUE(ButtonShown()) << "still by the car";
}

// The avatar is put on the line between the two door targets, once closer to each. At a share of
// 0.3 he has 30% of the gap to the first car's target and 70% to the other, so the first must win;
// at 0.7 it is the reverse.
TEST_F(OnFootMapTest, OfTwoCarsWhoseVolumesHeStandsInTheNearerDoorWins) {
    for (const float share : {0.3f, 0.7f}) {
        // The framework has already run SetUp before the body, so a pass begins by taking that
        // scene down. The last pass leaves its scene to the framework's own TearDown.
        TearDown();
        SetUp();
        GameObject& other = ParkSecondCar();
        GameObject* otherTarget = other.FindDeepChild(VehicleParts::kTarget);
        ASSERT_NE(otherTarget, nullptr);
        avatar->transform().SetPosition(
            glm::mix(target->transform().position(), otherTarget->transform().position(), share) +
            glm::vec3(0, 0.05f, 0));
        StepSeconds(0.5f);
        // Both doors must be candidates here, or the choice below would prove nothing.
        ASSERT_EQ(avatar->nearTargets.size(), 2u) << share;
        EXPECT_EQ(avatar->bodyVolumeCount, 2) << share;
        EXPECT_TRUE(ButtonShown()) << share;
        avatar->EnterExitButton();
        // Read with no step in between: the press itself fixes the choice.
        EXPECT_EQ(avatar->chosenTarget.Get(), share < 0.5f ? target : otherTarget) << share;
        // The two cars stand 3.6 m apart, so equal positions mean the same car.
        EXPECT_EQ(avatar->car->gameObject().transform().position(),
                  (share < 0.5f ? *car : other).transform().position())
            << share;
    }
}

// The avatar counts the volumes he is in and keeps one door target for each, so walking out of one
// must take away that car's share and nothing else. If leaving simply cleared the state, the
// button would vanish beside a car he can still enter.
TEST_F(OnFootMapTest, LeavingOneOfTwoVolumesKeepsTheButtonsAndTheOtherCarsDoor) {
    GameObject& other = ParkSecondCar();
    GameObject* otherTarget = other.FindDeepChild(VehicleParts::kTarget);
    avatar->transform().SetPosition(
        glm::mix(target->transform().position(), otherTarget->transform().position(), 0.5f) +
        glm::vec3(0, 0.05f, 0));
    StepSeconds(0.5f);
    ASSERT_EQ(avatar->bodyVolumeCount, 2);
    // Out past the first car's volume, towards the second car.
    avatar->transform().SetPosition(otherTarget->transform().position() +
                                    otherTarget->transform().forward() * 0.3f +
                                    glm::vec3(0, 0.05f, 0));
    StepSeconds(0.5f);
    EXPECT_EQ(avatar->bodyVolumeCount, 1);
    ASSERT_EQ(avatar->nearTargets.size(), 1u);
    EXPECT_EQ(avatar->nearTargets[0].Get(), otherTarget);
    EXPECT_TRUE(ButtonShown());
}

// Checks two separate reasons to refuse. In both cases inVehicle is not enough, as he would still
// be in the car during an exit that had just begun; isUseableButton staying true shows that none
// was started.
TEST_F(OnFootMapTest, AWallAtTheDoorOrACarStillMovingRefusesTheExit) {
    StandBy(*car);
    ASSERT_TRUE(GetIn());
    ASSERT_TRUE(Settle());
    StepSeconds(0.3f);
    {
        GameObject& wall = SceneManager::ActiveScene()->CreateObject("Wall");
        // Centred half a metre above the target and one metre high, the box stands on the target's
        // level and fills the place where he would step out.
        wall.transform().SetPosition(target->transform().position() + glm::vec3(0, 0.5f, 0));
        wall.AddComponent<BoxCollider>().size = {0.4f, 1.0f, 0.4f};
        StepSeconds(0.1f);
        avatar->EnterExitButton();
        StepSeconds(0.5f);
        EXPECT_TRUE(avatar->inVehicle) << "the wall blocks the door side";
        EXPECT_TRUE(avatar->isUseableButton);
        // The wall has to be gone before the second case, otherwise it could be what refuses the
        // exit there.
        GameObject::Destroy(wall);
        StepSeconds(0.1f);
    }
    auto* body = car->GetComponent<Rigidbody>();
    body->SetVelocity(car->transform().forward() * 1.0f);  // 3.6 km/h
    // A short run lets the controller measure the new velocity, before the car has time to slow
    // down again.
    StepSeconds(0.05f);
    // Makes sure the car really is too fast, so that the refusal below has the cause being tested.
    ASSERT_GT(std::abs(controller->speed), AICharacterControl::kCarExitSpeed);
    avatar->EnterExitButton();
    EXPECT_TRUE(avatar->inVehicle) << "moving faster than " << AICharacterControl::kCarExitSpeed;
    EXPECT_TRUE(avatar->isUseableButton);
}

TEST_F(OnFootMapTest, ACarOverADropLetsHimOutOntoTheGroundBelowAtOnce) {
    StandBy(*car);
    ASSERT_TRUE(GetIn());
    // Held 2 m above the street: nothing within 0.5 under the door, the street within 5.
    auto* body = car->GetComponent<Rigidbody>();
    // A kinematic body is not pulled down by gravity, so the car stays up where it is put.
    body->isKinematic = true;
    body->MovePosition(car->transform().position() + glm::vec3(0, 2.0f, 0));
    StepSeconds(0.5f);
    // The lift must not have left a speed that would refuse the exit by itself.
    ASSERT_LT(std::abs(controller->speed), AICharacterControl::kCarExitSpeed);
    Step();
    // The target rose with the car from street level, so the street lies 2 m below it.
    const float groundY = target->transform().position().y - 2.0f;
    ASSERT_TRUE(avatar->isCanUseEnterExit) << controller->speed;
    // Together with the check above this rules out the refusals: the button is usable and nothing
    // stands at the door, which leaves the drop as the special case.
    ASSERT_TRUE(AICharacterControl::SideClear(target->transform()));
    avatar->EnterExitButton();
    // No step lies between the press and this check, so the exit is done inside the press, without
    // the clip that keeps the button busy on level ground.
    EXPECT_FALSE(avatar->inVehicle) << "out at once";
    EXPECT_TRUE(avatar->isUseableButton);
    EXPECT_NEAR(avatar->transform().position().y, groundY, 0.1f);
    EXPECT_TRUE(avatar->humanControllers->activeSelf());
    EXPECT_FALSE(controller->canControl);
}

TEST_F(OnFootMapTest, ADoorThePathCannotReachSeatsHimAtOnce) {
    // Parked against a wall on the driver's side: the wall's footprint, cut out of the path
    // mesh, takes in the door target.
    const Transform& frame = car->transform();
    // The door target in the car's own frame, where the driver's side has negative x; it hides the
    // member `door`.
    const glm::vec3 door = glm::vec3(frame.InverseTransformPoint(target->transform().position()));
    // The wall's inner face, 0.55 m further in than the target. The wall is 3 m wide and centred
    // 1.5 m outside that face: with a target at x = -1.0 it runs from -3.45 to -0.45 and so covers
    // the target.
    const float side = door.x + 0.55f;
    GameObject& wall = SceneManager::ActiveScene()->CreateObject("Wall");
    wall.transform().SetPosition(frame.TransformPoint({side - 1.5f, 1.0f, 0.0f}));
    wall.transform().SetRotation(frame.rotation());
    // An obstacle for path finding with no collider, so it takes the door off the path mesh
    // without giving physics a wall to meet.
    wall.AddComponent<NavMeshObstacle>().size = {3.0f, 2.0f, 7.0f};
    StepSeconds(0.5f);
    // He stands before the bonnet, on the passenger's half, inside the car's volume.
    const auto* volume = car->FindDeepChild(VehicleParts::kBody)->GetComponent<BoxCollider>();
    // Half a metre right of the middle and half a metre short of the volume's half length, which
    // keeps him in the volume but away from the blocked side.
    avatar->transform().SetPosition(
        frame.TransformPoint({0.5f, 0.05f, 0.5f * volume->size.z - 0.5f}));
    StepSeconds(0.5f);
    ASSERT_TRUE(ButtonShown());
    avatar->EnterExitButton();
    // Checked straight after the press: with no path to the door he is seated in the same call.
    EXPECT_TRUE(avatar->inVehicle) << "no walk and no entry clip";
    EXPECT_TRUE(avatar->seatedInCar);
    EXPECT_FALSE(avatar->doorFollowHand);
    EXPECT_TRUE(avatar->VexoCanvas->activeSelf());
}

TEST_F(OnFootMapTest, TheButtonsStayHiddenWhileARaceOrAParkingMissionRuns) {
    // A row points at the flag itself, so one loop can raise and lower either. The flags are
    // static and outlive the scene, so they have to be false again when the row ends.
    struct Row {
        const char* what;
        bool* flag;
    };
    for (const Row& row : {Row{"a race", &RacingSystem::isInRacing},
                           Row{"a parking mission", &ParkingFlags::isInParking}}) {
        StandBy(*car);
        // Shown before the flag goes up and again after it comes down, so the hiding in between
        // can come from nothing but the flag.
        ASSERT_TRUE(ButtonShown()) << row.what;
        *row.flag = true;
        StepSeconds(0.3f);
        EXPECT_FALSE(ButtonShown()) << row.what;
        *row.flag = false;
        StepSeconds(0.3f);
        EXPECT_TRUE(ButtonShown()) << row.what;
    }
}

TEST_F(OnFootMapTest, StopTheSystemSeatsHimAtOnceAndHeCanGetOutAgain) {
    // Called where the map put him, metres from the car and outside its volume, so being seated
    // cannot be the result of a walk.
    avatar->StopTheSystem();
    EXPECT_TRUE(avatar->inVehicle);
    EXPECT_TRUE(avatar->seatedInCar);
    EXPECT_TRUE(controller->canControl);
    // The button stays away right after the seating and appears once the car is at rest and half a
    // second has passed.
    EXPECT_FALSE(ButtonShown());
    ASSERT_TRUE(Settle());
    StepSeconds(0.5f);
    EXPECT_TRUE(ButtonShown()) << "the still car offers the exit";
    avatar->EnterExitButton();
    EXPECT_TRUE(StepUntil([&] { return !avatar->inVehicle && avatar->isUseableButton; }, 10.0f));
}

TEST_F(OnFootMapTest, TheCarPicksUpAStarOfTheMapItDrivesThrough) {
    GameObject* stars = SceneManager::ActiveScene()->Find("Stars");
    ASSERT_NE(stars, nullptr);
    ASSERT_GT(stars->childCount(), 0u);
    GameObject* star = stars->GetChild(0);
    EXPECT_NE(star->GetComponent<MeshRenderer>(), nullptr) << "a star one can see";
    const glm::vec3 placed = star->transform().position();
    StepSeconds(0.5f);
    // Compares where the star's z axis points with the world's z axis. The limit of 0.01 is a turn
    // of about 0.6 degrees, so a star left unturned would fail.
    EXPECT_GT(glm::distance(star->transform().rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)),
              0.01f)
        << "it spins";
    // Moved under the star where it stands (a kinematic body would meet no static trigger).
    const glm::vec3 at = car->transform().position();
    // Takes the star's place on the ground plane but keeps the car's own height, so the car stays
    // on the road.
    car->GetComponent<Rigidbody>()->MovePosition({placed.x, at.y, placed.z});
    StepSeconds(0.2f);
    // One pick-up has to reach both counters, the map's own and the total.
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::StarCountKey("City")), 1);
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 1);
    EXPECT_EQ(stars->childCount(), 2u);
}

// The same City with the i8, whose gull-wing door hangs from the roof's edge: the door lifts
// for the entry and for the exit and is shut in between, and he gets in and out as through a
// front-hinged door.
class GullWingOnFootTest : public OnFootMapTest {
protected:
    // The name has to be set first, because the base SetUp reads it before loading the map.
    void SetUp() override {
        carName = "i8_withDoor";
        OnFootMapTest::SetUp();
    }
    // The door's lowest point above the ground under the car.
    float DoorBottom() const {
        // Takes the door's vertices to world space and then into the car's frame, so the result
        // changes when the door swings but not when the car moves or leans.
        const Mesh& mesh = *door->GetComponent<MeshFilter>()->sharedMesh();
        float lowest = 1e9f;
        for (const glm::vec3& v : mesh.vertices) {
            lowest = std::min(
                lowest,
                car->transform().InverseTransformPoint(door->transform().TransformPoint(v)).y);
        }
        return lowest;
    }
};

TEST_F(GullWingOnFootTest, TheDoorLiftsForTheEntryAndTheExitAndHeGetsInAndOut) {
    // A result of 0 means that the name starts with this text; whatever follows it does not
    // matter.
    ASSERT_EQ(controller->gameObject().name().rfind("i8_withDoor", 0), 0u);
    const float closed = DoorBottom();
    StandBy(*car);
    ASSERT_TRUE(ButtonShown());
    avatar->EnterExitButton();
    // The peak starts from the shut height, so a door that merely sank would show no rise.
    float widest = 0.0f, lifted = closed;
    ASSERT_TRUE(StepUntil(
        [&] {
            widest = std::max(widest, DoorYaw());
            lifted = std::max(lifted, DoorBottom());
            return avatar->inVehicle;
        },
        15.0f));
    EXPECT_GT(widest, 30.0f) << "the door swung up";
    EXPECT_GT(lifted, closed + 0.3f) << "its lower edge rose";
    EXPECT_NEAR(DoorYaw(), 0.0f, 0.5f) << "and is shut once he sits";
    // The yaw could be near zero while the door sat a little off; the height pins it to within a
    // millimetre of where it began.
    EXPECT_NEAR(DoorBottom(), closed, 1e-3f);
    EXPECT_TRUE(avatar->seatedInCar);
    EXPECT_TRUE(controller->canControl);

    ASSERT_TRUE(Settle());
    StepSeconds(0.3f);
    avatar->EnterExitButton();
    ASSERT_FALSE(avatar->isUseableButton) << "the exit plays";
    // Both peaks start over, or the swing of the entry would pass for that of the exit.
    widest = 0.0f;
    lifted = closed;
    // This time the wait ends with the button and not with inVehicle, so the samples cover the
    // exit until the door is shut.
    ASSERT_TRUE(StepUntil(
        [&] {
            widest = std::max(widest, DoorYaw());
            lifted = std::max(lifted, DoorBottom());
            return avatar->isUseableButton;
        },
        10.0f));
    EXPECT_GT(widest, 30.0f);
    EXPECT_GT(lifted, closed + 0.3f);
    EXPECT_FALSE(avatar->inVehicle);
    EXPECT_FALSE(controller->canControl);
    EXPECT_NEAR(DoorYaw(), 0.0f, 0.5f);
    glm::vec3 off = avatar->transform().position() - target->transform().position();
    off.y = 0.0f;
    EXPECT_LT(glm::length(off), 0.3f) << "beside the door";
    EXPECT_TRUE(avatar->walker->enabled());
}

}  // namespace
}  // namespace lurno::test
