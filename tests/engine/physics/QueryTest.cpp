/*
 * Checks ray casts, sphere casts, overlap tests and collider bounds against shapes whose answers
 * can be worked out by hand. A test places colliders, asks the Physics functions or the collider
 * itself, and compares the hit with the known surface. No test here steps the runtime after
 * building its scene, so queries have to see colliders, poses and settings as soon as they are
 * set. Most objects have no Rigidbody; the tests that add one use it for filtering by body or for
 * bounds.
 */
#include "PhysicsFixture.h"

#include "engine/core/Mesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"

namespace lurno::test {
namespace {

using QueryTest = PhysicsTest;

// Unit length and straight down, so a hit distance is simply the start height minus the surface
// height.
constexpr glm::vec3 kDown(0.0f, -1.0f, 0.0f);

// A 4 x 4 m quad at y = 0 made of two triangles, uv (0,0)..(1,1) over x, z in -2..2.
MeshRef Quad() {
    // Both triangles are wound so that their normals point up, towards the falling rays. They
    // share the diagonal from corner 0 to corner 2: triangle 0 covers x > z and triangle 1 covers
    // z > x.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// Adds no Rigidbody and leaves the collider at its default size. The tests count on that being 1
// m, so a box at y = 0 has its top at 0.5.
GameObject& StaticBox(const std::string& name, const glm::vec3& position, int layer = 0,
                      bool trigger = false) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    object.AddComponent<BoxCollider>().isTrigger = trigger;
    return object;
}

TEST_F(QueryTest, RayHitsBoxSphereAndCapsuleAtTheirSurfaces) {
    // The add function attaches the shape under test, and surfaceY is the height of its top with
    // the object at y = 0.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        float surfaceY;
    };
    const std::vector<Case> cases{
        {"box", [](GameObject& o) { o.AddComponent<BoxCollider>().size = glm::vec3(2.0f); }, 1.0f},
        {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 0.75f; }, 0.75f},
        {"capsule",
         [](GameObject& o) {
             // The height includes the round caps, so the top is at 3.0 / 2 = 1.5 and not at 1.75.
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.radius = 0.25f;
             capsule.height = 3.0f;
         },
         1.5f},
    };
    float x = 0.0f;
    // Earlier shapes stay in the scene. The 10 m spacing keeps each ray on its own shape.
    for (const Case& c : cases) {
        GameObject& object = GameObject::Create(c.name);
        object.transform().SetPosition(glm::vec3(x, 0.0f, 0.0f));
        c.add(object);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(glm::vec3(x, 10.0f, 0.0f), kDown, hit)) << c.name;
        EXPECT_EQ(hit.collider->gameObject().name(), c.name);
        EXPECT_NEAR(hit.point.y, c.surfaceY, 1e-3f) << c.name;
        EXPECT_NEAR(hit.distance, 10.0f - c.surfaceY, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << c.name;
        // No body was added and the shapes have no triangles, hence the null body and the index
        // -1.
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_EQ(hit.triangleIndex, -1);
        x += 10.0f;
    }
    RaycastHit miss;
    // The first ray passes between the box, which ends at x = 1, and the sphere, which starts at x
    // = 9.25. The second is aimed at the box but ends after 5 m, while the top is 9 m away.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(5.0f, 10.0f, 0.0f), kDown, miss));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), kDown, miss, 5.0f));
}

TEST_F(QueryTest, RayOnATriangleMeshReportsTriangleAndTextureCoordinate) {
    GameObject& floor = GameObject::Create("Floor");
    // The floor is moved off the origin so that mixing up local and world coordinates would show
    // in the results.
    floor.transform().SetPosition(glm::vec3(10.0f, 1.0f, 0.0f));
    floor.AddComponent<MeshCollider>().sharedMesh = Quad();
    struct Case {
        glm::vec2 xz;  // local
        int triangle;
        glm::vec2 uv;
    };
    // The texture coordinate is (x + 2) / 4, (z + 2) / 4. Local (1, -1) gives (0.75, 0.25) and has
    // x > z, so triangle 0. Local (-1, 1.5) gives (0.25, 0.875) on triangle 1.
    for (const Case& c :
         {Case{{1.0f, -1.0f}, 0, {0.75f, 0.25f}}, Case{{-1.0f, 1.5f}, 1, {0.25f, 0.875f}}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(glm::vec3(10.0f + c.xz.x, 5.0f, c.xz.y), kDown, hit));
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        const glm::vec3& weights = hit.barycentricCoordinate;
        // The three corner weights of a point in a triangle add up to one.
        EXPECT_NEAR(weights.x + weights.y + weights.z, 1.0f, 1e-5f);
    }
}

TEST_F(QueryTest, RayFollowsTheTerrainHeights) {
    auto data = std::make_shared<TerrainData>();
    data->size = glm::vec3(100.0f, 20.0f, 100.0f);
    // A ramp rising along x from 0 to 20 m.
    std::vector<float> heights(3 * 3);
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 3; ++x) {
            // Samples are fractions of size.y, stored row by row along x. The columns 0, 0.5 and 1
            // stand for 0, 10 and 20 m.
            heights[z * 3 + x] = static_cast<float>(x) * 0.5f;
        }
    }
    ASSERT_TRUE(data->SetHeights(3, heights));
    GameObject& terrain = GameObject::Create("Terrain");
    // The terrain extends from its position towards +x and +z, so this offset makes it cover -50
    // to 50 on both axes.
    terrain.transform().SetPosition(glm::vec3(-50.0f, -5.0f, -50.0f));
    terrain.AddComponent<TerrainCollider>().terrainData = data;
    for (float x : {-40.0f, 0.0f, 25.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(glm::vec3(x, 50.0f, 10.0f), kDown, hit)) << x;
        // At x = -40 this is -5 + 0.1 * 20 = -3, at x = 0 it is 5 and at x = 25 it is 10.
        // SampleHeight() must include the object's own height of -5 as well.
        const float expected = -5.0f + (x + 50.0f) / 100.0f * 20.0f;
        EXPECT_NEAR(hit.point.y, expected, 1e-2f) << x;
        EXPECT_NEAR(terrain.GetComponent<TerrainCollider>()->SampleHeight(hit.point), expected,
                    1e-3f);
        EXPECT_GE(hit.triangleIndex, 0);
    }
}

// Where the land is not a plane within a cell, the sampled height must be the height the rays
// and wheels meet: the cell's two triangles, not a smooth blend of its corners.
TEST_F(QueryTest, TerrainHeightsAreSampledOnTheSameTrianglesRaysHit) {
    auto data = std::make_shared<TerrainData>();
    data->size = glm::vec3(20.0f, 4.0f, 20.0f);
    // 3 x 3 samples, 10 m cells, every corner at its own height.
    ASSERT_TRUE(data->SetHeights(3, {0.0f, 0.2f, 0.9f, 0.5f, 1.0f, 0.1f, 0.3f, 0.7f, 0.4f}));
    GameObject& terrain = GameObject::Create("Terrain");
    terrain.AddComponent<TerrainCollider>().terrainData = data;
    const TerrainCollider& collider = *terrain.GetComponent<TerrainCollider>();
    // The uneven strides give 9 by 7 points spread over all four cells and keep them off the cell
    // borders.
    for (float x = 0.7f; x < 20.0f; x += 2.3f) {
        for (float z = 0.4f; z < 20.0f; z += 3.1f) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(glm::vec3(x, 50.0f, z), kDown, hit)) << x << "," << z;
            EXPECT_NEAR(collider.SampleHeight(hit.point), hit.point.y, 2e-3f) << x << "," << z;
        }
    }
}

TEST_F(QueryTest, TriggersAreSkippedOnRequest) {
    // The trigger lies above the floor, so it is the nearest hit unless triggers are ignored.
    StaticBox("Zone", glm::vec3(0.0f, 3.0f, 0.0f), 0, true);
    StaticBox("Floor", glm::vec3(0.0f, 0.0f, 0.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), kDown, hit, Physics::kInfinity,
                                 Physics::kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), kDown, hit, Physics::kInfinity,
                                 Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
}

TEST_F(QueryTest, OwnBodyIsSkippedWhenNamed) {
    StaticBox("Floor", glm::vec3(0.0f, 0.0f, 0.0f));
    Rigidbody& car = Box("Car", glm::vec3(0.0f, 3.0f, 0.0f));
    car.useGravity = false;
    // The ray starts inside the car, like a wheel's.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 3.6f, 0.0f), kDown, hit));
    EXPECT_EQ(hit.rigidbody, &car);
    // The same ray with the car named as the body to skip must go on to the floor.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 3.6f, 0.0f), kDown, hit, Physics::kInfinity,
                                 Physics::kAllLayers, QueryTriggerInteraction::Collide, &car));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    // A sphere sweep starting inside the car would report it at distance 0 without the filter.
    ASSERT_TRUE(Physics::SphereCast(glm::vec3(0.0f, 3.0f, 0.0f), 0.2f, kDown, hit,
                                    Physics::kInfinity, Physics::kAllLayers,
                                    QueryTriggerInteraction::Collide, &car));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    // The distance is how far the sphere's centre travels: from y = 3 down to 0.7, where it rests
    // on the floor's top, so 2.3 m.
    EXPECT_NEAR(hit.distance, 3.0f - 0.5f - 0.2f, 1e-2f);
}

TEST_F(QueryTest, LayerMaskSelectsWhatIsSeen) {
    StaticBox("High", glm::vec3(0.0f, 4.0f, 0.0f), 3);
    StaticBox("Low", glm::vec3(0.0f, 0.0f, 0.0f), 5);
    RaycastHit hit;
    // The mask has one bit per layer. Bit 5 lets the ray pass the nearer box on layer 3, and bit 7
    // matches neither box.
    ASSERT_TRUE(
        Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), kDown, hit, Physics::kInfinity, 1u << 5));
    EXPECT_EQ(hit.collider->gameObject().name(), "Low");
    EXPECT_FALSE(
        Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), kDown, hit, Physics::kInfinity, 1u << 7));

    std::vector<RaycastHit> hits;
    // Hits must come back nearest first, here at 5.5 m and 9.5 m, and the return value is their
    // number.
    ASSERT_EQ(Physics::RaycastAll(glm::vec3(0.0f, 10.0f, 0.0f), kDown, hits), 2);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "High");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Low");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(QueryTest, OverlapsFindEachTouchedColliderOnce) {
    StaticBox("A", glm::vec3(0.0f, 0.0f, 0.0f));
    StaticBox("B", glm::vec3(3.0f, 0.0f, 0.0f));
    StaticBox("Zone", glm::vec3(-3.0f, 0.0f, 0.0f), 0, true);
    std::vector<Collider*> found;
    // The centre is 1 m from the facing sides of both boxes, so a radius of 1.2 reaches both and
    // 0.9 reaches neither. The vector is reused, and the zero shows that the count covers one call
    // alone.
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(1.5f, 0.0f, 0.0f), 1.2f, found), 2);
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(1.5f, 0.0f, 0.0f), 0.9f, found), 0);
    // The second argument is half the size, so the box spans x -4 to 4 and meets all three. Read
    // as a full size it would end at x = 2 and find one. Ignoring triggers then drops the zone.
    EXPECT_EQ(Physics::OverlapBox(glm::vec3(0.0f), glm::vec3(4.0f, 1.0f, 1.0f),
                                  glm::quat(1, 0, 0, 0), found),
              3);
    EXPECT_EQ(
        Physics::OverlapBox(glm::vec3(0.0f), glm::vec3(4.0f, 1.0f, 1.0f), glm::quat(1, 0, 0, 0),
                            found, Physics::kAllLayers, QueryTriggerInteraction::Ignore),
        2);
    // The segment runs from the centre of the zone to the centre of the first box, and stops well
    // short of the other one.
    EXPECT_EQ(Physics::OverlapCapsule(glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 0.0f),
                                      0.2f, found),
              2);
}

TEST_F(QueryTest, BadQueriesAreLoggedAndFindNothing) {
    // There is something to hit below the start, so a false result comes from the rejected
    // argument and not from an empty scene.
    StaticBox("Floor", glm::vec3(0.0f));
    RaycastHit hit;
    // A zero vector has no direction to cast along. The message must be found in the log even
    // though the fixture has set it to quiet.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f), hit));
    EXPECT_TRUE(Log::Contains("direction"));
    EXPECT_FALSE(Physics::SphereCast(glm::vec3(0.0f, 5.0f, 0.0f), -1.0f, kDown, hit));
}

TEST_F(QueryTest, BoundsFollowTheColliderInTheWorld) {
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition(glm::vec3(10.0f, 5.0f, 0.0f));
    // Turned a quarter about y: the 4 m length lies along x.
    car.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& hull = car.AddComponent<BoxCollider>();
    hull.size = glm::vec3(2.0f, 1.0f, 4.0f);
    hull.center = glm::vec3(0.0f, 0.5f, 0.0f);
    car.AddComponent<Rigidbody>().useGravity = false;
    // Extents are half sizes in world axes, so after the quarter turn the 4 m length gives 2 along
    // x and the 2 m width gives 1 along z. The centre's height is 5 + 0.5, as the turn about y
    // leaves the offset unchanged.
    const Bounds bounds = hull.bounds();
    EXPECT_NEAR(bounds.center.x, 10.0f, 1e-3f);
    EXPECT_NEAR(bounds.center.y, 5.5f, 1e-3f);
    EXPECT_NEAR(bounds.extents.x, 2.0f, 1e-3f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace lurno::test
