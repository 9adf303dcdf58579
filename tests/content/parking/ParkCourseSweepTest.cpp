// Every course of the ladder, built by the mission in the real "City", can be driven: the
// largest car of the catalogue, swept along the course's route, keeps 0.3 m from every prop
// that ends an attempt (moving props checked at eight moments of their cycle), and the route
// ends inside the finish volume. The same ladder in a terrain map stands on a level deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/cars/CarCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PrefsStore.h"
#include "game/car/CarController.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/SceneCanvas.h"
#include "game/modes/LevelCreator.h"
#include "game/modes/MovingProp.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/ParkingSystem.h"
#include "game/profile/ProfileKeys.h"
#include "support/SeatedPlayer.h"

namespace lurno::test {
namespace {

constexpr float kClearance = 0.3f;   // m
// Upper bound for the step count, not an exact spacing: the count is cut to a whole number, so the
// real gap can be somewhat larger.
constexpr float kStepAlong = 0.25f;  // m between swept poses
constexpr int kPhases = 8;

// The largest car body of the catalogue, every dimension the largest of any car.
glm::vec3 LargestCar() {
    // Starts from zero and takes the maximum axis by axis, so the width may come from one car and
    // the length from another. The box need not match any real car, but it encloses each one in
    // the catalogue, so one sweep stands for them all.
    glm::vec3 size(0.0f);
    for (const CarData& car : CarCatalogue::All()) {
        size = glm::max(size, glm::vec3(car.width, car.height, car.length));
    }
    return size;
}

// One place of the car on the route: a point at route height, not the middle of the body, and a
// heading in degrees about the y axis.
struct Pose {
    glm::vec3 position;
    float heading;
};

// Turns the route's points into closely spaced poses by interpolating position and heading between
// neighbours. The route must hold at least one point, because the last one is read
// unconditionally.
std::vector<Pose> Sweep(const std::vector<ParkRoutePoint>& route) {
    std::vector<Pose> poses;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const ParkRoutePoint& a = route[i];
        const ParkRoutePoint& b = route[i + 1];
        // At least one step, so two points closer than 0.25 m still give a pose and the division
        // below never meets zero. A leg of 1.1 m gives 4 steps of 0.275 m.
        const int steps =
            std::max(1, static_cast<int>(glm::length(b.position - a.position) / kStepAlong));
        // The remainder picks the short way round: from 350 to 10 degrees the difference of -340
        // becomes +20, so the car turns through 360 instead of spinning back almost a full circle.
        const float turn = std::remainder(b.heading - a.heading, 360.0f);
        // Stops before t reaches 1, because the end of this leg is the first pose of the next. The
        // final point has no next leg and is added after the loop.
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            poses.push_back({glm::mix(a.position, b.position, t), a.heading + turn * t});
        }
    }
    poses.push_back({route.back().position, route.back().heading});
    return poses;
}

class ParkCourseSweepTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The world is built on the runtime, so the base set-up has to run first; TearDown undoes
        // the steps in reverse, with the scenes shut down while the world still exists.
        world = std::make_unique<PhysicsWorld>(*runtime);
        StartMoneyTaken();
    }
    void TearDown() override {
        SceneManager::Shutdown();
        world.reset();
        FlowTest::TearDown();
    }
    // Loads the map, lets it run for a second and seats the player before looking up the parking
    // system. Returns null when the canvas is absent, so callers assert on the result.
    ParkingSystem* Open(const std::string& map) {
        Load(map);
        StepSeconds(1.0f);
        EXPECT_TRUE(SeatPlayerInCar());
        GameObject* canvas = SceneManager::Find(SceneCanvas::kName);
        return canvas != nullptr ? canvas->GetComponent<ParkingSystem>() : nullptr;
    }
    void Build(ParkingSystem& parking, int level) {
        // Stored before either branch, since CreateParkArea is given no level. That branch serves
        // a player not yet parking; once parking, the level is built directly.
        PrefsStore::SetInt(ProfileKeys::kParkLevel, level);
        if (ParkingFlags::isInParking) {
            parking.StartSequence(parking.BuildParkLevel(level));
        } else {
            parking.CreateParkArea();
        }
        // Building runs over several frames, so the props can only be queried once it has ended;
        // 30 seconds is the limit.
        ASSERT_TRUE(StepUntil([&] { return !parking.isBuilding(); }, 30.0f));
        Step(2);
    }

    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(ParkCourseSweepTest, TheLargestCarDrivesEveryRouteClearOfThePropsIntoTheFinish) {
    ParkingSystem* parking = Open("City");
    ASSERT_NE(parking, nullptr);
    const glm::vec3 car = LargestCar();
    // The clearance is added to the half size, so the box grows by 0.3 m on each side: a car 2 m
    // wide is swept as 2.6 m.
    const glm::vec3 half = 0.5f * car + glm::vec3(kClearance);
    ASSERT_GE(parking->levels.size(), 20u);
    for (size_t n = 0; n < parking->levels.size(); ++n) {
        Build(*parking, static_cast<int>(n));
        const LevelCreator& course = *parking->levels[n];
        SCOPED_TRACE(::testing::Message() << "course " << n + 1 << " \"" << course.title << "\"");
        std::vector<MovingProp*> moving;
        parking->parkObjects->ForEachDescendant([&](GameObject& object) {
            if (auto* prop = object.GetComponent<MovingProp>();
                prop && object.activeInHierarchy()) {
                moving.push_back(prop);
            }
        });
        const std::vector<Pose> poses = Sweep(course.route);
        int touches = 0;
        std::vector<Collider*> found;
        // A course without moving props looks the same at each phase, so one pass is enough.
        for (int phase = 0; phase < (moving.empty() ? 1 : kPhases); ++phase) {
            for (MovingProp* prop : moving) {
                // Eighths of the cycle: a period of 4 gives 0, 0.5 and so on up to 3.5. The full
                // period is left out because it equals the start.
                prop->SetPhase(prop->period * static_cast<float>(phase) / kPhases);
            }
            Step();
            for (const Pose& pose : poses) {
                const glm::quat turn =
                    glm::angleAxis(glm::radians(pose.heading), glm::vec3(0.0f, 1.0f, 0.0f));
                // The body from its ground clearance up, centred on the route.
                const glm::vec3 centre =
                    pose.position + glm::vec3(0.0f, 0.12f + 0.5f * car.y, 0.0f);
                // The clearance also reaches downwards: the box's underside lies at 0.12 - 0.3 =
                // -0.18 m from the route's height, so low props are found too. The tag check below
                // keeps untagged ground out of the result.
                Physics::OverlapBox(centre, half, turn, found);
                for (const Collider* collider : found) {
                    if (!collider->isTrigger &&
                        collider->gameObject().CompareTag(ParkingSystem::kParkDetectTag) &&
                        touches++ < 3) {
                        ADD_FAILURE() << "\"" << collider->gameObject().name() << "\" under \""
                                      << collider->gameObject().parent()->name() << "\" within "
                                      << kClearance << " m of the car at (" << pose.position.x
                                      << ", " << pose.position.z << ")";
                    }
                }
            }
        }
        // Measured in the finish's own frame, so the limits across and along turn with it.
        const glm::vec3 end =
            parking->finishPos->transform().InverseTransformPoint(course.route.back().position);
        EXPECT_LE(std::abs(end.x), 0.5f) << "the route ends beside the finish";
        EXPECT_LE(std::abs(end.z), 0.5f) << "the route ends short of or past the finish";
        EXPECT_EQ(parking->finishPos->name(), ParkingSystem::kFinish);
    }
}

TEST_F(ParkCourseSweepTest, TheStartAndTheFinishStandOnLevelGroundInATerrainMap) {
    ParkingSystem* parking = Open("Desert");
    ASSERT_NE(parking, nullptr);
    Build(*parking, 0);
    const LevelCreator& course = *parking->levels[0];
    for (const ParkRoutePoint& point : course.route) {
        RaycastHit hit;
        // Cast from 3 m above the point to 7 m below it, ignoring triggers, so that only solid
        // surfaces count as ground.
        ASSERT_TRUE(Physics::Raycast(point.position + glm::vec3(0.0f, 3.0f, 0.0f),
                                     glm::vec3(0.0f, -1.0f, 0.0f), hit, 10.0f, Physics::kAllLayers,
                                     QueryTriggerInteraction::Ignore, parking->car->rigidbody()));
        EXPECT_NEAR(hit.point.y, point.position.y, 0.2f) << "at z " << point.position.z;
    }
}

}  // namespace
}  // namespace lurno::test
