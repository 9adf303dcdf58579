/*
 * Checks the clutch twice: as bare rules stepped by hand, and inside a simulated car where an open
 * clutch must leave the driven wheels without torque. A clutch value of 1 is fully open and 0
 * fully engaged. Clutch keeps no running state in these tests: the caller passes the previous
 * value into Step and carries the result on, and does the same with the launch value through
 * Launch. The rule tests therefore need no scene, and their results depend on the inputs, the old
 * value and the time step.
 */
#include "game/car/Clutch.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// The clutch of a catalogue car: with a driver's launch margin unless it has launch control.
Clutch ClutchOf(std::string_view name) {
    Clutch clutch;
    clutch.settings.useClutchMarginAtFirstGear = !CarCatalogue::Find(name)->launchControl;
    return clutch;
}

// Steps a clutch for `seconds` at the 50 Hz physics step; its value at the end.
float Hold(const Clutch& clutch, const ClutchInputs& in, float value, float seconds) {
    // The cast drops a partial step, so a time under 0.02 s returns the value unchanged. The times
    // used here, 2 s and 3 s, give 100 and 150 steps, long enough for the value to settle within
    // the tolerances.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        value = clutch.Step(in, value, 0.02f);
    }
    return value;
}

TEST(ClutchRulesTest, TheLaunchMarginHoldsFirstGearOpenForTheFirstQuarterSecondOfThrottle) {
    const Clutch margin = ClutchOf("Sahin_withDoor");
    const Clutch launchControl = ClutchOf("Passat_withDoor");
    ASSERT_TRUE(margin.settings.useClutchMarginAtFirstGear);
    ASSERT_FALSE(launchControl.settings.useClutchMarginAtFirstGear);
    // Gear numbers start at zero, so gear 0 is first gear.
    ClutchInputs in{.gear = 0, .throttle = 1.0f, .firstShiftSpeed = 40.0f};
    float launched = 0.0f;
    float held = 1.0f;
    float engaging = 1.0f;
    int openFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        in.launched = launched;
        held = margin.Step(in, held, 0.02f);
        engaging = launchControl.Step(in, engaging, 0.02f);
        // The exact comparison is meant: while the margin holds, the clutch stays at exactly 1,
        // and the first step of engagement ends the count.
        openFrames += held == 1.0f ? 1 : 0;
        // Launch is advanced after Step, so frame n sees n * 0.02. Frame 12 still sees 0.24 and is
        // open, frame 13 sees 0.26 and is not: frames 0 to 12 make 13.
        launched = Clutch::Launch(launched, in.throttle, 0.02f);
    }
    EXPECT_EQ(openFrames, 13);  // launched reaches 0.25 after 0.25 s of full throttle
    EXPECT_LT(held, 1.0f);
    EXPECT_LT(engaging, held);  // launch control engages from the first moment
}

TEST(ClutchRulesTest, FirstGearSlipsWithTheThrottleAndEngagesAsTheCarGathersSpeed) {
    // This car has no launch margin, so the launched input can be left alone.
    const Clutch clutch = ClutchOf("Passat_withDoor");
    const float slip = clutch.settings.clutchInertia;
    ClutchInputs in{.gear = 0, .throttle = 1.0f, .firstShiftSpeed = 40.0f};
    EXPECT_NEAR(Hold(clutch, in, 1.0f, 3.0f), slip, 1e-3f);  // from rest: it slips
    in.rearWheelSpeed = 20.0f;
    // The slip shrinks in proportion to the wheel speed: 20 of 40 leaves half of it.
    EXPECT_NEAR(Hold(clutch, in, 1.0f, 3.0f), 0.5f * slip, 1e-3f);
    in.rearWheelSpeed = 40.0f;
    EXPECT_NEAR(Hold(clutch, in, 1.0f, 3.0f), 0.0f, 1e-3f);  // at the shift speed: engaged
    in.throttle = 0.5f;
    in.rearWheelSpeed = 0.0f;
    // Half throttle lands midway between open and the full-throttle slip: with a slip of 0.2 it
    // would be 0.5 + 0.1 = 0.6. Starting from 0 instead of 1 also shows that the result is reached
    // from the engaged side.
    EXPECT_NEAR(Hold(clutch, in, 0.0f, 3.0f), 0.5f + 0.5f * slip, 1e-3f);
    in.throttle = 0.0f;
    EXPECT_NEAR(Hold(clutch, in, 0.0f, 3.0f), 1.0f, 1e-3f);  // foot off: open
}

TEST(ClutchRulesTest, HigherGearsOpenOnlyWhileShifting) {
    const Clutch clutch = ClutchOf("M3-E46_withDoor");
    // The throttle stays at zero throughout. In first gear that alone would open the clutch, but
    // here it must close again once the shift ends.
    ClutchInputs in{.gear = 3, .changingGear = true, .throttle = 0.0f};
    const float opening = clutch.Step(in, 0.0f, 0.02f);
    EXPECT_NEAR(opening, 5.0f * 0.02f, 1e-6f);  // it follows at 5 a second
    EXPECT_NEAR(Hold(clutch, in, 0.0f, 2.0f), 1.0f, 1e-3f);
    in.changingGear = false;
    EXPECT_NEAR(Hold(clutch, in, 1.0f, 2.0f), 0.0f, 1e-3f);
}

struct OpenCase {
    // Used as the suffix of the test name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    const char* name;
    bool cutGas;
    float handbrake;
    bool neutral;
    bool open;
};

class ClutchOpensTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ClutchOpensTest, TheCutTheHandbrakeAndNeutralOpenItAtOnce) {
    const OpenCase c = GetParam();
    const Clutch clutch = ClutchOf("Camaro_withDoor");
    const ClutchInputs in{
        .gear = 2, .cutGas = c.cutGas, .handbrake = c.handbrake, .neutral = c.neutral};
    // Starting from engaged, the usual following would reach only 5 * 0.02 = 0.1 in this step, so
    // a value of exactly 1 means the clutch jumped open. The handbrake does this from 0.1 upwards;
    // 0.09 does not.
    EXPECT_EQ(clutch.Step(in, 0.0f, 0.02f) == 1.0f, c.open);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClutchOpensTest,
                         ::testing::Values(OpenCase{"Cut", true, 0.0f, false, true},
                                           OpenCase{"Handbrake", false, 0.1f, false, true},
                                           OpenCase{"HandbrakeTouched", false, 0.09f, false, false},
                                           OpenCase{"Neutral", false, 0.0f, true, true},
                                           OpenCase{"Driving", false, 0.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClutchRulesTest, LaunchGrowsWithTheThrottleAndFallsWithoutIt) {
    // The value grows by throttle times time, 0.5 * 0.1 = 0.05, and falls by the time alone, 0.3 -
    // 0.1 = 0.2. The last two cases would leave the range, at -0.05 and 1.08, and are clamped to 0
    // and 1.
    EXPECT_FLOAT_EQ(Clutch::Launch(0.0f, 0.5f, 0.1f), 0.05f);
    EXPECT_FLOAT_EQ(Clutch::Launch(0.3f, 0.09f, 0.1f), 0.2f);  // a touch of throttle counts as none
    EXPECT_FLOAT_EQ(Clutch::Launch(0.05f, 0.0f, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(Clutch::Launch(0.98f, 1.0f, 0.1f), 1.0f);
}

// Adds magnitudes, so torques of opposite sign cannot cancel to zero. It reads just the rear
// wheels, so the car under test must drive them.
float DrivenTorque(CarController& c) {
    return std::abs(c.RearLeftWheelCollider->wheelCollider()->motorTorque) +
           std::abs(c.RearRightWheelCollider->wheelCollider()->motorTorque);
}

struct OpenClutchCase {
    const char* name;
    bool neutral;
    float handbrake;
    bool open;
};

// VehicleTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ClutchTest : public VehicleTest, public ::testing::WithParamInterface<OpenClutchCase> {};

TEST_P(ClutchTest, NeutralOrHandbrakeOpensTheClutchAndCutsTheDrive) {
    const OpenClutchCase c = GetParam();
    // Traction control takes all the drive from a spinning wheel for a step now and then: off,
    // so that only the clutch decides.
    LoadCar(CarRig{.configure = [](CarController& car) { car.TCS = false; }});
    Settle();
    car().NGear = c.neutral;
    car().handbrakeInput = c.handbrake;
    car().gasInput = 1.0f;
    StepSeconds(0.5f);  // past the launch margin of first gear, before the first upshift
    if (c.open) {
        // Both values are compared with their end points because an open clutch passes no torque
        // at all, even at full gas.
        EXPECT_FLOAT_EQ(car().clutchInput, 1.0f);
        EXPECT_FLOAT_EQ(DrivenTorque(car()), 0.0f);
    } else {
        EXPECT_LT(car().clutchInput, 1.0f);
        EXPECT_GT(DrivenTorque(car()), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClutchTest,
                         ::testing::Values(OpenClutchCase{"neutral", true, 0.0f, true},
                                           OpenClutchCase{"handbrake", false, 0.1f, true},
                                           OpenClutchCase{"handbrakeBarelyTouched", false, 0.05f,
                                                          false},
                                           OpenClutchCase{"inGear", false, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lurno::test
