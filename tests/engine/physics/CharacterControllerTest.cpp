// The walking capsule against small static worlds: walls it slides along, steps it climbs or
// not, slopes under and over its limit, falls that never pass through the floor at any frame
// length, and the trigger events of its object.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsFixture.h"

namespace lurno::test {
namespace {

// Helpers that build a small world and drive a walker through it. The transform's position is the
// walker's foot point, so on level ground its y is the height of the floor.
class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterController& Walker(glm::vec3 position = glm::vec3(0.0f)) {
        // The log messages checked further down quote this name.
        GameObject& object = GameObject::Create("Walker");
        object.transform().SetPosition(position);
        return object.AddComponent<CharacterController>();
    }

    // A static box of `size` with its lower face centre at `base`, turned `pitch` degrees
    // about x.
    static GameObject& Block(const std::string& name, glm::vec3 base, glm::vec3 size) {
        GameObject& object = GameObject::Create(name);
        // Raised by half the height because a box is placed by its centre: a 3 m wall with its
        // base at 0 is centred at 1.5.
        object.transform().SetPosition(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }

    // A ramp of `degrees` rising along +z whose top face meets the floor at z = 1.
    static void Ramp(float degrees) {
        const float angle = glm::radians(degrees);
        const float length = 10.0f;
        const float thickness = 0.4f;
        GameObject& ramp = GameObject::Create("Ramp");
        // From the top edge at z = 1 the centre lies half the length up the slope and half the
        // thickness down along the face's normal. For 30 degrees, y = 5 * 0.5 - 0.2 * 0.866 = 2.33
        // and z = 1 + 0.2 * 0.5 + 5 * 0.866 = 5.43.
        ramp.transform().SetPosition(
            {0.0f, length * 0.5f * std::sin(angle) - thickness * 0.5f * std::cos(angle),
             1.0f + thickness * 0.5f * std::sin(angle) + length * 0.5f * std::cos(angle)});
        // A negative turn about x lifts the +z end.
        ramp.transform().SetEulerAngles({-degrees, 0.0f, 0.0f});
        ramp.AddComponent<BoxCollider>().size = {4.0f, thickness, length};
    }

    // Walks at `velocity` (m/s, level) for `seconds`, falling under gravity as a character
    // does, one Move per step of `dt`.
    static void Walk(CharacterController& walker, glm::vec3 velocity, float seconds,
                     float dt = kStep) {
        // The fall speed lives only as long as this call, so a walker still in the air starts
        // again from rest in the next Walk.
        float fall = 0.0f;
        for (float t = 0.0f; t < seconds; t += dt) {
            // Uses the ground state left by the last Move. The speed grows before it is applied,
            // so a first airborne step of 0.5 s already moves 9.81 * 0.5 * 0.5 = 2.45 m down.
            fall = walker.isGrounded() ? 0.0f : fall - 9.81f * dt;
            walker.Move((velocity + glm::vec3(0.0f, fall, 0.0f)) * dt);
        }
    }

    static glm::vec3 Foot(const CharacterController& walker) {
        return walker.transform().position();
    }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Ground();
    // A wall across x = 1, running along z.
    Block("Wall", {1.2f, 0.0f, 0.0f}, {0.4f, 3.0f, 40.0f});
    CharacterController& walker = Walker();
    // A level speed of 1.6 m/s split evenly gives 1.13 m/s along x and z, or 3.39 m each way in 3
    // s if nothing were in the way.
    Walk(walker, glm::vec3(1.0f, 0.0f, 1.0f) * 1.6f / std::sqrt(2.0f), 3.0f);

    const glm::vec3 foot = Foot(walker);
    // The foot is on the capsule's axis, so it stops one radius short of the face at x = 1.
    EXPECT_LT(foot.x, 1.0f - walker.radius + 0.01f) << "kept out of the wall";
    EXPECT_GT(foot.x, 1.0f - walker.radius - walker.skinWidth - 0.03f) << "pressed up to it";
    // Nine tenths of the free 3.39 m: the wall may take the x part of the motion but hardly any of
    // the z part.
    EXPECT_GT(foot.z, 0.9f * 3.0f * 1.6f / std::sqrt(2.0f)) << "slid on along it";
    EXPECT_NEAR(foot.y, 0.0f, 0.05f);
    EXPECT_TRUE(walker.isGrounded());
    // The flags describe the last Move, in which the walker was still pressing against the wall.
    EXPECT_NE(walker.collisionFlags() & CharacterController::Sides, 0u);
}

struct StepCase {
    float height;
    bool climbs;
};

// Combines the walker helpers with a parameter, so a height runs as a test with a world of its
// own.
class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToItsStepOffset) {
    const StepCase step = GetParam();
    Ground();
    // Centred at z = 3 and 4 m deep, the step has its front face at z = 1 and its top reaches to z
    // = 5. The walk covers 1.6 * 2.5 = 4 m, so a walker that climbs ends on top and not past the
    // far edge.
    Block("Step", {0.0f, 0.0f, 3.0f}, {4.0f, step.height, 4.0f});
    CharacterController& walker = Walker();
    Walk(walker, {0.0f, 0.0f, 1.6f}, 2.5f);

    const glm::vec3 foot = Foot(walker);
    if (step.climbs) {
        EXPECT_NEAR(foot.y, step.height, 0.05f);
        EXPECT_GT(foot.z, 2.5f);
        EXPECT_TRUE(walker.isGrounded());
    } else {
        EXPECT_NEAR(foot.y, 0.0f, 0.05f);
        // Held one radius before the front face, as at a wall.
        EXPECT_LT(foot.z, 1.0f - walker.radius + 0.01f);
    }
}

// The heights keep clear of the limit itself, which must lie between 0.25 and 0.6 m.
INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                           StepCase{0.6f, false}, StepCase{1.0f, false}));

struct SlopeCase {
    float degrees;
    bool climbs;
};

class SlopeTest : public CharacterControllerTest,
                  public ::testing::WithParamInterface<SlopeCase> {};

// The walk would cover 4.8 m on level ground, far more than the 1 m to the ramp's foot.
TEST_P(SlopeTest, WalksUpSlopesUnderItsLimitOnly) {
    const SlopeCase slope = GetParam();
    Ground();
    Ramp(slope.degrees);
    CharacterController& walker = Walker();
    Walk(walker, {0.0f, 0.0f, 1.6f}, 3.0f);

    const glm::vec3 foot = Foot(walker);
    if (slope.climbs) {
        // Past the ramp's foot at z = 1, the feet rise with the slope.
        EXPECT_GT(foot.z, 3.5f);
        // The height under the foot is the distance past z = 1 times the slope. The round bottom
        // touches the ramp beside the axis, so the foot hovers slightly: a radius of 0.3 m at 30
        // degrees gives 0.3 * (1 / cos 30 - 1), about 0.05 m.
        EXPECT_NEAR(foot.y, (foot.z - 1.0f) * std::tan(glm::radians(slope.degrees)), 0.25f);
        EXPECT_TRUE(walker.isGrounded());
    } else {
        // A little rise is allowed where the round bottom meets the ramp, but no walking up it.
        EXPECT_LT(foot.y, 0.2f);
        EXPECT_LT(foot.z, 1.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{15.0f, true}, SlopeCase{30.0f, true},
                                           SlopeCase{60.0f, false}, SlopeCase{75.0f, false}));

TEST_F(CharacterControllerTest, WalksAcrossATriangleMeshFloorAndUpItsSlope) {
    // A floor of triangles, 1 m cells, level for z < 4 and rising 20 degrees beyond.
    auto mesh = std::make_shared<Mesh>();
    const int cells = 12;
    const auto height = [](float z) {
        return z > 4.0f ? (z - 4.0f) * std::tan(glm::radians(20.0f)) : 0.0f;
    };
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            // x runs from -6 to 6 and z from -2 to 10, so the walk from the origin to about z = 8
            // stays on the mesh.
            const float x = static_cast<float>(i) - cells * 0.5f;
            const float z = static_cast<float>(j) - 2.0f;
            mesh->vertices.emplace_back(x, height(z), z);
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Vertices are stored row by row, 13 to a row. For i = 0 and j = 1, a is 13, its
            // neighbour in x is 14 and the one in z is 26.
            const auto a = static_cast<uint32_t>(j * (cells + 1) + i);
            const auto b = a + 1;
            const auto c = a + static_cast<uint32_t>(cells + 1);
            // Both triangles turn the same way, from +z towards +x, so the cross product of their
            // edges points up. The first cell gives (0, 13, 1) and (1, 13, 14).
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, c + 1});
        }
    }
    // Must follow the last vertex, since bounds are worked out from the vertices.
    mesh->RecalculateBounds();
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshCollider>().sharedMesh = mesh;
    CharacterController& walker = Walker();
    Walk(walker, {0.0f, 0.0f, 1.6f}, 5.0f);

    const glm::vec3 foot = Foot(walker);
    // Of the 8 m walked at most 1 may be lost, and the crease at z = 4 has to be passed on the
    // way.
    EXPECT_GT(foot.z, 7.0f) << "crossed the cell edges without catching";
    EXPECT_NEAR(foot.y, height(foot.z), 0.06f);
    EXPECT_TRUE(walker.isGrounded());
}

TEST_F(CharacterControllerTest, IsGroundedOnlyOnceItHasLanded) {
    Ground();
    CharacterController& walker = Walker({0.0f, 1.5f, 0.0f});
    // A tiny move, just to have the ground state worked out while the floor is still 1.5 m below.
    walker.Move({0.0f, -0.01f, 0.0f});
    EXPECT_FALSE(walker.isGrounded()) << "1.5 m up in the air";
    // Falling 1.5 m takes about 0.55 s, so the walker has long landed.
    Walk(walker, glm::vec3(0.0f), 1.5f);
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(Foot(walker).y, 0.0f, walker.skinWidth + 0.01f);
    EXPECT_NE(walker.collisionFlags() & CharacterController::Below, 0u);

    // Walking off the edge of a ledge taller than a step leaves the ground.
    Block("Ledge", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
    // Puts the foot on the ledge's top, which also takes the walker out of the block just built
    // around it.
    walker.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Setting the position is no Move; this short walk brings the ground state up to date on the
    // ledge.
    Walk(walker, glm::vec3(0.0f), 0.1f);
    ASSERT_TRUE(walker.isGrounded());
    // The edge at z = 1 is reached after 0.33 s. The remaining 0.27 s drop the walker by no more
    // than about 0.35 m, so it is still in the air at the end.
    Walk(walker, {0.0f, 0.0f, 3.0f}, 0.6f);
    EXPECT_FALSE(walker.isGrounded());
    EXPECT_GT(Foot(walker).y, 0.1f) << "still falling from the ledge";
}

TEST_F(CharacterControllerTest, NeverFallsThroughTheFloorWhateverTheFrameLength) {
    // The longest frame is the hardest: at 2 s the first move asks for 9.81 * 2 * 2 = 39 m down,
    // through a board 0.05 m thick.
    for (const float dt : {0.005f, 0.02f, 0.1f, 0.5f, 2.0f}) {
        // A new world for the next frame length, so that boards and walkers do not pile up.
        Start();
        Ground();
        // A thin floor is the hard case for a long frame.
        Block("Board", {0.0f, 2.0f, 0.0f}, {6.0f, 0.05f, 6.0f});
        CharacterController& walker = Walker({0.0f, 6.0f, 0.0f});
        Walk(walker, glm::vec3(0.0f), 4.0f, dt);
        // The board's top is at 2 + 0.05. A walker that slipped through would rest on the ground
        // at 0 instead, so the height tells the two apart.
        EXPECT_NEAR(Foot(walker).y, 2.05f, walker.skinWidth + 0.01f) << "frames of " << dt << " s";
        EXPECT_TRUE(walker.isGrounded()) << "frames of " << dt << " s";
    }
}

TEST_F(CharacterControllerTest, StartingInsideAWallOrTheFloorItStepsOut) {
    Ground();
    Block("Wall", {1.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 6.0f});
    // The wall's face is at x = 0.5; the capsule reaches 0.1 m into it.
    CharacterController& walker = Walker({0.5f - 0.3f + 0.1f, 0.0f, 0.0f});
    Walk(walker, {0.0f, 0.0f, 1.0f}, 1.0f);
    EXPECT_LE(Foot(walker).x, 0.5f - walker.radius + 0.005f) << "pushed out of the wall";
    EXPECT_GT(Foot(walker).z, 0.6f) << "and walked on along it";
    EXPECT_NEAR(Foot(walker).y, 0.0f, 0.05f);

    // Put 0.2 m into the floor, it stands back on top.
    walker.transform().SetPosition({-2.0f, -0.2f, 0.0f});
    // One move has to be enough to bring the foot back up, even though it asks to go down. At x =
    // -2 the wall is out of reach.
    walker.Move(glm::vec3(0.0f, -0.01f, 0.0f));
    EXPECT_NEAR(Foot(walker).y, 0.0f, walker.skinWidth);
    EXPECT_TRUE(walker.isGrounded());
}

TEST_F(CharacterControllerTest, AMoveThatIsNotFiniteOrWhileSwitchedOffIsIgnored) {
    Ground();
    CharacterController& walker = Walker();
    // One bad component drops the whole move; the valid 1 m along z must not be carried out
    // either.
    walker.Move({NAN, 0.0f, 1.0f});
    EXPECT_EQ(Foot(walker), glm::vec3(0.0f));
    EXPECT_TRUE(Log::Contains("asked to move by (nan"));
    walker.SetEnabled(false);
    walker.Move({0.0f, 0.0f, 1.0f});
    // Compared exactly, since an ignored move must leave the position untouched.
    EXPECT_EQ(Foot(walker), glm::vec3(0.0f));
    EXPECT_TRUE(Log::Contains("'Walker' is switched off"));
}

TEST_F(CharacterControllerTest, RaisesTriggerEnterAndExitOnceEachOnItsOwnObject) {
    Ground();
    GameObject& zone = Block("Zone", {0.0f, 0.0f, 3.0f}, {2.0f, 2.0f, 1.0f});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    // A solid box beside the path is neither a trigger nor in the way.
    Block("Crate", {2.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f});
    CharacterController& walker = Walker();
    auto& recorder = walker.gameObject().AddComponent<ContactRecorder>();

    // 2.4 m of walking plus the capsule's radius of 0.3 reaches z = 2.7, just inside the zone that
    // begins at 2.5.
    Walk(walker, {0.0f, 0.0f, 1.6f}, 1.5f);
    // The walker makes further moves inside the zone, so a size of exactly 1 shows that the enter
    // is not repeated.
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].event, "TriggerEnter");
    EXPECT_EQ(recorder.entries[0].other, "Zone");
    EXPECT_EQ(walker.triggerCount(), 1);

    // Another 4 m takes the walker to about z = 6.4, well clear of the zone's end at 3.5.
    Walk(walker, {0.0f, 0.0f, 1.6f}, 2.5f);
    EXPECT_EQ(recorder.Count("TriggerEnter"), 1);
    EXPECT_EQ(recorder.Count("TriggerExit"), 1);
    EXPECT_EQ(recorder.entries.back().event, "TriggerExit");
    EXPECT_EQ(walker.triggerCount(), 0);
    EXPECT_GT(Foot(walker).z, 4.0f) << "the trigger never blocked the walk";
}

TEST_F(CharacterControllerTest, FindsTriggersThatRideOnBodies) {
    Ground();
    // A car's body volume: a trigger child of a kinematic body.
    GameObject& car = Block("Car", {0.0f, 0.0f, 3.0f}, {1.0f, 0.5f, 1.0f});
    car.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& volume = car.CreateChild("Body");
    auto& zone = volume.AddComponent<BoxCollider>();
    // Much larger than the 1 m car, so the walker is inside the volume before it gets to the solid
    // box.
    zone.size = {3.0f, 2.0f, 3.0f};
    zone.isTrigger = true;
    CharacterController& walker = Walker();
    auto& recorder = walker.gameObject().AddComponent<ContactRecorder>();
    Walk(walker, {0.0f, 0.0f, 1.6f}, 1.5f);
    ASSERT_EQ(recorder.Count("TriggerEnter"), 1);
    // The event names the object that holds the trigger, not the one with the body.
    EXPECT_EQ(recorder.entries[0].other, "Body");
    EXPECT_TRUE(walker.IsInTrigger(zone));
}

TEST_F(CharacterControllerTest, ATriggerSwitchedOffWhileInsideRaisesExit) {
    Ground();
    GameObject& zone = Block("Zone", {0.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 3.0f});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    CharacterController& walker = Walker();
    auto& recorder = walker.gameObject().AddComponent<ContactRecorder>();
    // A move of zero still looks for triggers, and the zone is built around the walker's starting
    // point.
    walker.Move(glm::vec3(0.0f));
    ASSERT_EQ(recorder.Count("TriggerEnter"), 1);
    zone.SetActive(false);
    // The walker has not left the zone by moving, so the exit comes from the zone no longer being
    // found.
    walker.Move(glm::vec3(0.0f));
    EXPECT_EQ(recorder.Count("TriggerExit"), 1);
}

}  // namespace
}  // namespace lurno::test
