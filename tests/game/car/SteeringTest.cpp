/*
 * Checks the steering rules on a lone Steering object, then on a car's wheel colliders. Limit
 * gives the largest angle for a speed, Smooth stores the driver's input, and WheelAngle combines
 * that stored input with the drift and the limit. Because Smooth keeps state, the order of calls
 * within a test matters.
 */
#include "game/car/Steering.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

WheelCollider& Engine(const Handle<CarWheel>& wheel) {
    return *wheel->wheelCollider();
}

// The steering every catalogue car has: the built-in angles, with the sensitivity adjuster.
Steering Adjusted() {
    Steering steering;
    steering.settings.steerAngleSensitivityAdjuster = true;
    return steering;
}

TEST(SteeringRulesTest, TheLimitNarrowsWithSpeedToTheHighSpeedAngle) {
    const Steering steering;
    const float base = steering.baseAngle();
    const float high = steering.settings.highSpeedSteerAngle;
    const float at = steering.settings.highSpeedSteerAngleAtSpeed;
    EXPECT_FLOAT_EQ(steering.Limit(0.0f), base);
    // The limit falls in a straight line, so half the speed gives the mean of both angles; past
    // the top speed it stays put.
    EXPECT_FLOAT_EQ(steering.Limit(0.5f * at), 0.5f * (base + high));
    EXPECT_FLOAT_EQ(steering.Limit(at), high);
    EXPECT_FLOAT_EQ(steering.Limit(3.0f * at), high);
}

TEST(SteeringRulesTest, TheAdjusterSlowsOnlyAGrowingInputAndTheMoreTheFasterTheCar) {
    Steering steering = Adjusted();
    EXPECT_FLOAT_EQ(steering.Smooth(0.8f, 0.0f), 0.8f);  // standing: at once
    steering.Centre();
    // Each call may grow the input by at most 3 divided by the speed: 0.05 at 60 km/h, so two
    // calls reach 0.10.
    EXPECT_FLOAT_EQ(steering.Smooth(1.0f, 60.0f), 3.0f / 60.0f);
    EXPECT_FLOAT_EQ(steering.Smooth(1.0f, 60.0f), 6.0f / 60.0f);
    EXPECT_FLOAT_EQ(steering.Smooth(0.02f, 60.0f), 0.02f);  // straightening: at once
    // Steering to the other side counts as growing too: 0.02 less a step of 3/150 gives 0.
    EXPECT_FLOAT_EQ(steering.Smooth(-1.0f, 150.0f), 0.02f - 3.0f / 150.0f);
    Steering direct;
    EXPECT_FLOAT_EQ(direct.Smooth(1.0f, 200.0f), 1.0f);
}

TEST(SteeringRulesTest, FrontWheelsCounterSteerADriftPastFirstGearWithinTheLimit) {
    Steering steering;
    steering.Smooth(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(steering.WheelAngle(20.0f, 0.2f, 0), 10.0f);
    // Half of 20 is 10, and a drift of 0.2 adds 4. With 0.8 the sum would be 26, so it is held at
    // 20.
    EXPECT_FLOAT_EQ(steering.WheelAngle(20.0f, 0.2f, 2), 14.0f);
    EXPECT_FLOAT_EQ(steering.WheelAngle(20.0f, 0.8f, 2), 20.0f);
    steering.Smooth(-1.0f, 0.0f);
    EXPECT_FLOAT_EQ(steering.WheelAngle(20.0f, -0.8f, 2), -20.0f);
    steering.settings.applyCounterSteering = false;
    steering.Smooth(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(steering.WheelAngle(20.0f, 0.2f, 2), 10.0f);
}

TEST_F(VehicleTest, FrontWheelsSteerWithinTheSpeedDependentLimit) {
    LoadCar();
    Settle();
    CarController& c = car();
    c.steerInput = 1.0f;
    Step();
    EXPECT_NEAR(Engine(c.FrontLeftWheelCollider).steerAngle, 40.0f, 0.05f);
    EXPECT_FLOAT_EQ(Engine(c.RearLeftWheelCollider).steerAngle, 0.0f);
    c.steerInput = -0.25f;
    Step();
    // A quarter of the 40-degree standing limit, reached in one step because a standing car's
    // input is not slowed.
    EXPECT_NEAR(Engine(c.FrontRightWheelCollider).steerAngle, -10.0f, 0.05f);

    // At speed the limit narrows towards the high-speed angle.
    body().SetVelocity(c.transform().forward() * (100.0f / 3.6f));
    c.steerInput = 1.0f;
    Step(2);  // the limit follows the speed of the last physics step
    EXPECT_NEAR(Engine(c.FrontLeftWheelCollider).steerAngle, c.highSpeedSteerAngle, 1.0f);
}

}  // namespace
}  // namespace lurno::test
