/*
 * Drives a real simulated car into forced slides and checks how the driving aids and the nitrous
 * tank answer. The tests load a car, let it settle, then call Slide step after step and read the
 * controller or its wheel colliders after each step. Slide overwrites the body's velocity before
 * stepping, so tyre friction cannot end the slide between steps. Inputs and settings stay on the
 * controller until changed, so a test must clear what the next phase should not see.
 */
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// Keeps the car sliding sideways at `sideways` m/s while it rolls forward at `forward` m/s.
class SlideTest : public VehicleTest {
protected:
    // The directions come from the car's current transform, so the slip angle stays the same while
    // the car turns. The velocity must be set before Step: the values read after the call then
    // belong to that slide.
    void Slide(float forward, float sideways) {
        const Transform& t = car().transform();
        body().SetVelocity(t.forward() * forward + t.right() * sideways);
        Step();
    }
};

TEST_F(SlideTest, NitrousRefillsOnlyWhileDriftingAfterThreeIdleSeconds) {
    LoadCar(CarRig{.configure = [](CarController& c) {
        c.useNOS = true;
        c.NoS = 40.0f;
    }});
    Settle();
    CarController& c = car();
    // Settling alone must outlast the idle time; otherwise the first drifting steps would refill
    // nothing and the sum below would not fit.
    ASSERT_GT(c.nosIdleTime(), 3.0f);
    int driftingSteps = 0;
    for (int i = 0; i < 50; ++i) {
        Slide(10.0f, 6.0f);
        driftingSteps += c.driftingNow ? 1 : 0;
    }
    ASSERT_GT(driftingSteps, 25);
    // A drifting step gives back the burn rate divided by 1.5, times the step: 30 such steps of
    // 0.02 s return 0.4 of one second's burn. The tolerance allows two steps of difference.
    const float refill = CarController::kNitroBurnRate / 1.5f * kStep;
    EXPECT_NEAR(c.NoS - 40.0f, driftingSteps * refill, 2.0f * refill);
}

TEST_F(SlideTest, ABoostResetsTheIdleClockSoDriftingRefillsNothingForThreeSeconds) {
    LoadCar(CarRig{.configure = [](CarController& c) {
        c.useNOS = true;
        c.NoS = 40.0f;
    }});
    Settle();
    CarController& c = car();
    // Neutral keeps the clutch open, so full gas during the boost does not drive the wheels.
    c.NGear = true;
    c.gasInput = 1.0f;
    c.boostInput = 2.5f;
    Step();
    c.boostInput = 1.0f;
    c.NGear = false;
    c.gasInput = 0.0f;
    const float afterBoost = c.NoS;
    // Without a real burn here, an unchanged tank at the end would prove nothing about the idle
    // clock.
    ASSERT_LT(afterBoost, 40.0f);
    int driftingSteps = 0;
    for (int i = 0; i < 100; ++i) {  // two seconds of drifting, still inside the idle time
        Slide(10.0f, 6.0f);
        driftingSteps += c.driftingNow ? 1 : 0;
    }
    EXPECT_GT(driftingSteps, 50);
    EXPECT_FLOAT_EQ(c.NoS, afterBoost);
}

TEST_F(SlideTest, StabilityCheckFlagsSlipAndBrakesSingleWheels) {
    LoadCar();
    Settle();
    CarController& c = car();
    bool acted = false;
    bool singleWheelBraked = false;
    for (int i = 0; i < 20; ++i) {
        Slide(12.0f, 5.0f);
        acted = acted || c.ESPAct;
        const float left = c.RearLeftWheelCollider->wheelCollider()->brakeTorque;
        const float right = c.RearRightWheelCollider->wheelCollider()->brakeTorque;
        const float frontLeft = c.FrontLeftWheelCollider->wheelCollider()->brakeTorque;
        const float frontRight = c.FrontRightWheelCollider->wheelCollider()->brakeTorque;
        // No pedal: any brake comes from the stability check, on one wheel of an axle.
        if ((left > 0.0f) != (right > 0.0f) || (frontLeft > 0.0f) != (frontRight > 0.0f)) {
            singleWheelBraked = true;
        }
        // Both flags are compared with the slip of the same step, and a slip equal to the
        // threshold already counts.
        EXPECT_EQ(c.overSteering, std::abs(c.frontSlip) >= c.ESPThreshold);
        EXPECT_EQ(c.underSteering, std::abs(c.rearSlip) >= c.ESPThreshold);
    }
    EXPECT_TRUE(acted);
    EXPECT_TRUE(singleWheelBraked);
}

TEST_F(SlideTest, TractionHelperSoftensTheFrontWheelSteeringIntoTheSlide) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.tractionHelperStrength = 0.5f; }});
    Settle();
    CarController& c = car();
    // Sliding to the right while yawing: steer one way, then the other.
    float factorOneWay = 1.0f;
    float factorOtherWay = 1.0f;
    for (float steer : {1.0f, -1.0f}) {
        c.steerInput = steer;
        for (int i = 0; i < 5; ++i) {
            // The yaw is set again before each step, so the two steering directions are compared
            // under the same rotation.
            body().SetAngularVelocity(glm::vec3(0.0f, 1.0f, 0.0f));
            Slide(10.0f, 4.0f);
        }
        (steer > 0.0f ? factorOneWay : factorOtherWay) =
            c.FrontLeftWheelCollider->sidewaysStiffnessFactor;
    }
    // Only one of the two steering directions is into the slide.
    EXPECT_NE(factorOneWay < 1.0f, factorOtherWay < 1.0f);
    // At strength 0.5 the reduced factor should be near 1 - 0.5 = 0.5, while the other direction
    // stays at 1.
    EXPECT_NEAR(std::min(factorOneWay, factorOtherWay), 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(c.RearLeftWheelCollider->sidewaysStiffnessFactor, 1.0f);
}

}  // namespace
}  // namespace lurno::test
