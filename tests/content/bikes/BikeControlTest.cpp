#include <cmath>

#include <glm/geometric.hpp>

#include "BikeFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"

namespace lurno::test {
namespace {

// Full throttle until the bike's own speed reaches `target` (or `limit` seconds pass).
void RideUpTo(BikeTest& test, BikeControl& bike, float target, float limit = 20.0f) {
    bike.accel = 1.0f;
    for (int i = 0; i < static_cast<int>(limit / BikeTest::kStep) && bike.speed < target; ++i) {
        test.Seconds(BikeTest::kStep);
    }
}

class EveryBike : public BikeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryBike, ItsSpeedIsItsVelocityTimesTwoPointSevenAndItStaysUpright) {
    BikeControl& bike = Place(GetParam());
    RideUpTo(*this, bike, 60.0f);
    const float metresPerSecond = glm::length(bike.body()->velocity());
    EXPECT_NEAR(bike.speed, metresPerSecond * 2.7f, 0.05f);
    EXPECT_GE(bike.speed, 60.0f);
    EXPECT_NEAR(Roll(bike), 0.0f, 1.0f);
    // Both wheels on the ground, the gearbox up from the first gear.
    EXPECT_TRUE(bike.frontGrounded());
    EXPECT_TRUE(bike.rearGrounded());
    EXPECT_GT(bike.currentGear, 1);
}

TEST_P(EveryBike, LeansIntoABendWhileTheBodyStaysUpright) {
    BikeControl& bike = Place(GetParam());
    RideUpTo(*this, bike, 60.0f);
    bike.accel = 0.4f;
    bike.steer = 0.3f;  // a right-hand bend
    Seconds(1.5f);
    // The visual body leans right (a negative roll about forward); the physical one does not.
    EXPECT_LT(bike.leanAngle(), -3.0f);
    EXPECT_NEAR(Roll(bike), 0.0f, 1.0f);
    const glm::vec3 lean = bike.bikeSetting.MainBody->transform().up();
    EXPECT_GT(glm::dot(lean, bike.transform().right()), 0.05f);
    // And it turned right.
    EXPECT_GT(bike.transform().forward().x, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Bikes, EveryBike, ::testing::Values("Bike1", "Bike2", "Bike3"));

TEST_F(BikeTest, BrakeAndThrottleTogetherLetTheRearSlideAndItsGripComesBack) {
    BikeControl& bike = Place("Bike2");
    RideUpTo(*this, bike, 40.0f);
    WheelCollider& rear = *bike.bikeWheels.setting.backWheel;
    const float grip = bike.bikeSetting.stiffness;
    bike.brake = true;  // throttle still open: a power slide
    Seconds(2.0f);
    EXPECT_GT(bike.brakeSlip(), 1.5f);
    EXPECT_LE(bike.brakeSlip(), bike.bikeSetting.slipBrake);
    EXPECT_NEAR(rear.sidewaysFriction.stiffness, grip / bike.brakeSlip(), 1e-3f);
    EXPECT_NEAR(rear.forwardFriction.stiffness, grip / bike.brakeSlip(), 1e-3f);
    // Released, the grip returns at 2 % of the way each step.
    bike.brake = false;
    const float slid = bike.brakeSlip();
    Steps(10);
    // Two wheels each take a step of the way back per physics step.
    const float expected = 1.0f + (slid - 1.0f) * std::pow(0.98f, 20.0f);
    EXPECT_NEAR(bike.brakeSlip(), expected, 0.02f);
    EXPECT_GT(bike.brakeSlip(), 1.0f);
}

TEST_F(BikeTest, NitrousNeedsFifteenInAForwardGearAndAChargeAboveTwenty) {
    BikeControl& bike = Place("Bike1");
    // Standing still: asked for, nothing happens.
    bike.isNos = true;
    Seconds(0.5f);
    EXPECT_FALSE(bike.wheelieActive());
    EXPECT_FLOAT_EQ(bike.powerShift, 100.0f);
    bike.isNos = false;

    RideUpTo(*this, bike, 30.0f);
    ASSERT_GE(bike.speed, 15.0f);
    ASSERT_TRUE(bike.nitroArmed());
    bike.isNos = true;
    Seconds(1.0f);
    EXPECT_TRUE(bike.wheelieActive());
    EXPECT_LT(bike.powerShift, 90.0f);
    EXPECT_FLOAT_EQ(bike.curTorque, bike.bikeSetting.shiftPower * bike.bikeSetting.bikeNosMultiple);

    // Burnt to nothing it switches itself off and is not armed until above 20 again.
    for (int i = 0; i < 1000 && bike.isNos; ++i) {
        Steps(1);
    }
    EXPECT_FALSE(bike.isNos);
    EXPECT_FALSE(bike.nitroArmed());
    EXPECT_FLOAT_EQ(bike.curTorque, bike.bikeSetting.bikePower);
    bike.isNos = true;  // asked again at once: refused
    Seconds(0.5f);
    EXPECT_FALSE(bike.wheelieActive());
    bike.isNos = false;
    Seconds(5.0f);  // 5 a second: past 20 after four seconds
    EXPECT_GT(bike.powerShift, 20.0f);
    EXPECT_TRUE(bike.nitroArmed());
}

TEST_F(BikeTest, AWheelieLiftsTheFrontWheelOffTheGround) {
    BikeControl& bike = Place("Bike1");
    RideUpTo(*this, bike, 40.0f);
    GameObject& front = *bike.bikeWheels.wheels.wheelFront;
    GameObject& rear = *bike.bikeWheels.wheels.wheelBack;
    const float level = front.transform().position().y - rear.transform().position().y;
    bike.isNos = true;
    Seconds(1.0f);
    ASSERT_GT(bike.wheelieAngle(), 5.0f);
    EXPECT_LE(bike.wheelieAngle(), bike.bikeSetting.maxWheelie);
    // The front wheel counts as in the air: no ground effects, its suspension hanging out.
    EXPECT_FALSE(bike.frontGrounded());
    EXPECT_TRUE(bike.rearGrounded());
    GameObject& axle = *bike.bikeWheels.wheels.AxleFront;
    EXPECT_LT(axle.transform().localPosition().y,
              bike.bikeWheels.setting.Radius + 0.0f);  // dropped below its rest height
    // Seen from outside, the front wheel is up in the air over the rear one.
    EXPECT_GT(front.transform().position().y - rear.transform().position().y, level + 0.3f);
    // Let go, it comes down again.
    bike.isNos = false;
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(bike.wheelieAngle(), 0.0f);
    EXPECT_TRUE(bike.frontGrounded());
}

TEST_F(BikeTest, AFallenBikeIsStoodUpWithinASecond) {
    BikeControl& bike = Place("Bike3");
    bike.activeControl = false;  // parked, nobody on it
    Seconds(1.0f);
    bike.body()->freezeRotationZ = false;
    // Tipped between two frames, where a smoothed body would be drawn back at its last pose.
    bike.body()->interpolation = RigidbodyInterpolation::None;
    bike.transform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 88.0f));
    bike.transform().SetPosition(bike.transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
    Steps(1);
    ASSERT_GT(std::abs(Roll(bike)), 65.0f);
    Seconds(0.36f);  // one rescue period at the most
    ASSERT_LT(std::abs(Roll(bike)), 2.0f);
    Seconds(0.64f);
    EXPECT_NEAR(Roll(bike), 0.0f, 2.0f);
    const glm::vec3 heading = bike.transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(heading.x, heading.z)), 30.0f, 2.0f);  // its heading kept
}

TEST_F(BikeTest, AGearboxThatShiftsUpWithTheRevsAndDownAtAStop) {
    BikeControl& bike = Place("Bike1");
    int highest = 0;
    bike.accel = 1.0f;
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        highest = std::max(highest, bike.currentGear);
        ASSERT_LE(bike.motorRPM, 5500.0f);
    }
    EXPECT_GE(highest, 4);
    // Both brakes (the throttle pushed back) down to a stop, then nothing.
    bike.accel = -1.0f;
    for (int i = 0; i < 1000 && bike.speed > 1.0f; ++i) {
        Steps(1);
    }
    EXPECT_LT(bike.speed, 1.0f);
    bike.accel = 0.0f;
    Seconds(2.0f);
    EXPECT_LE(bike.currentGear, 1);
    EXPECT_LT(bike.speed, 1.0f);
}

TEST_F(BikeTest, ACrashAboveFiftyThrowsTheRiderWhoIsBackOnTheUprightBikeFiveSecondsLater) {
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(glm::vec3(0.0f, 1.5f, 120.0f));
    wall.AddComponent<BoxCollider>().size = glm::vec3(20.0f, 3.0f, 1.0f);
    BikeControl& bike = Place("Bike1");
    BikeAnimation& rider = Rider(bike);
    rider.SetEnabled(true);
    Seconds(0.5f);
    ASSERT_EQ(rider.gameObject().parent(), bike.bikeSetting.MainBody.Get());

    bike.accel = 1.0f;
    float thrownAt = -1.0f;
    float speedAtCrash = 0.0f;
    for (int i = 0; i < 1000 && thrownAt < 0.0f; ++i) {
        Steps(1);
        if (RiderAnimation::isRagdoll) {
            thrownAt = static_cast<float>(i) * kStep;
            speedAtCrash = bike.speed;
        }
    }
    ASSERT_GE(thrownAt, 0.0f) << "never reached the wall";
    EXPECT_GT(speedAtCrash, BikeAnimation::kCrashSpeed);
    EXPECT_TRUE(bike.crash);
    EXPECT_EQ(rider.gameObject().parent(), nullptr);
    auto* ragdoll = rider.gameObject().GetComponent<Ragdoll>();
    ASSERT_TRUE(ragdoll->isRagdoll());
    // Thrown forward, with the bike's speed.
    EXPECT_GT(ragdoll->body(Ragdoll::Hips)->velocity().z, 10.0f);
    bike.accel = 0.0f;

    Seconds(4.8f);
    EXPECT_TRUE(RiderAnimation::isRagdoll);
    Seconds(0.4f);
    EXPECT_FALSE(RiderAnimation::isRagdoll);
    EXPECT_FALSE(bike.crash);
    EXPECT_FALSE(ragdoll->isRagdoll());
    EXPECT_EQ(rider.gameObject().parent(), bike.bikeSetting.MainBody.Get());
    Seconds(1.0f);
    EXPECT_NEAR(Roll(bike), 0.0f, 2.0f);
}

TEST_F(BikeTest, SlowerThanFiftyTheRiderStaysOnThroughTheWall) {
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(glm::vec3(0.0f, 1.5f, 12.0f));
    wall.AddComponent<BoxCollider>().size = glm::vec3(20.0f, 3.0f, 1.0f);
    BikeControl& bike = Place("Bike3");
    BikeAnimation& rider = Rider(bike);
    rider.SetEnabled(true);
    bike.accel = 1.0f;
    Seconds(4.0f);
    EXPECT_FALSE(RiderAnimation::isRagdoll);
    EXPECT_EQ(rider.gameObject().parent(), bike.bikeSetting.MainBody.Get());
}

}  // namespace
}  // namespace lurno::test
