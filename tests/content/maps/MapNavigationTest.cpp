// The navigation mesh of the real City: paths keep to the streets and pavements round the
// buildings and round a parked car, the car's obstacle switched off lets the path through, and
// queries off the mesh fail without a path.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapWorld.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameClassState.h"
#include "game/avatar/VehicleParts.h"

namespace lurno {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The city's street grid: nine streets each way, 150 m apart, 14 m wide, with 4.5 m pavements.
constexpr float kFirstStreet = -600.0f;
constexpr float kSpacing = 150.0f;
constexpr float kHalfRoad = 7.0f;

float Street(int i) {
    return kFirstStreet + kSpacing * static_cast<float>(i);
}

// One City for every test: building it and its mesh takes a second or two.
class MapNavigationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        GroundFrictionTable::Register();
        Time::SetFixedDeltaTime(kFrame);
        runtime_ = new Runtime();
        world_ = new PhysicsWorld(*runtime_);
        SceneManager::Register("CityNavigationTest", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) {
                const MapLayout layout = MapWorld::Build(scene, "City");
                surface_ = layout.navigation;
                spawn_ = layout.spawnPosition;
            });
        });
        ASSERT_TRUE(SceneManager::LoadScene("CityNavigationTest"));
        runtime_->Step(kFrame);
        ASSERT_NE(surface_, nullptr);
        ASSERT_TRUE(surface_->Build());
    }
    static void TearDownTestSuite() {
        SceneManager::Shutdown();
        delete world_;
        delete runtime_;
        Resources::Clear();
        Log::SetQuiet(false);
    }
    void TearDown() override {
        for (GameObject* object : made_) {
            GameObject::Destroy(*object);
        }
        runtime_->Step(kFrame);
    }

    static NavMesh& Mesh() { return *surface_->navMesh(); }
    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime_->Step(kFrame);
        }
    }

    // The collider straight under a point, from high above.
    static const Collider* Below(glm::vec3 point) {
        RaycastHit hit;
        if (!Physics::Raycast(point + glm::vec3(0, 300, 0), {0, -1, 0}, hit, 400.0f)) {
            return nullptr;
        }
        return hit.collider;
    }
    static bool IsBuilding(const Collider* collider) {
        return collider != nullptr && collider->gameObject().name().starts_with("Buildings");
    }
    // Whether the straight line between two points at chest height runs through a building.
    static bool ThroughBuilding(glm::vec3 a, glm::vec3 b) {
        const glm::vec3 up(0.0f, 1.2f, 0.0f);
        const glm::vec3 along = b - a;
        if (glm::length(along) < 1e-3f) {
            return false;
        }
        RaycastHit hit;
        return Physics::Raycast(a + up, along, hit, glm::length(along), Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore) &&
               IsBuilding(hit.collider);
    }

    GameObject& ParkCar(glm::vec3 position, float yawDegrees) {
        GameObject* car = CarTemplates::Build("Passat_withDoor");
        GameObject& parked = GameObject::Instantiate(*car);
        GameObject::Destroy(*car);
        parked.transform().SetPosition(position);
        parked.transform().SetRotation(
            glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        // Parked: it stays where it was put.
        parked.GetComponent<Rigidbody>()->isKinematic = true;
        parked.SetActive(true);
        made_.push_back(&parked);
        // Cut once it has stood for half a second.
        Frame(40);
        return parked;
    }

    // Whether a leg of the path runs over the car's footprint (the Passat: 4.77 x 1.82 m).
    static bool CrossesCar(const NavMeshPath& path, const GameObject& car) {
        for (size_t i = 1; i < path.corners.size(); ++i) {
            for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
                const glm::vec3 local = car.transform().InverseTransformPoint(
                    glm::mix(path.corners[i - 1], path.corners[i], t));
                if (std::abs(local.x) < 0.91f && std::abs(local.z) < 2.38f) {
                    return true;
                }
            }
        }
        return false;
    }

    static NavMeshObstacle& ObstacleOf(GameObject& car) {
        return *car.FindChild(VehicleParts::kColliders)
                    ->FindChild(VehicleParts::kBody)
                    ->GetComponent<NavMeshObstacle>();
    }

    static inline Runtime* runtime_ = nullptr;
    static inline PhysicsWorld* world_ = nullptr;
    static inline NavMeshSurface* surface_ = nullptr;
    static inline glm::vec3 spawn_{0.0f};
    std::vector<GameObject*> made_;
};

// The mesh lies on the streets and pavements and stops at the buildings' walls.
TEST_F(MapNavigationTest, MeshCoversStreetsAndPavementsButNotBuildings) {
    glm::vec3 hit;
    ASSERT_TRUE(Mesh().SamplePosition(spawn_, 0.5f, hit)) << "the spawn street is walkable";
    EXPECT_NEAR(hit.y, spawn_.y, 0.3f);
    const glm::vec3 pavement{Street(4) + kHalfRoad + 2.0f, 0.15f, Street(2) + 40.0f};
    ASSERT_TRUE(Mesh().SamplePosition(pavement, 0.5f, hit));
    EXPECT_NEAR(hit.y, 0.15f, 0.25f) << "on the pavement's top, not the road under its kerb";
    int buildings = 0;
    for (int bx = 0; bx < 8; ++bx) {
        for (int bz = 0; bz < 8; ++bz) {
            const glm::vec3 middle{Street(bx) + 0.5f * kSpacing, 0.0f,
                                   Street(bz) + 0.5f * kSpacing};
            if (IsBuilding(Below(middle))) {
                ++buildings;
                EXPECT_FALSE(Mesh().SamplePosition(middle, 1.0f, hit))
                    << "inside the building of block " << bx << ", " << bz << ": " << hit.x << ", "
                    << hit.y << ", " << hit.z;
            }
        }
    }
    EXPECT_GT(buildings, 10);
}

// Across a block with a building in its middle the path goes round by the streets, never
// through a wall.
TEST_F(MapNavigationTest, PathBetweenBuildingsKeepsToTheStreets) {
    std::optional<int> block;
    for (int bx = 1; bx < 7 && !block; ++bx) {
        const glm::vec3 middle{Street(bx) + 0.5f * kSpacing, 0.0f, Street(3) + 0.5f * kSpacing};
        if (IsBuilding(Below(middle))) {
            block = bx;
        }
    }
    ASSERT_TRUE(block);
    const float x = Street(*block) + 0.5f * kSpacing;
    const glm::vec3 south{x, 0.15f, Street(3) + kHalfRoad + 2.0f};
    const glm::vec3 north{x, 0.15f, Street(4) - kHalfRoad - 2.0f};
    ASSERT_TRUE(ThroughBuilding(south, north)) << "the straight way is blocked";
    NavMeshPath path;
    ASSERT_TRUE(Mesh().CalculatePath(south, north, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(glm::distance(path.corners.back(), north), 0.0f, 0.3f);
    // Round the building, by the streets or an alley between the block's buildings.
    EXPECT_GT(path.Length(), glm::distance(south, north) + 2.0f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(ThroughBuilding(path.corners[i - 1], path.corners[i])) << "leg " << i;
    }
}

// A car parked across the way: the path goes round it, and once its obstacle is switched off
// (someone drives it) the path runs straight through where it stands.
TEST_F(MapNavigationTest, PathGoesRoundAParkedCarUntilItsObstacleIsOff) {
    const glm::vec3 where{Street(2) + 0.5f * kSpacing, 0.0f, Street(2) + 2.0f};
    GameObject& car = ParkCar(where, 90.0f);
    NavMeshObstacle& obstacle = ObstacleOf(car);
    ASSERT_TRUE(obstacle.isCarving());
    const glm::vec3 from = where + glm::vec3(0, 0, -3.5f);
    const glm::vec3 to = where + glm::vec3(0, 0, 3.5f);
    NavMeshPath path;
    ASSERT_TRUE(Mesh().CalculatePath(from, to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // The car lies across the way, 4.8 m long: round one of its ends.
    EXPECT_GT(path.Length(), glm::distance(from, to) + 2.0f);
    EXPECT_FALSE(CrossesCar(path, car));
    glm::vec3 hit;
    EXPECT_FALSE(Mesh().SamplePosition(where, 0.5f, hit)) << "under the car";

    obstacle.SetEnabled(false);
    Frame();
    ASSERT_TRUE(Mesh().CalculatePath(from, to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.Length(), glm::distance(from, to), 0.3f);
    EXPECT_TRUE(Mesh().SamplePosition(where, 0.5f, hit));

    obstacle.SetEnabled(true);
    Frame(40);
    ASSERT_TRUE(Mesh().CalculatePath(from, to, path));
    EXPECT_GT(path.Length(), glm::distance(from, to) + 2.0f) << "on again, round again";
    EXPECT_FALSE(CrossesCar(path, car));
}

// The cut follows the car's own heading: a point under the car turned 30 degrees is off the
// mesh, the same point under its mirror image is not.
TEST_F(MapNavigationTest, ObstacleTurnsWithTheCar) {
    const glm::vec3 where{Street(5) + 0.5f * kSpacing, 0.0f, Street(5) + 2.0f};
    ParkCar(where, 30.0f);
    const glm::quat yaw = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::quat mirror = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0));
    const glm::vec3 nose{0.0f, 0.0f, 2.0f};
    glm::vec3 hit;
    EXPECT_FALSE(Mesh().SamplePosition(where + yaw * nose, 0.3f, hit));
    EXPECT_TRUE(Mesh().SamplePosition(where + mirror * nose, 0.3f, hit));
}

// Off the mesh nothing is planned: no path, no corners, and an agent keeps its place.
TEST_F(MapNavigationTest, QueriesOffTheMeshFailCleanly) {
    NavMeshPath path;
    path.corners.push_back(glm::vec3(1.0f));
    const glm::vec3 street = spawn_;
    for (const glm::vec3 off : {glm::vec3(3000.0f, 0.0f, 0.0f), glm::vec3(0.0f, 120.0f, 0.0f),
                                spawn_ + glm::vec3(0.0f, 40.0f, 0.0f)}) {
        EXPECT_FALSE(Mesh().CalculatePath(street, off, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty());
        EXPECT_FALSE(Mesh().CalculatePath(off, street, path));
        glm::vec3 hit;
        EXPECT_FALSE(Mesh().SamplePosition(off, 1.0f, hit));
    }

    GameObject& walker = GameObject::Create("Walker");
    made_.push_back(&walker);
    walker.transform().SetPosition(street);
    auto& agent = walker.AddComponent<NavMeshAgent>();
    Frame();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({3000.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_FALSE(agent.Warp({0.0f, 120.0f, 0.0f}));
    Frame(10);
    EXPECT_NEAR(glm::distance(walker.transform().position(), street), 0.0f, 1e-4f);
    walker.transform().SetPosition({3000.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(street)) << "from off the mesh";
}

// An agent walks its object to a destination across the block and stops there; it moves the
// object but never turns it.
TEST_F(MapNavigationTest, AgentWalksToItsDestinationAndStops) {
    GameObject& walker = GameObject::Create("Walker");
    made_.push_back(&walker);
    const glm::vec3 start{Street(4) + kHalfRoad + 2.0f, 0.15f, Street(2) + 20.0f};
    const glm::vec3 goal{Street(4) + kHalfRoad + 2.0f, 0.15f, Street(2) + 60.0f};
    walker.transform().SetPosition(start);
    const glm::quat facing = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    walker.transform().SetRotation(facing);
    auto& agent = walker.AddComponent<NavMeshAgent>();
    agent.speed = 2.0f;
    agent.stoppingDistance = 0.3f;
    Frame();
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_NEAR(agent.remainingDistance(), 40.0f, 0.5f);
    Frame(30);
    EXPECT_GT(glm::length(agent.desiredVelocity()), 1.9f) << "under way at its speed";
    EXPECT_GT(agent.desiredVelocity().z, 1.9f) << "towards the goal";
    for (int i = 0; i < 60 * 30 && agent.remainingDistance() > agent.stoppingDistance; ++i) {
        Frame();
    }
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 1e-3f);
    EXPECT_NEAR(glm::distance(walker.transform().position(), goal), 0.3f, 0.15f);
    Frame(10);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f) << "stopped";
    EXPECT_NEAR(glm::dot(walker.transform().rotation(), facing), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace lurno
