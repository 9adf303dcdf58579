#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

TEST_F(VehicleTest, SpeedTablesFollowTopSpeedAndGearCount) {
    LoadCar(CarRig{.maxspeed = 200.0f});
    CarController& c = car();
    ASSERT_EQ(c.maxSpeedForGear.size(), 6u);
    ASSERT_EQ(c.targetSpeedForGear.size(), 5u);
    ASSERT_EQ(c.engineTorqueCurve.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(c.maxSpeedForGear[i], 200.0f * 1.1f * (i + 1) / 6.0f, 1e-3f) << i;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(c.targetSpeedForGear[i], 200.0f * 0.85f * (i + 1) / 6.0f, 1e-3f) << i;
    }
    // First gear pulls hardest low down and nothing at its top speed; higher gears pull less
    // at a standstill and go negative far beyond their range.
    const AnimationCurve& first = c.engineTorqueCurve[0];
    EXPECT_FLOAT_EQ(first.Evaluate(0.0f), 2.0f);
    EXPECT_NEAR(first.Evaluate(c.maxSpeedForGear[0] / 5.0f), 2.5f, 1e-4f);
    EXPECT_NEAR(first.Evaluate(c.maxSpeedForGear[0]), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(first.Evaluate(10000.0f), 0.0f);
    for (int i = 1; i < 6; ++i) {
        EXPECT_LT(c.engineTorqueCurve[i].Evaluate(0.0f), c.engineTorqueCurve[i - 1].Evaluate(0.0f));
        EXPECT_FLOAT_EQ(c.engineTorqueCurve[i].Evaluate(10000.0f), -3.0f);
    }
}

TEST_F(VehicleTest, ChangingTopSpeedOrShiftPointRebuildsCurvesAndResetsTheGear) {
    LoadCar();
    CarController& c = car();
    const float oldFirstTop = c.engineTorqueCurve[0].keys().back().time;

    c.currentGear = 3;
    c.TorqueCurve();
    EXPECT_EQ(c.currentGear, 3);  // nothing changed: the curves stay

    c.maxspeed = 300.0f;
    c.TorqueCurve();
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_FLOAT_EQ(c.orgMaxSpeed, 300.0f);
    EXPECT_GT(c.engineTorqueCurve[0].keys().back().time, oldFirstTop);

    c.currentGear = 2;
    c.gearShiftingThreshold = 0.5f;
    c.TorqueCurve();
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_NEAR(c.targetSpeedForGear[0], 300.0f * 0.5f / 6.0f, 1e-3f);
}

TEST_F(VehicleTest, NoGearsIsLoggedAndBecomesOne) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.totalGears = 0; }});
    EXPECT_TRUE(Log::Contains("You are trying to set your vehicle gear to 0 or below!"));
    EXPECT_EQ(car().totalGears, 1);
    EXPECT_EQ(car().maxSpeedForGear.size(), 1u);
    EXPECT_TRUE(car().targetSpeedForGear.empty());
    car().gasInput = 1.0f;
    Step(10);  // a one-gear box must not index past its tables
    EXPECT_EQ(car().currentGear, 0);
}

TEST_F(VehicleTest, AGearOutsideTheBoxIsLoggedAndBroughtBackIntoRange) {
    LoadCar();
    Settle();
    car().currentGear = 9;
    Step();
    EXPECT_EQ(car().currentGear, 5);
    EXPECT_TRUE(Log::Contains("was put in gear 9 of 6"));
}

// The handbrake keeps the clutch open so that the car stays where it is while the gearbox
// is exercised.
TEST_F(VehicleTest, HoldingBrakeAtAStandstillEngagesReverseAfterTheShiftDelay) {
    LoadCar();
    Settle();
    CarController& c = car();
    c.handbrakeInput = 1.0f;
    c.brakeInput = 1.0f;
    Step();
    EXPECT_TRUE(c.changingGear);
    EXPECT_EQ(c.direction, 1);
    EXPECT_FLOAT_EQ(c.throttle(), 0.0f);  // no drive while the gear changes
    const float took = StepUntil([&] { return c.direction == -1; }, 2.0f);
    EXPECT_NEAR(took, c.gearShiftingDelay, 2.5f * kStep);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_FALSE(c.changingGear);

    // In automatic reverse the pedals swap: brake drives, gas brakes.
    c.brakeInput = 0.95f;
    c.gasInput = 0.4f;
    EXPECT_FLOAT_EQ(c.throttle(), 0.95f);
    EXPECT_FLOAT_EQ(c.brakePedal(), 0.4f);

    c.gasInput = 0.0f;
    c.brakeInput = 0.0f;
    StepUntil([&] { return c.direction == 1; }, 2.0f);
    EXPECT_EQ(c.direction, 1);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_FLOAT_EQ(c.brakePedal(), 0.0f);
}

TEST_F(VehicleTest, ComputerDriversNeverSelectReverseByThemselves) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.AIController = true; }});
    Settle();
    car().handbrakeInput = 1.0f;
    car().brakeInput = 1.0f;
    StepSeconds(1.0f);
    EXPECT_EQ(car().direction, 1);
}

TEST_F(VehicleTest, ManualGearboxShiftsByKeysAndDownFromFirstSelectsReverse) {
    settings->controllerType = ControlScheme::Keyboard;
    settings->useAutomaticGear = false;
    LoadCar();
    Settle();
    CarController& c = car();
    auto press = [&](const std::string& key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        StepSeconds(0.5f);
    };
    press(settings->shiftGearUp);
    EXPECT_EQ(c.currentGear, 1);
    press(settings->shiftGearDown);
    press(settings->shiftGearDown);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_EQ(c.direction, -1);
    // Without the automatic box the pedals keep their meaning in reverse.
    c.gasInput = 0.7f;
    EXPECT_FLOAT_EQ(c.brakePedal(), 0.0f);
    press(settings->shiftGearUp);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_EQ(c.direction, 1);
}

}  // namespace
}  // namespace lurno::test
