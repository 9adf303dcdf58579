/*
 * Checks when nitrous burns, refills and sounds, first on a lone Nitrous object and then through a
 * whole car. The table cases each take one step of a fresh object, so they cover what follows from
 * the inputs and the charge alone. The car tests run many steps, because the idle time that holds
 * back refilling spans several seconds. They set the charge or inputs, let the car settle, and
 * compare the charge before and after.
 */
#include "game/car/Nitrous.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

struct NitrousCase {
    const char* name;
    bool useNOS;
    NitrousInputs in;
    float charge;
    float chargeChange;  // over one step
    NitrousSound sound;
    float forceFillingChange;
};

class NitrousStepTest : public ::testing::TestWithParam<NitrousCase> {};

// One step of a fresh nitrous (its idle clock long run out), from a stunt-force charge of 50.
TEST_P(NitrousStepTest, BurnsRefillsAndSoundsByTheRules) {
    const NitrousCase c = GetParam();
    constexpr float kStep = 0.02f;
    Nitrous nitrous;
    nitrous.settings.useNOS = c.useNOS;
    float charge = c.charge;
    float forceFilling = 50.0f;
    const NitrousSound sound = nitrous.Step(c.in, charge, forceFilling, kStep);
    // The table holds rates per second, so the expected change is the rate times the step: a force
    // filling of 15 means 0.3 over 0.02 s.
    EXPECT_NEAR(charge - c.charge, c.chargeChange * kStep, 1e-4f);
    EXPECT_EQ(sound.playing, c.sound.playing);
    EXPECT_EQ(sound.stop, c.sound.stop);
    // Pitch is compared only while the sound plays, so the pitch written in the silent rows is not
    // checked.
    if (sound.playing) {
        EXPECT_FLOAT_EQ(sound.pitch, c.sound.pitch);
    }
    EXPECT_NEAR(forceFilling - 50.0f, c.forceFillingChange * kStep, 1e-4f);
}

constexpr float kBurn = Nitrous::kBurnRate;

// The rows sit on either side of the rules' edges. A throttle of 0.8 burns and 0.79 does not; a
// boost of 5 burns 1.5 times as fast as 2.5. A full charge gains nothing from drifting, yet the
// stunt force still fills.
INSTANTIATE_TEST_SUITE_P(
    Cases, NitrousStepTest,
    ::testing::Values(
        NitrousCase{"Off", false, {5.0f, 1.0f, true}, 50.0f, 0.0f, {}, 0.0f},
        NitrousCase{"Boost", true, {2.5f, 0.8f, false}, 50.0f, -kBurn, {true, false, 1.0f}, 0.0f},
        NitrousCase{"StrongBoost",
                    true,
                    {5.0f, 1.0f, false},
                    50.0f,
                    -1.5f * kBurn,
                    {true, false, 2.5f},
                    0.0f},
        NitrousCase{"PartThrottle", true, {2.5f, 0.79f, false}, 50.0f, 0.0f, {}, 0.0f},
        NitrousCase{"Empty", true, {2.5f, 1.0f, false}, Nitrous::kEmpty, 0.0f, {}, 0.0f},
        NitrousCase{"LetGo", true, {1.0f, 1.0f, false}, 50.0f, 0.0f, {false, true, 1.0f}, 0.0f},
        NitrousCase{
            "Drifting", true, {1.0f, 0.0f, true}, 50.0f, kBurn / 1.5f, {false, true, 1.0f}, 15.0f},
        NitrousCase{"DriftingFull",
                    true,
                    {1.0f, 0.0f, true},
                    Nitrous::kFull,
                    0.0f,
                    {false, true, 1.0f},
                    15.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, NitrousRefillsOnlyWhileDriftingAfterThreeIdleSeconds) {
    LoadCar(CarRig{.configure = [](CarController& c) {
        c.useNOS = true;
        c.NoS = 40.0f;
    }});
    Settle();
    CarController& c = car();
    // Refilling must be open from the first drifting step, otherwise the count below would include
    // steps that add nothing.
    ASSERT_GT(c.nosIdleTime(), 3.0f);
    int driftingSteps = 0;
    for (int i = 0; i < 50; ++i) {
        Slide(10.0f, 6.0f);
        driftingSteps += c.driftingNow ? 1 : 0;
    }
    ASSERT_GT(driftingSteps, 25);
    const float refill = Nitrous::kBurnRate / 1.5f * kStep;
    // Only steps that really drifted count towards the expected refill, with two steps' worth of
    // slack at the edges.
    EXPECT_NEAR(c.NoS - 40.0f, driftingSteps * refill, 2.0f * refill);
}

TEST_F(VehicleTest, ABoostResetsTheIdleClockSoDriftingRefillsNothingForThreeSeconds) {
    LoadCar(CarRig{.configure = [](CarController& c) {
        c.useNOS = true;
        c.NoS = 40.0f;
    }});
    Settle();
    CarController& c = car();
    c.NGear = true;
    c.gasInput = 1.0f;
    c.boostInput = 2.5f;
    // One boosted step is enough to restart the idle clock.
    Step();
    c.boostInput = 1.0f;
    c.NGear = false;
    c.gasInput = 0.0f;
    // The baseline is read after the burn, so the final comparison sees only what drifting did.
    const float afterBoost = c.NoS;
    ASSERT_LT(afterBoost, 40.0f);
    int driftingSteps = 0;
    for (int i = 0; i < 100; ++i) {  // two seconds of drifting, still inside the idle time
        Slide(10.0f, 6.0f);
        driftingSteps += c.driftingNow ? 1 : 0;
    }
    // An unchanged charge proves something only if the car drifted for much of the time.
    EXPECT_GT(driftingSteps, 50);
    EXPECT_FLOAT_EQ(c.NoS, afterBoost);
}

TEST_F(VehicleTest, NitrousBurnsWhileBoostingAndNeverRefillsWithoutDrifting) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.useNOS = true; }});
    Settle();
    CarController& c = car();
    c.NGear = true;
    c.handbrakeInput = 1.0f;
    c.useRevLimiter = false;  // keep the throttle open for the whole burn
    c.gasInput = 1.0f;
    c.boostInput = 2.5f;
    EXPECT_FLOAT_EQ(c.boostMultiplier(), 2.5f);
    StepSeconds(2.0f);
    EXPECT_NEAR(c.NoS, 100.0f - 2.0f * Nitrous::kBurnRate, 1.5f);

    c.boostInput = 5.0f;  // the strong boost burns half as fast again
    const float before = c.NoS;
    StepSeconds(1.0f);
    EXPECT_NEAR(before - c.NoS, 1.5f * Nitrous::kBurnRate, 1.5f);

    c.boostInput = 1.0f;
    const float spent = c.NoS;
    // Five seconds outlast the three-second wait, so only the lack of drifting can keep the charge
    // unchanged.
    StepSeconds(5.0f);
    EXPECT_FALSE(c.driftingNow);
    EXPECT_FLOAT_EQ(c.NoS, spent);
    EXPECT_GT(c.nosIdleTime(), 3.0f);

    c.boostInput = 2.5f;
    StepSeconds(3.0f);
    EXPECT_LE(c.NoS, 5.0f + 0.6f);  // stops once the charge is down to 5
    // The boost input is still 2.5 here; the spent charge alone brings the multiplier back to 1.
    EXPECT_FLOAT_EQ(c.boostMultiplier(), 1.0f);
}

}  // namespace
}  // namespace lurno::test
