// The five maps as a driver meets them: each builds, puts the car on a road with room ahead,
// spans more than a kilometre, and grips by ground: roads by their physics materials, terrains
// by the texture layer under the wheels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapWorld.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameClassState.h"
#include "game/car/CarController.h"
#include "game/car/GroundMaterials.h"
#include "game/car/VehicleSettings.h"

namespace lurno {
namespace {

// Builds the real maps into scenes of their own, steps them 50 times a second, and checks them
// with downward rays, drawn meshes and driven cars. Each parameterised test runs once per row of
// Maps(), and the layout written by the scene's build step tells it where the spawn is. Two probes
// carry most of the checks: Below finds the collider under a point, and IsRoad decides from its
// material whether that is a road. Scenes, resources and the ground table are shared by the whole
// process, so the fixture clears them after each test, and the two plain tests at the end manage
// them themselves.
constexpr float kStep = 0.02f;

// What a map is expected to be; the tests compare the built map with this row.
struct MapCase {
    const char* name;
    // The grounds of its terrain's layers, in layer order; empty for a map without terrain.
    std::vector<std::string> layers;
    // The ground away from every road, where most of the land lies; null for the city.
    const char* openGround;
};

// GoogleTest finds this through the type's namespace and prints the map's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const MapCase& map, std::ostream* out) {
    *out << map.name;
}

// The list is built on first use because the suite is instantiated during static initialisation,
// when a plain global might not be ready yet. The order of the layers matters: layer 1 is Dirt in
// Desert but Gravel in Desert2.
const std::vector<MapCase>& Maps() {
    static const std::vector<MapCase> maps{
        {"City", {}, nullptr},
        {"Desert", {"Sand", "Dirt", "Gravel"}, "Sand"},
        {"Desert2", {"Sand", "Gravel", "Dirt"}, "Dirt"},
        {"Forest", {"Grass", "Dirt", "Gravel"}, "Grass"},
        {"SnowyMountains", {"Snow", "Ice", "Gravel"}, "Snow"},
    };
    return maps;
}

// The material decides, not the object's name. A miss or a collider without a material is no road,
// and neither is gravel, which the test for covered roads has to allow separately.
bool IsRoad(const Collider* collider) {
    if (collider == nullptr || !collider->sharedMaterial) {
        return false;
    }
    const std::string& ground = collider->sharedMaterial->name;
    return ground == "DryAsphalt" || ground == "WetAsphalt";
}

// Every test gets a freshly built map, so cars driven in one test leave nothing behind for the
// next.
class MapWorldTest : public ::testing::TestWithParam<MapCase> {
protected:
    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        GroundFrictionTable::Register();
        // The fixed step equals the step the tests pass to the runtime, so counting steps counts
        // physics time: 50 of them are one second.
        Time::SetFixedDeltaTime(kStep);
        // The test writes the pedals itself, not the keyboard.
        VehicleSettings::Shared()->controllerType = ControlScheme::Custom;
        runtime = std::make_unique<Runtime>();
        world = std::make_unique<PhysicsWorld>(*runtime);
        const std::string map = GetParam().name;
        // The map's name is captured by value because the builder outlives this line. The fixture
        // is captured so that the layout lands in its member, where the tests read it.
        SceneManager::Register(map + "Test", [this, map](SceneBuilder& builder) {
            builder.Step([this, map](Scene& scene) { layout = MapWorld::Build(scene, map); });
        });
        ASSERT_TRUE(SceneManager::LoadScene(map + "Test"));
        // One frame for the new scene before any test casts a ray into it.
        runtime->Step(kStep);
    }
    void TearDown() override {
        // The scene goes first, while the physics world and the runtime it uses still exist.
        // Clearing the resources afterwards keeps this map's shared tables out of the next test.
        SceneManager::Shutdown();
        world.reset();
        runtime.reset();
        Resources::Clear();
        Log::SetQuiet(false);
    }

    // What lies under a point: the first collider straight down from high above it.
    static RaycastHit Below(glm::vec3 point, float from = 400.0f,
                            const Rigidbody* ignore = nullptr) {
        // A miss leaves the collider null, which callers read as nothing being there. The ray ends
        // 100 m below the point whatever its start. A start of 3 m keeps bridges and branches
        // higher up out of the answer, and the ignored body lets a car look at the ground beneath
        // itself.
        RaycastHit hit;
        Physics::Raycast(point + glm::vec3(0, from, 0), {0, -1, 0}, hit, from + 100.0f,
                         Physics::kAllLayers, QueryTriggerInteraction::Collide, ignore);
        return hit;
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> world;
    MapLayout layout;
};

TEST_P(MapWorldTest, TheSpawnIsOnARoadAndTheWorldSpansAKilometre) {
    // Cast from just 3 m up, so that only what lies directly at the spawn counts.
    const RaycastHit under = Below(layout.spawnPosition, 3.0f);
    ASSERT_TRUE(IsRoad(under.collider))
        << "the car starts on a road, not on "
        << (under.collider ? under.collider->gameObject().name() : "nothing");
    EXPECT_NEAR(under.point.y, layout.spawnPosition.y, 0.3f) << "just above the surface";

    // The boxes start inside out, so the first collider replaces both ends. With no road at all
    // the extents stay negative and the checks fail.
    glm::vec3 lo{1e9f}, hi{-1e9f}, roadLo{1e9f}, roadHi{-1e9f};
    SceneManager::ActiveScene()->ForEachObject([&](GameObject& object) {
        // An object can carry several colliders, so all its components are looked at.
        for (const auto& component : object.components()) {
            if (const auto* collider = dynamic_cast<const Collider*>(component.get())) {
                const Bounds b = collider->bounds();
                lo = glm::min(lo, b.min());
                hi = glm::max(hi, b.max());
                if (IsRoad(collider)) {
                    roadLo = glm::min(roadLo, b.min());
                    roadHi = glm::max(roadHi, b.max());
                }
            }
        }
    });
    EXPECT_GE(hi.x - lo.x, 1000.0f);
    EXPECT_GE(hi.z - lo.z, 1000.0f);
    // The longer side of the road network must reach 1000 m and the shorter 700 m. A single
    // straight 1200 m long and 50 m wide would pass the first check and fail the second.
    EXPECT_GE(std::max(roadHi.x - roadLo.x, roadHi.z - roadLo.z), 1000.0f)
        << "roads a kilometre long";
    EXPECT_GE(std::min(roadHi.x - roadLo.x, roadHi.z - roadLo.z), 700.0f)
        << "roads that go round, not one straight";
}

// Flat out from the spawn, the slowest car of the first garage passes 60 km/h within 10 s and
// the fastest catalogue car 200 km/h within 12 s, both still on the road when they do.
TEST_P(MapWorldTest, CarsAtTheSpawnDriveOffDownAClearRoad) {
    struct Run {
        const char* car;
        float kmh;
        float seconds;
    };
    for (const Run& run :
         {Run{"Sahin_withDoor", 60.0f, 10.0f}, Run{"Chiron_withDoor", 200.0f, 12.0f}}) {
        SCOPED_TRACE(run.car);
        GameObject* carTemplate = CarTemplates::Build(run.car);
        ASSERT_NE(carTemplate, nullptr);
        GameObject* car = &GameObject::Instantiate(*carTemplate);
        car->transform().SetPosition(layout.spawnPosition);
        car->transform().SetEulerAngles({0.0f, layout.spawnYawDegrees, 0.0f});
        car->SetActive(true);
        auto* controller = car->GetComponent<CarController>();
        ASSERT_NE(controller, nullptr);
        // Two seconds without gas let the car settle on its suspension, so that the run starts
        // from rest.
        for (int i = 0; i < 100; ++i) {
            runtime->Step(kStep);
        }
        const glm::vec3 start = car->transform().position();
        controller->gasInput = 1.0f;
        float best = 0.0f;
        // At most 500 steps for 10 s or 600 for 12 s. The loop stops as soon as the speed is
        // passed, so the position checks below look at the car at that moment.
        for (int i = 0; i < static_cast<int>(run.seconds / kStep) && best <= run.kmh; ++i) {
            runtime->Step(kStep);
            // The factor turns metres per second into km/h: 60 km/h is about 16.7 m/s and 200 km/h
            // about 55.6. Speed in any direction counts here, even falling, which is why the
            // distance ahead is checked too.
            best = std::max(best, glm::length(car->GetComponent<Rigidbody>()->velocity()) * 3.6f);
        }
        EXPECT_GT(best, run.kmh) << "climbed " << car->transform().position().y - start.y << " m";
        const glm::vec3 end = car->transform().position();
        // The spawn's yaw turns +z, the car's forward axis, into the direction of the road.
        const glm::vec3 forward =
            Transform::Euler({0.0f, layout.spawnYawDegrees, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
        // The dot product keeps only the distance along the road, so sliding sideways or rolling
        // back does not help.
        EXPECT_GT(glm::dot(end - start, forward), 50.0f) << "ahead, down the road";
        // The car's own body is ignored; otherwise the ray from 3 m up would meet its roof.
        const RaycastHit endHit = Below(end, 3.0f, car->GetComponent<Rigidbody>());
        EXPECT_TRUE(IsRoad(endHit.collider))
            << "still on the road after the run; on "
            << (endHit.collider ? endHit.collider->gameObject().name() : "nothing") << " at "
            << end.x << ", " << end.y << ", " << end.z;
        // Both the car and its template go, and a step follows, so that the next car finds the
        // spawn empty.
        GameObject::Destroy(*car);
        GameObject::Destroy(*carTemplate);
        runtime->Step(kStep);
    }
}

// Every suspension ray, cast with the other wheels of its car, meets exactly what the physics
// library's own world ray meets: on the roads, the kerbs and verges, the open land, and on another
// car. Two cars weave off the spawn, the second dropped onto the first's roof first.
TEST_P(MapWorldTest, BatchedWheelRaysMeetWhatTheWorldsRayMeets) {
    // Switched on before any car exists, so that the rays of the first landing are compared too.
    world->SetWheelRayCheck(true);
    GameObject* carTemplate = CarTemplates::Build("Sahin_withDoor");
    ASSERT_NE(carTemplate, nullptr);
    const glm::quat heading = Transform::Euler({0.0f, layout.spawnYawDegrees, 0.0f});
    std::vector<CarController*> cars;
    // The second car starts 2.5 m above the first and 0.3 m ahead of it, measured along the
    // heading, so it falls onto the roof and its wheels meet a car instead of the ground.
    for (const glm::vec3& offset : {glm::vec3(0.0f), glm::vec3(0.0f, 2.5f, 0.3f)}) {
        GameObject& car = GameObject::Instantiate(*carTemplate);
        car.transform().SetPosition(layout.spawnPosition + heading * offset);
        car.transform().SetRotation(heading);
        car.SetActive(true);
        cars.push_back(car.GetComponent<CarController>());
        ASSERT_NE(cars.back(), nullptr);
    }
    // Three seconds for the drop and for both cars to come to rest.
    for (int i = 0; i < 150; ++i) {
        runtime->Step(kStep);
    }
    for (int i = 0; i < 1000; ++i) {
        for (size_t c = 0; c < cars.size(); ++c) {
            cars[c]->gasInput = 1.0f;
            // The steering swings between full left and full right about every 6.3 s. The second
            // car is one radian ahead in the swing, so the two take different lines and cross
            // different ground.
            cars[c]->steerInput = std::sin(static_cast<float>(i) * 0.02f + static_cast<float>(c));
        }
        runtime->Step(kStep);
    }
    // Zero mismatches mean something only if rays were compared. Two cars with four wheels each
    // over 150 + 1000 steps could give 9200 comparisons, and at least 8800 are required.
    EXPECT_GE(world->checkedWheelRays(), 8u * 1100u);
    EXPECT_EQ(world->wheelRayMismatches(), 0u);
}

// The first half checks the table that leads from a terrain layer to a friction entry; the second
// samples the land itself.
TEST_P(MapWorldTest, TerrainLayersGripAsTheirGrounds) {
    const MapCase& map = GetParam();
    const auto table = GroundMaterials::Shared();
    const auto names = GroundFrictionTable::Names();
    // The sizes must agree before the loop, which uses the same index in both lists.
    ASSERT_EQ(table->terrainSplatMapIndex.size(), map.layers.size());
    EXPECT_EQ(table->useTerrainSplatMapForGroundFrictions, !map.layers.empty());
    for (size_t k = 0; k < map.layers.size(); ++k) {
        // The table holds, for each layer, the position of its ground in the friction list. In
        // Desert2, layer 1 must lead to the entry whose material is Gravel. The range is asserted
        // before the value is used as an index.
        const int entry = table->terrainSplatMapIndex[k];
        ASSERT_GE(entry, 0);
        ASSERT_LT(static_cast<size_t>(entry), table->frictions.size());
        EXPECT_EQ(table->frictions[static_cast<size_t>(entry)].groundMaterial->name, map.layers[k])
            << "layer " << k;
        // The registered names run parallel to the friction entries, so the same position must
        // give the same ground in both.
        EXPECT_EQ(names[static_cast<size_t>(entry)], map.layers[k]);
    }

    if (map.openGround == nullptr) {
        return;
    }
    // Most of the open land, away from the roads, is the map's own ground.
    int matches = 0, samples = 0;
    // A grid of 17 by 17 points, 289 in all. Points that fall on a road or on nothing are dropped,
    // and more than 100 must remain.
    for (float x = -600.0f; x <= 600.0f; x += 75.0f) {
        for (float z = -600.0f; z <= 600.0f; z += 75.0f) {
            const RaycastHit hit = Below({x, 0.0f, z});
            if (hit.collider == nullptr || IsRoad(hit.collider)) {
                continue;
            }
            std::string ground =
                hit.collider->sharedMaterial ? hit.collider->sharedMaterial->name : "";
            // The whole terrain is one collider with one material, so its material cannot tell
            // sand from gravel; the strongest texture layer at the hit point does. Other colliders
            // keep the name of their own material.
            if (auto* terrain = dynamic_cast<TerrainCollider*>(hit.collider)) {
                ASSERT_EQ(terrain->sharedMaterial, table->terrainPhysicMaterial);
                const int layer = terrain->GetDominantLayer(hit.point);
                ASSERT_GE(layer, 0);
                ground = map.layers[static_cast<size_t>(layer)];
            }
            ++samples;
            matches += ground == map.openGround ? 1 : 0;
        }
    }
    ASSERT_GT(samples, 100);
    // More than a third of the samples must match, which is above the share that an even split
    // between three layers would give. Of 240 samples that means at least 81.
    EXPECT_GT(matches, samples / 3) << matches << " of " << samples;
}

// Nowhere along a road does the land, a verge or a prop cover the carriageway: a ray from
// above any piece of drawn road lands on a road surface (where two roads meet, either).
TEST_P(MapWorldTest, NothingCoversTheRoads) {
    std::vector<glm::vec3> spots;
    SceneManager::ActiveScene()->ForEachObject([&](GameObject& object) {
        // Road pieces are found by the material they are drawn with, not by their colliders, so a
        // drawn road whose collider is absent is also noticed.
        const auto* renderer = object.GetComponent<MeshRenderer>();
        const auto* filter = object.GetComponent<MeshFilter>();
        if (renderer == nullptr || renderer->material() == nullptr ||
            renderer->material()->name != "Road" || filter == nullptr || !filter->sharedMesh()) {
            return;
        }
        const Mesh& mesh = *filter->sharedMesh();
        // Every seventh triangle is enough and keeps the number of rays down. The index moves by
        // whole triangles, and the bound makes sure that all three corners exist.
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3 * 7) {
            // The centre of a triangle lies well inside it, so the ray does not graze an edge. The
            // vertices are used as world positions, with no transform applied.
            spots.push_back((mesh.vertices[mesh.triangles[t]] +
                             mesh.vertices[mesh.triangles[t + 1]] +
                             mesh.vertices[mesh.triangles[t + 2]]) /
                            3.0f);
        }
    });
    ASSERT_GT(spots.size(), 100u);
    int covered = 0;
    for (const glm::vec3& spot : spots) {
        const RaycastHit hit = Below(spot, 3.0f);
        // A gravel track may meet a road and lie on top there. Material and object name must both
        // match, so gravel that belongs to anything else still counts as covering.
        const bool track = hit.collider != nullptr && hit.collider->sharedMaterial &&
                           hit.collider->sharedMaterial->name == "Gravel" &&
                           hit.collider->gameObject().name().starts_with("Gravel");
        if (!IsRoad(hit.collider) && !track) {
            ++covered;
            ADD_FAILURE() << "covered by "
                          << (hit.collider ? hit.collider->gameObject().name() : "nothing")
                          << " at " << spot.x << ", " << spot.y << ", " << spot.z;
            // The failures are not fatal, so the loop goes on and shows several places; it stops
            // at the sixth to keep the report readable.
            if (covered > 5) {
                break;
            }
        }
    }
}

// Where the wheels meet the land is where the land is drawn: the drawn terrain's triangles are
// the collider's, also on the steep ground where a different split would show.
TEST_P(MapWorldTest, TheLandIsDrawnWhereTheWheelsMeetIt) {
    if (GetParam().layers.empty()) {
        GTEST_SKIP() << "no terrain";
    }
    std::vector<const Mesh*> land;
    SceneManager::ActiveScene()->ForEachObject([&](GameObject& object) {
        if (object.name().starts_with("Terrain Mesh")) {
            // These plain pointers stay valid because the scene's mesh filters keep the meshes for
            // the whole test.
            land.push_back(object.GetComponent<MeshFilter>()->sharedMesh().get());
        }
    });
    ASSERT_FALSE(land.empty());
    // The drawn height under (x, z), from the triangle whose shadow on the ground holds it.
    auto drawn = [&land](float x, float z) -> std::optional<float> {
        for (const Mesh* mesh : land) {
            // The box test rules out most of the land tiles before their triangles are searched
            // one by one.
            const Bounds& b = mesh->bounds();
            if (x < b.min().x || x > b.max().x || z < b.min().z || z > b.max().z) {
                continue;
            }
            for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
                const glm::vec3 p0 = mesh->vertices[mesh->triangles[t]];
                const glm::vec3 p1 = mesh->vertices[mesh->triangles[t + 1]];
                const glm::vec3 p2 = mesh->vertices[mesh->triangles[t + 2]];
                // Twice the signed area of the triangle seen from above. Dividing by it makes the
                // weights independent of the winding, and a triangle seen edge-on, with area zero,
                // never passes the test of the weights.
                const float d = (p1.z - p2.z) * (p0.x - p2.x) + (p2.x - p1.x) * (p0.z - p2.z);
                // Each weight is 1 at its own corner and 0 along the opposite side. With corners
                // (0, 0), (0, 4) and (4, 0) in x and z, the point (1, 1) has the weights 0.5, 0.25
                // and 0.25; corner heights of 10, 12 and 14 then give 11.5.
                const float w0 = ((p1.z - p2.z) * (x - p2.x) + (p2.x - p1.x) * (z - p2.z)) / d;
                const float w1 = ((p2.z - p0.z) * (x - p2.x) + (p0.x - p2.x) * (z - p2.z)) / d;
                const float w2 = 1.0f - w0 - w1;
                // Zero is allowed, so a point on an edge shared by two triangles is found in the
                // first of them, and both give the same height there.
                if (w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f) {
                    return w0 * p0.y + w1 * p1.y + w2 * p2.y;
                }
            }
        }
        return std::nullopt;
    };
    int compared = 0;
    // The uneven steps, 97.3 m and 101.9 m, make the 156 points fall at varying places within the
    // terrain's cells instead of repeatedly on its vertices.
    for (float x = -590.0f; x <= 600.0f; x += 97.3f) {
        for (float z = -590.0f; z <= 600.0f; z += 101.9f) {
            const RaycastHit hit = Below({x, 0.0f, z});
            // Where a road or a prop is the first thing hit, there is no wheel on the land to
            // compare. The cast also gives null for a miss.
            if (dynamic_cast<TerrainCollider*>(hit.collider) == nullptr) {
                continue;
            }
            const std::optional<float> y = drawn(x, z);
            ASSERT_TRUE(y.has_value()) << x << ", " << z;
            // The drawn and the solid ground may differ by 2 cm. If the two split a steep cell
            // along different diagonals, the gap in its middle would be larger.
            EXPECT_NEAR(*y, hit.point.y, 0.02f) << x << ", " << z;
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
}

// The map names consist of letters and digits, as GoogleTest requires of a parameter's name.
INSTANTIATE_TEST_SUITE_P(EveryMap, MapWorldTest, ::testing::ValuesIn(Maps()),
                         [](const auto& info) { return std::string(info.param.name); });

// A map without terrain after one with it: the wheels no longer look for terrain layers.
TEST(MapWorldOrder, TheCityAfterTheDesertHasNoTerrainLayers) {
    Log::SetQuiet(true);
    // The ground table has to start fresh here and must not be cleared between the two maps,
    // because what the first leaves in it is exactly what the second has to undo.
    Resources::Clear();
    GroundFrictionTable::Register();
    Runtime runtime;
    for (const char* map : {"Desert", "City"}) {
        SceneManager::Register(std::string(map) + "Order", [map](SceneBuilder& builder) {
            builder.Step([map](Scene& scene) { MapWorld::Build(scene, map); });
        });
        ASSERT_TRUE(SceneManager::LoadScene(std::string(map) + "Order"));
        runtime.Step(kStep);
        // The flag must be on after the Desert and off after the City, so it is read after each
        // load.
        EXPECT_EQ(GroundMaterials::Shared()->useTerrainSplatMapForGroundFrictions,
                  std::string(map) == "Desert");
    }
    EXPECT_TRUE(GroundMaterials::Shared()->terrainSplatMapIndex.empty());
    SceneManager::Shutdown();
    Resources::Clear();
    Log::SetQuiet(false);
}

// The layout is only a place for the build to write to; the evidence is the City in the scene and
// the unknown name in the log.
TEST(MapWorldNames, AnUnknownMapIsLoggedAndBuildsTheCity) {
    Log::SetQuiet(true);
    // Emptied first, so that a match can come only from this build. Quiet logging still records
    // what the check reads.
    Log::ClearHistory();
    Runtime runtime;
    MapLayout layout;
    SceneManager::Register("NoSuchMapTest", [&layout](SceneBuilder& builder) {
        builder.Step([&layout](Scene& scene) { layout = MapWorld::Build(scene, "Atlantis"); });
    });
    ASSERT_TRUE(SceneManager::LoadScene("NoSuchMapTest"));
    runtime.Step(kStep);
    EXPECT_NE(SceneManager::Find("City"), nullptr);
    EXPECT_TRUE(Log::Contains("Atlantis"));
    SceneManager::Shutdown();
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace lurno
