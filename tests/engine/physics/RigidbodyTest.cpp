/*
 * Checks rigid body behaviour against figures worked out by hand. Each test builds its scene from
 * the fixture's Ground and Box helpers, advances it in fixed steps of kStep with Steps or Seconds,
 * then reads the body back. Where a test needs a parked or settled body, it runs the simulation
 * first and asserts that state before acting on it. Two suites run one scenario over a table of
 * cases, for the force modes and for fast bodies.
 */
#include <cmath>

#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"

namespace lurno::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FreeFallFromTwentyMetresLandsAfterSqrtTwoHOverG) {
    Ground();
    // The unit cube's underside starts 0.5 m below its centre, so it falls 20 m and not 20.5:
    // sqrt(40 / 9.81) is 2.02 s, about 101 steps.
    Rigidbody& ball = Box("Ball", glm::vec3(0.0f, 20.5f, 0.0f), glm::vec3(1.0f));
    ContactRecorder& recorder = ball.gameObject().AddComponent<ContactRecorder>();
    int steps = 0;
    // The cap of 200 steps, 4 s, ends the loop when no contact comes; the time check below then
    // fails instead of the test hanging.
    while (recorder.Count("CollisionEnter") == 0 && steps < 200) {
        Steps(1);
        ++steps;
    }
    const float expected = std::sqrt(2.0f * 20.0f / 9.81f);
    // Semi-implicit Euler lands within a step or two of the exact time.
    EXPECT_NEAR(steps * kStep, expected, 2.5f * kStep);
}

TEST_F(RigidbodyTest, RestingBoxSleepsAndWakesWhenHit) {
    Ground();
    Rigidbody& resting = Box("Resting", glm::vec3(0.0f, 0.5f, 0.0f));
    Seconds(4.0f);
    ASSERT_TRUE(resting.isSleeping());
    const glm::vec3 parked = resting.position();

    Rigidbody& striker = Box("Striker", glm::vec3(-5.0f, 0.5f, 0.0f));
    striker.SetVelocity(glm::vec3(10.0f, 0.0f, 0.0f));
    Seconds(1.0f);
    // Fails only for a body that sleeps exactly where it was parked. One that was pushed and has
    // gone back to sleep elsewhere passes.
    EXPECT_FALSE(resting.isSleeping() && resting.position() == parked);
    EXPECT_GT(resting.position().x - parked.x, 0.1f);
}

TEST_F(RigidbodyTest, ForceWakesASleepingBody) {
    Ground();
    Rigidbody& body = Box("Body", glm::vec3(0.0f, 0.5f, 0.0f));
    Seconds(4.0f);
    ASSERT_TRUE(body.isSleeping());
    body.AddForce(glm::vec3(0.0f, 0.0f, 5.0f), ForceMode::VelocityChange);
    // Read before any step: AddForce itself has to wake the body.
    EXPECT_FALSE(body.isSleeping());
    Steps(5);
    // Five steps at 5 m/s would cover 0.5 m; the lower bound leaves room for what friction with
    // the ground takes away.
    EXPECT_GT(body.position().z, 0.2f);
}

struct ForceCase {
    // Becomes part of the generated test name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    ForceMode mode;
    float value;
    int steps;
    float expectedSpeed;  // for a 4 kg body after `steps` steps of 0.02 s, force applied each step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// The body weighs 4 kg so that modes which divide by mass give other results than those which
// ignore it. With a mass of 1, Force could not be told from Acceleration, nor Impulse from
// VelocityChange.
TEST_P(ForceModeTest, ChangesVelocityByItsRule) {
    const ForceCase& c = GetParam();
    Rigidbody& body = Box("Body", glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(1.0f), 4.0f);
    body.useGravity = false;
    Steps(1);
    // The force is given again before every step because a continuous mode acts for one step: 20 N
    // on 4 kg adds 0.1 m/s in 0.02 s, and 50 steps add up to 5 m/s.
    for (int i = 0; i < c.steps; ++i) {
        body.AddForce(glm::vec3(c.value, 0.0f, 0.0f), c.mode);
        Steps(1);
    }
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(
                             // 20 N on 4 kg for 50 steps of 0.02 s: 5 m/s² for 1 s.
                             ForceCase{"Force", ForceMode::Force, 20.0f, 50, 5.0f},
                             ForceCase{"Acceleration", ForceMode::Acceleration, 5.0f, 50, 5.0f},
                             // 8 N·s on 4 kg, once: 2 m/s.
                             ForceCase{"Impulse", ForceMode::Impulse, 8.0f, 1, 2.0f},
                             ForceCase{"VelocityChange", ForceMode::VelocityChange, 3.0f, 1, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ForceAtAPointOffTheCentreSpinsTheBody) {
    Rigidbody& body = Box("Body", glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(1.0f), 6.0f);
    body.useGravity = false;
    // Set far above the expected 0.5 rad/s so that the clamp on angular speed cannot shape the
    // result.
    body.maxAngularVelocity = 100.0f;
    Steps(1);
    // 1 N·s at 0.5 m off the centre of a 6 kg unit cube (I = m/6 = 1 kg·m²) about y.
    body.AddForceAtPosition(glm::vec3(1.0f, 0.0f, 0.0f),
                            body.worldCenterOfMass() + glm::vec3(0.0f, 0.0f, 0.5f),
                            ForceMode::Impulse);
    // No step runs between the impulse and these checks, so the impulse has to show in the
    // velocities at once. The lever (0, 0, 0.5) crossed with (1, 0, 0) gives 0.5 N·m·s about +y,
    // which over 1 kg·m² is 0.5 rad/s.
    EXPECT_NEAR(body.velocity().x, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().y, 0.5f, 1e-3f);
    EXPECT_NEAR(body.inertiaTensor().y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AngularSpeedIsClampedToTheLimit) {
    Rigidbody& body = Box("Spinner", glm::vec3(0.0f, 10.0f, 0.0f));
    body.useGravity = false;
    body.maxAngularVelocity = 7.0f;
    Steps(1);
    body.SetAngularVelocity(glm::vec3(0.0f, 50.0f, 0.0f));
    Steps(1);
    // Checked after a step, so this holds the simulated speed to the limit and says nothing of
    // what the setter stores.
    EXPECT_NEAR(glm::length(body.angularVelocity()), 7.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TransformWrittenByGameCodeTeleportsTheBody) {
    Rigidbody& body = Box("Body", glm::vec3(0.0f, 10.0f, 0.0f));
    body.useGravity = false;
    body.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    Steps(2);
    body.transform().SetPosition(glm::vec3(50.0f, 3.0f, 0.0f));
    Steps(1);
    // The step takes over the written pose and then moves on from it: 50 + 1 m/s × 0.02 s = 50.02.
    // The velocity must stay 1 m/s and not be derived from the jump of some 50 m.
    EXPECT_NEAR(body.position().x, 50.0f + kStep, 1e-3f);
    EXPECT_NEAR(body.position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedByMovePositionPushesADynamicOne) {
    Ground();
    Rigidbody& pusher = Box("Pusher", glm::vec3(-2.0f, 0.5f, 0.0f), glm::vec3(1.0f), 10.0f);
    pusher.isKinematic = true;
    Rigidbody& crate = Box("Crate", glm::vec3(0.0f, 0.5f, 0.0f));
    Steps(1);
    for (int i = 0; i < 100; ++i) {
        // Each target builds on the position reached so far, so 100 moves of 0.03 m carry the
        // pusher from -2 to 1, provided every step arrives exactly.
        pusher.MovePosition(pusher.position() + glm::vec3(0.03f, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-3f);
    // The pusher's front face ends at x = 1.5, which would put the centre of a crate still
    // touching it at 2.0. The bound allows for some overlap.
    EXPECT_GT(crate.position().x, 1.5f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBodyWithTheirCentreOfMass) {
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition(glm::vec3(0.0f, 10.0f, 0.0f));
    GameObject& front = car.CreateChild("Front");
    front.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
    front.AddComponent<BoxCollider>();
    GameObject& back = car.CreateChild("Back");
    back.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -1.0f));
    back.AddComponent<BoxCollider>().size = glm::vec3(1.0f, 1.0f, 3.0f);
    // The body is added to the parent after both child colliders exist, and still has to gather
    // them.
    Rigidbody& body = car.AddComponent<Rigidbody>();
    Steps(1);
    // Volumes 1 and 3 at z = +1 and -1: the centre is at z = -0.5.
    EXPECT_NEAR(body.centerOfMass().z, -0.5f, 1e-4f);
    EXPECT_EQ(front.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    EXPECT_EQ(back.GetComponent<BoxCollider>()->attachedRigidbody(), &body);

    body.SetCenterOfMass(glm::vec3(0.0f, -0.3f, 0.0f));
    Steps(1);
    // Compared as a difference because gravity is on and the body falls meanwhile. The body is not
    // rotated, so the local offset of -0.3 is also the world offset.
    EXPECT_NEAR(body.worldCenterOfMass().y - body.position().y, -0.3f, 1e-4f);
}

TEST_F(RigidbodyTest, CollidersBecomeStaticWhenTheirBodyIsRemoved) {
    Rigidbody& body = Box("Body", glm::vec3(0.0f, 10.0f, 0.0f));
    Steps(1);
    auto* box = body.gameObject().GetComponent<BoxCollider>();
    ASSERT_EQ(box->attachedRigidbody(), &body);
    body.SetEnabled(false);
    // The body has already fallen for one step, so the height to hold is read here and not taken
    // as 10. The exact comparison below allows no movement at all.
    const float heldAt = body.transform().position().y;
    Steps(10);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(body.transform().position().y, heldAt);
}

TEST_F(RigidbodyTest, BadMassIsLoggedAndReplaced) {
    Rigidbody& body = Box("Weightless", glm::vec3(0.0f, 10.0f, 0.0f));
    body.mass = 0.0f;
    Steps(1);
    // The message is looked up by the object's name, so it has to say which body had the bad mass.
    EXPECT_TRUE(Log::Contains("Weightless"));
    EXPECT_GT(body.mass, 0.0f);
    // The replaced mass must leave a dynamic body that falls, not one frozen in place.
    EXPECT_LT(body.position().y, 10.0f);
}

TEST_F(RigidbodyTest, InterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
    Rigidbody& body = Box("Glider", glm::vec3(0.0f, 10.0f, 0.0f));
    body.useGravity = false;
    body.interpolation = RigidbodyInterpolation::Interpolate;
    body.SetVelocity(glm::vec3(10.0f, 0.0f, 0.0f));
    Steps(3);
    // Frames of a quarter step: the Transform moves on between the fixed steps and trails the
    // simulated pose by less than one step.
    float previous = body.transform().position().x;
    // Counts frames in which the drawn pose moved while the simulated one stood still. Eight
    // quarter steps contain two fixed steps, which leaves six such frames.
    int movedBetweenSteps = 0;
    for (int frame = 0; frame < 8; ++frame) {
        const float simulated = body.position().x;
        runtime->Step(kStep / 4.0f);
        const float drawn = body.transform().position().x;
        EXPECT_GE(drawn, previous) << frame;
        EXPECT_LE(drawn, body.position().x + 1e-4f) << frame;
        // One step at 10 m/s is 0.2 m, the furthest the drawn pose may trail behind the simulated
        // one.
        EXPECT_GE(drawn, body.position().x - 10.0f * kStep - 1e-4f) << frame;
        movedBetweenSteps += (body.position().x == simulated && drawn > previous) ? 1 : 0;
        previous = drawn;
    }
    // Six of the eight frames run no fixed step, yet the drawn body moved in them.
    EXPECT_EQ(movedBetweenSteps, 6);
    // What the interpolation drew is not taken for a teleport.
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, IgnoredLayerPairsPassThroughEachOther) {
    GameObject& ground = Ground();
    ground.SetLayer(8);
    Rigidbody& ghost = Box("Ghost", glm::vec3(0.0f, 2.0f, 0.0f));
    ghost.gameObject().SetLayer(9);
    Rigidbody& solid = Box("Solid", glm::vec3(3.0f, 2.0f, 0.0f));
    Physics::IgnoreLayerCollision(8, 9);
    // The pair was set as (8, 9) and is asked for as (9, 8): the order of the layers must not
    // matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Seconds(1.5f);
    EXPECT_LT(ghost.position().y, -2.0f);
    // The solid box keeps its own layer and lands on the same ground, which shows that the rule
    // affects only the given pair.
    EXPECT_NEAR(solid.position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, RefreshedColliderReshapesItsBody) {
    Ground();
    Rigidbody& body = Box("Crate", glm::vec3(0.0f, 0.5f, 0.0f));
    Seconds(1.0f);
    ASSERT_NEAR(body.position().y, 0.5f, 0.02f);
    auto* box = body.gameObject().GetComponent<BoxCollider>();
    box->size = glm::vec3(3.0f);
    // Called after the size is written to have the shape rebuilt. The 3 m box then reaches 1 m
    // into the ground, from its centre at 0.5 down to -1.
    box->Refresh();
    Seconds(2.0f);
    // The bigger box was pushed out of the ground and rests on its new half height.
    EXPECT_NEAR(body.position().y, 1.5f, 0.03f);
    EXPECT_NEAR(box->bounds().extents.x, 1.5f, 0.05f);
}

struct SweepCase {
    const char* name;
    CollisionDetectionMode mode;
    bool compound;  // an offset centre of mass makes the shape a compound
    bool stopped;
};

class FastBodyTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

// At 83.3 m/s the body covers 1.67 m per step, while body and wall overlap over only 1.2 m of
// travel (1 m plus 0.2 m). A body tested only at the ends of its steps can therefore get past.
TEST_P(FastBodyTest, AtThreeHundredKmhOnlyContinuousBodiesStopAtAThinWall) {
    const SweepCase& c = GetParam();
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    wall.AddComponent<BoxCollider>().size = glm::vec3(0.2f, 10.0f, 10.0f);
    Rigidbody& body = Box("Bullet", glm::vec3(0.0f), glm::vec3(1.0f), 100.0f);
    body.useGravity = false;
    body.collisionDetectionMode = c.mode;
    if (c.compound) {
        body.SetCenterOfMass(glm::vec3(0.0f, -0.2f, 0.0f));
    }
    Steps(1);
    body.SetVelocity(glm::vec3(300.0f / 3.6f, 0.0f, 0.0f));
    Seconds(0.5f);
    // Unhindered, half a second carries the body about 41.7 m, so the side of x = 10 tells a stop
    // from a pass. The discrete case is required to pass through.
    EXPECT_EQ(body.position().x < 10.0f, c.stopped) << c.name << " at " << body.position().x;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FastBodyTest,
    ::testing::Values(
        SweepCase{"DiscreteTunnels", CollisionDetectionMode::Discrete, false, false},
        SweepCase{"ContinuousConvex", CollisionDetectionMode::Continuous, false, true},
        SweepCase{"ContinuousCompound", CollisionDetectionMode::Continuous, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lurno::test
