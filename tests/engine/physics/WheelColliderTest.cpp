/*
 * Checks wheel physics from the inside out: first the friction curve as a plain function of slip,
 * then a four-wheel car on flat, sloped and stepped ground, and last a long scripted drive whose
 * final state is hashed. MakeRig builds the car and returns a Rig of pointers, through which the
 * tests set torque and steering. The fixture's steps turn these into motion, which is read back
 * from the body and the wheels' ground contacts. Tests that measure driving or creep let the
 * springs settle first.
 */
#include <cmath>

#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"

namespace lurno::test {
namespace {

// ---- friction curve ----------------------------------------------------------------------

struct CurveCase {
    const char* name;
    float stiffness;
    float slip;
    float expected;
};

class FrictionCurveTest : public ::testing::TestWithParam<CurveCase> {};

// The curve rises to 1.0 at slip 0.4, falls to 0.5 at slip 0.8 and stays there. Negative slip
// mirrors the sign, and stiffness multiplies the result without moving the slip at which the peak
// lies.
TEST_P(FrictionCurveTest, Evaluates) {
    const CurveCase& c = GetParam();
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, c.stiffness};
    EXPECT_NEAR(WheelCollider::EvaluateFriction(curve, c.slip), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, FrictionCurveTest,
                         ::testing::Values(CurveCase{"Zero", 1.0f, 0.0f, 0.0f},
                                           // Half way up: ve·t·(1 + t − t²) at t = 0.5.
                                           CurveCase{"RisingHalf", 1.0f, 0.2f, 0.625f},
                                           CurveCase{"Extremum", 1.0f, 0.4f, 1.0f},
                                           CurveCase{"ExtremumMirrored", 1.0f, -0.4f, -1.0f},
                                           // Half way down the smoothstep.
                                           CurveCase{"FallingHalf", 1.0f, 0.6f, 0.75f},
                                           CurveCase{"Asymptote", 1.0f, 0.8f, 0.5f},
                                           CurveCase{"Beyond", 1.0f, 3.0f, 0.5f},
                                           CurveCase{"BeyondMirrored", 1.0f, -3.0f, -0.5f},
                                           CurveCase{"StiffnessScales", 2.0f, 0.4f, 2.0f},
                                           CurveCase{"StiffnessZero", 0.0f, 0.4f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrictionCurveShapeTest, RisesToTheExtremumAndPeaksThere) {
    const WheelFrictionCurve curve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float previous = 0.0f;
    // Twenty points 0.01 apart up to the extremum, each strictly above the last, so a flat stretch
    // before the peak fails too.
    for (int i = 1; i <= 20; ++i) {
        const float value = WheelCollider::EvaluateFriction(curve, 0.2f * i / 20.0f);
        EXPECT_GT(value, previous) << i;
        previous = value;
    }
    // Runs on well past the asymptote at 0.5, so a curve that overshoots the peak between its two
    // key points, or climbs again later, is caught.
    for (float slip = 0.0f; slip < 3.0f; slip += 0.01f) {
        EXPECT_LE(WheelCollider::EvaluateFriction(curve, slip), 1.0f + 1e-6f) << slip;
    }
}

// ---- the four-wheel rig -------------------------------------------------------------------

constexpr float kRigMass = 1500.0f;
// The wheels hang 0.1 m below the body centre, a target of 0.5 on 0.3 m of travel leaves 0.15 m,
// and the radius adds 0.35 m: 0.6 m in all.
constexpr float kRestHeight = 0.6f;  // body centre above the ground with the springs at target

// Holds plain pointers to components that live on the car's game objects. Copying a Rig copies the
// handles, not the car.
struct Rig {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

    void Brake(float torque) {
        for (WheelCollider* wheel : wheels) {
            wheel->brakeTorque = torque;
        }
    }
    // Sets the full torque on each rear wheel, so Drive(500) puts 1000 N·m on the car. Relies on
    // the wheel order that MakeRig keeps.
    void Drive(float torque) {
        wheels[2]->motorTorque = torque;
        wheels[3]->motorTorque = torque;
    }
    void Steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    // Returns true for a rig without wheels, so it says something only after MakeRig has filled
    // the list.
    bool AllGrounded() const {
        for (const WheelCollider* wheel : wheels) {
            if (!wheel->isGrounded()) {
                return false;
            }
        }
        return true;
    }
};

class WheelRigTest : public PhysicsTest {
protected:
    // A 1.8 × 0.5 × 4.2 m box of 1500 kg on four wheels of 0.35 m with 0.3 m of travel.
    Rig MakeRig(const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
        GameObject& car = GameObject::Create("Rig");
        car.transform().SetPosition(position);
        car.transform().SetRotation(rotation);
        car.AddComponent<BoxCollider>().size = glm::vec3(1.8f, 0.5f, 4.2f);
        Rig rig;
        rig.body = &car.AddComponent<Rigidbody>();
        rig.body->mass = kRigMass;
        // The order has to match the one stated at Rig::wheels, since Drive and Steer pick wheels
        // by index.
        const glm::vec3 corners[] = {
            {-0.8f, -0.1f, 1.4f}, {0.8f, -0.1f, 1.4f}, {-0.8f, -0.1f, -1.4f}, {0.8f, -0.1f, -1.4f}};
        for (const glm::vec3& corner : corners) {
            GameObject& wheelObject = car.CreateChild("Wheel");
            // Local to the car, so the wheels follow the position and rotation given to MakeRig.
            wheelObject.transform().SetLocalPosition(corner);
            WheelCollider& wheel = wheelObject.AddComponent<WheelCollider>();
            wheel.radius = 0.35f;
            wheel.suspensionDistance = 0.3f;
            // The last value is the target, half of the suspension travel, from which kRestHeight
            // is worked out.
            wheel.suspensionSpring = JointSpring{35000.0f, 4500.0f, 0.5f};
            wheel.forceAppPointDistance = 0.1f;
            rig.wheels.push_back(&wheel);
        }
        return rig;
    }

    // Tilts the ground about its own origin. The slope tests turn the car's start point and
    // rotation by the same angle, so the rest height is measured square to the slope; the two
    // angles must be kept equal.
    GameObject& Slope(float degrees) {
        GameObject& ground = Ground(200.0f);
        ground.transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
        return ground;
    }
};

TEST_F(WheelRigTest, SprungMassesShareTheBodyMassByWheelPosition) {
    Ground();
    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight, 0.0f));
    Steps(1);
    float total = 0.0f;
    for (WheelCollider* wheel : rig.wheels) {
        EXPECT_NEAR(wheel->sprungMass(), kRigMass / 4.0f, 1.0f);
        total += wheel->sprungMass();
    }
    EXPECT_NEAR(total, kRigMass, 1e-2f);

    // Centre of mass moved forward: the front wheels carry more.
    rig.body->SetCenterOfMass(glm::vec3(0.0f, 0.0f, 0.7f));
    Steps(1);
    total = 0.0f;
    for (WheelCollider* wheel : rig.wheels) {
        total += wheel->sprungMass();
    }
    EXPECT_NEAR(total, kRigMass, 1e-2f);
    // Moments about the centre: front at +0.7 m, rear at -2.1 m: three quarters on the front.
    EXPECT_NEAR(rig.wheels[0]->sprungMass(), kRigMass * 0.375f, 1.0f);
    // With axles 0.7 m and 2.1 m from the centre, the front carries 2.1 / 2.8 of the mass: 562.5
    // kg on each front wheel and 187.5 kg on each rear one.
    EXPECT_NEAR(rig.wheels[2]->sprungMass(), kRigMass * 0.125f, 1.0f);
}

TEST_F(WheelRigTest, ParkedRigRestsAtTheSpringTarget) {
    Ground();
    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight, 0.0f));
    Seconds(2.0f);
    ASSERT_TRUE(rig.AllGrounded());
    EXPECT_NEAR(rig.body->position().y, kRestHeight, 5e-3f);
    WheelHit hit;
    ASSERT_TRUE(rig.wheels[0]->GetGroundHit(hit));
    // A quarter of the weight is about 3679 N. The wheel carries it while resting at the spring
    // target; a spring that had to deflect for it would sag 3679 / 35000, or 0.105 m, past that
    // point.
    EXPECT_NEAR(hit.force, kRigMass * 9.81f / 4.0f, 30.0f);
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(rig.wheels[0]->suspensionCompression(), 0.15f, 5e-3f);
    glm::vec3 wheelCentre;
    glm::quat wheelRotation;
    rig.wheels[0]->GetWorldPose(wheelCentre, wheelRotation);
    // On flat ground at y = 0 the wheel centre stands one radius up.
    EXPECT_NEAR(wheelCentre.y, 0.35f, 5e-3f);
}

TEST_F(WheelRigTest, GroundHitIsNullInTheAirAndTheCopiedContactOnTheGround) {
    Ground();
    // The wheel mounts start 1.5 m up, while travel plus radius reach only 0.65 m down, so the
    // first step finds no ground.
    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight + 1.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(rig.wheels[0]->groundHit(), nullptr);
    Seconds(2.0f);
    ASSERT_TRUE(rig.AllGrounded());
    WheelHit copy;
    ASSERT_TRUE(rig.wheels[0]->GetGroundHit(copy));
    const WheelHit* hit = rig.wheels[0]->groundHit();
    ASSERT_NE(hit, nullptr);
    // Exact comparison, since no step runs between the two calls and both have to describe the
    // same contact.
    EXPECT_EQ(hit->point, copy.point);
    EXPECT_EQ(hit->force, copy.force);
    EXPECT_EQ(hit->collider, copy.collider);
}

struct SlopeCase {
    const char* name;
    // When set, the body is woken before every step, so the brakes alone have to hold the car and
    // sleeping cannot hide a slow creep.
    bool keepAwake;
};

class ParkedOnSlopeTest : public WheelRigTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ParkedOnSlopeTest, BrakedRigOnTenDegreesMovesLessThanOneCentimetreInTenSeconds) {
    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    Slope(10.0f);
    Rig rig = MakeRig(tilt * glm::vec3(0.0f, kRestHeight, 0.0f), tilt);
    rig.Brake(1500.0f);
    // The springs settle first; creep is what happens after.
    Seconds(2.0f);
    ASSERT_TRUE(rig.AllGrounded());
    const glm::vec3 parked = rig.body->position();
    // Kept beside the total drift because shaking to and fro could cancel out over the 10 s and
    // still pass that check.
    float largestJump = 0.0f;
    glm::vec3 previous = parked;
    for (int i = 0; i < 500; ++i) {
        if (GetParam().keepAwake) {
            rig.body->WakeUp();
        }
        Steps(1);
        largestJump = std::max(largestJump, glm::length(rig.body->position() - previous));
        previous = rig.body->position();
    }
    EXPECT_LT(glm::length(rig.body->position() - parked), 0.01f);
    // No jitter: no step moves it by more than a millimetre.
    EXPECT_LT(largestJump, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sleep, ParkedOnSlopeTest,
                         ::testing::Values(SlopeCase{"MaySleep", false},
                                           SlopeCase{"KeptAwake", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelRigTest, UnbrakedRigRollsDownTheSlope) {
    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    Slope(10.0f);
    Rig rig = MakeRig(tilt * glm::vec3(0.0f, kRestHeight, 0.0f), tilt);
    Seconds(3.0f);
    // Rotating +10° about x tips +z downhill.
    EXPECT_GT(rig.body->position().z, 2.0f);
    // No motor torque is set, so the wheel can only have been turned by the road.
    EXPECT_GT(rig.wheels[0]->rpm(), 10.0f);
}

TEST_F(WheelRigTest, DroppedFromOneMetreSettlesWithinAFewSeconds) {
    Ground();
    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight + 1.0f, 0.0f));
    Seconds(3.0f);
    float highest = 0.0f;
    float fastest = 0.0f;
    // Watches half a second and keeps the worst values, because a car still bouncing may pass
    // through its rest height at any one moment.
    for (int i = 0; i < 25; ++i) {
        Steps(1);
        highest = std::max(highest, std::abs(rig.body->position().y - kRestHeight));
        fastest = std::max(fastest, glm::length(rig.body->velocity()));
    }
    EXPECT_TRUE(rig.AllGrounded());
    EXPECT_LT(highest, 0.01f);
    EXPECT_LT(fastest, 0.05f);
    EXPECT_GT(rig.body->transform().up().y, 0.999f);
}

TEST_F(WheelRigTest, AtThreeHundredKmhTheRigClimbsAKerbWithoutFallingThrough) {
    GameObject& road = GameObject::Create("Road");
    auto& surface = road.AddComponent<BoxCollider>();
    surface.size = glm::vec3(40.0f, 1.0f, 400.0f);
    // The road spans z from -100 to 300 with its top at 0; the raised strip continues from 300 to
    // 700 with its top at 0.15.
    surface.center = glm::vec3(0.0f, -0.5f, 100.0f);
    // A kerb 15 cm high with a raised strip beyond it: the wheels must climb its edge.
    constexpr float kKerb = 0.15f;
    GameObject& kerb = GameObject::Create("Kerb");
    kerb.transform().SetPosition(glm::vec3(0.0f, kKerb - 0.5f, 500.0f));
    kerb.AddComponent<BoxCollider>().size = glm::vec3(40.0f, 1.0f, 400.0f);

    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight, 0.0f));
    Steps(1);
    // About 83.3 m/s, or 1.67 m per step, so a wheel can pass the kerb's edge between two steps.
    const float speed = 300.0f / 3.6f;
    rig.body->SetVelocity(glm::vec3(0.0f, 0.0f, speed));
    float lowestClearance = 10.0f;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        const glm::vec3 position = rig.body->position();
        // 2.1 m is half the body's length: the higher ground counts as soon as the nose is over
        // it. Below, 0.25 m is half the body's height, which turns the centre into the underside.
        const float ground = position.z > 300.0f - 2.1f ? kKerb : 0.0f;
        lowestClearance = std::min(lowestClearance, position.y - 0.25f - ground);
    }
    EXPECT_GT(rig.body->position().z, 350.0f);
    // The body's underside never touched what was below it.
    EXPECT_GT(lowestClearance, 0.0f);
    EXPECT_NEAR(rig.body->position().y, kRestHeight + kKerb, 0.05f);
    EXPECT_GT(rig.body->velocity().z, 0.8f * speed);
    EXPECT_GT(rig.body->transform().up().y, 0.99f);
    EXPECT_TRUE(rig.AllGrounded());
}

TEST_F(WheelRigTest, MotorTorqueDrivesAndSpinsTheWheels) {
    Ground(500.0f);
    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight, 0.0f));
    Seconds(0.5f);
    rig.Drive(500.0f);
    Seconds(2.0f);
    // 2 × 500 N·m at 0.35 m on 1500 kg is 1.9 m/s² if nothing slipped or was lost.
    const float speed = rig.body->velocity().z;
    EXPECT_GT(speed, 3.0f);
    // Twice the ideal 1.9 m/s² for 2 s gives 3.81 m/s; a higher speed would mean that the wheels
    // add energy from nowhere.
    EXPECT_LT(speed, 2.0f * 500.0f / 0.35f / kRigMass * 2.0f + 0.05f);
    // Speed over radius gives rad/s, and 60 / 2π turns that into rpm. The check uses a front
    // wheel, which is not driven and so should roll at road speed.
    const float rollingRpm = speed / 0.35f * 60.0f / 6.2831853f;
    EXPECT_NEAR(rig.wheels[0]->rpm(), rollingRpm, 0.05f * rollingRpm);
    WheelHit hit;
    ASSERT_TRUE(rig.wheels[2]->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0.0f);  // driving slip is negative
}

TEST_F(WheelRigTest, BrakingFromHundredKmhNeedsAtLeastTheFrictionDistance) {
    Ground(500.0f);
    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight, -400.0f));
    Steps(1);
    const float speed = 100.0f / 3.6f;
    rig.body->SetVelocity(glm::vec3(0.0f, 0.0f, speed));
    // Half a second for the free wheels to spin up to road speed.
    Seconds(0.5f);
    // Start and speed are read after the wheels have spun up, since that takes some speed from the
    // car.
    const float start = rig.body->position().z;
    const float startSpeed = rig.body->velocity().z;
    rig.Brake(5000.0f);
    // Gives the number of steps until the car has all but stopped, or -1 after 999 steps, which
    // the assertion below turns into a failure.
    const int steps = [&] {
        for (int i = 1; i < 1000; ++i) {
            Steps(1);
            if (rig.body->velocity().z < 0.05f) {
                return i;
            }
        }
        return -1;
    }();
    ASSERT_GT(steps, 0);
    const float distance = rig.body->position().z - start;
    // The curves peak at a coefficient of 1: nothing stops in less than v² / 2g.
    EXPECT_GE(distance, startSpeed * startSpeed / (2.0f * 9.81f));
    // From the full 27.8 m/s the two bounds are about 39 m and 98 m; the upper one stands for a
    // mean friction coefficient of 0.4.
    EXPECT_LT(distance, startSpeed * startSpeed / (2.0f * 9.81f * 0.4f));
}

TEST_F(WheelRigTest, SteeredRigTurnsToThePositiveSide) {
    Ground(500.0f);
    Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight, 0.0f));
    Seconds(0.5f);
    rig.Drive(300.0f);
    rig.Steer(15.0f);
    Seconds(4.0f);
    // Positive steer turns right (+x).
    EXPECT_GT(rig.body->position().x, 1.0f);
    // A forward x above 0.2 is a heading turned by more than about 11.5°, so the car has rotated
    // and not merely slid sideways.
    EXPECT_GT(rig.body->transform().forward().x, 0.2f);
}

TEST_F(WheelRigTest, WheelWithNoBodyIsLoggedAndDoesNothing) {
    GameObject& loose = GameObject::Create("LooseWheel");
    WheelCollider& wheel = loose.AddComponent<WheelCollider>();
    Steps(2);
    EXPECT_TRUE(Log::Contains("LooseWheel"));
    EXPECT_FALSE(wheel.isGrounded());
    EXPECT_EQ(wheel.sprungMass(), 0.0f);
}

// ---- determinism ---------------------------------------------------------------------------

class DeterminismTest : public WheelRigTest {
protected:
    // Calls Start first so that each run builds its own scene; a run continued among the bodies of
    // the last could not be expected to give the same hash.
    uint64_t Run() {
        Start();
        Ground(500.0f);
        Rig rig = MakeRig(glm::vec3(0.0f, kRestHeight, 0.0f));
        // Starts above the front of the car, to bring falling and colliding bodies into the hashed
        // state.
        Box("Crate", glm::vec3(0.5f, 3.0f, 2.0f), glm::vec3(0.6f), 40.0f);
        Box("Barrier", glm::vec3(3.0f, 0.5f, 25.0f), glm::vec3(2.0f, 1.0f, 1.0f), 200.0f);
        for (int i = 0; i < 1500; ++i) {
            // Derived from the step index and not summed up, so the time carries no growing
            // rounding error.
            const float t = static_cast<float>(i) * kStep;
            rig.Drive(t < 20.0f ? 400.0f : 0.0f);
            // The sine is negative until t = 6.28 and positive from there to 9, so the car steers
            // left first and then right.
            rig.Steer(t > 5.0f && t < 9.0f ? 12.0f * std::sin(t) : 0.0f);
            rig.Brake(t > 20.0f ? 3000.0f : 0.0f);
            Steps(1);
        }
        moved = glm::length(rig.body->position());
        return world->StateHash();
    }
    float moved = 0.0f;
};

TEST_F(DeterminismTest, SameInputsGiveTheSameFinalState) {
    const uint64_t first = Run();
    // Guards against an empty success: a car that never moved would also give equal hashes.
    EXPECT_GT(moved, 20.0f);
    const uint64_t second = Run();
    EXPECT_EQ(first, second);
    // The final state as the reference build computes it (GCC 12, libstdc++, glibc and Bullet
    // 3.24 on x86-64; Release and the sanitizer build alike), so that any change to what the
    // physics does shows here. Another compiler, library or CPU may round differently (fused
    // multiply-adds, the maths library's sin and cos) and land on another hash: there the
    // figure is that build's to record, not a fault.
    constexpr uint64_t kReferenceHash = 0xb3de568e7dfcb4d9;
    EXPECT_EQ(first, kReferenceHash) << std::hex << "0x" << first;
}

}  // namespace
}  // namespace lurno::test
