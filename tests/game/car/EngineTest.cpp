/*
 * Drives a loaded car and checks what its engine does to clutch, fuel, rev limiter, nitrous and
 * turbo. Each test sets the controller's inputs, lets physics steps pass and then reads the
 * controller's state or the motor torque at the rear wheels. Most effects need a step to show,
 * while throttle, ignition and boost multiplier are also read straight after an input or call.
 * Settle comes before tests that need a car at rest with steady revs.
 */
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// Absolute values keep two opposite torques from adding up to a false zero. The front wheels are
// not counted.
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

// The parameter comes in through WithParamInterface because VehicleTest is already a test fixture;
// TestWithParam would bring in a second Test base.
class ClutchTest : public VehicleTest, public ::testing::WithParamInterface<OpenClutchCase> {};

TEST_P(ClutchTest, NeutralOrHandbrakeOpensTheClutchAndCutsTheDrive) {
    const OpenClutchCase c = GetParam();
    LoadCar();
    Settle();
    car().NGear = c.neutral;
    car().handbrakeInput = c.handbrake;
    car().gasInput = 1.0f;
    StepSeconds(0.5f);  // past the launch margin of first gear, before the first upshift
    if (c.open) {
        EXPECT_FLOAT_EQ(car().clutchInput, 1.0f);
        EXPECT_FLOAT_EQ(DrivenTorque(car()), 0.0f);
    } else {
        // A closed clutch may still be slipping this soon after the launch, so anything short of
        // fully open passes.
        EXPECT_LT(car().clutchInput, 1.0f);
        EXPECT_GT(DrivenTorque(car()), 0.0f);
    }
}

// The two handbrake cases bracket the threshold: 0.05 still drives and 0.1 opens the clutch, so a
// light touch does not cost the drive.
INSTANTIATE_TEST_SUITE_P(Cases, ClutchTest,
                         ::testing::Values(OpenClutchCase{"neutral", true, 0.0f, true},
                                           OpenClutchCase{"handbrake", false, 0.1f, true},
                                           OpenClutchCase{"handbrakeBarelyTouched", false, 0.05f,
                                                          false},
                                           OpenClutchCase{"inGear", false, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, EngineStartsAfterItsDelayAndKillStopsTheFuel) {
    // Read while the car loads, so setting it afterwards would be too late.
    settings->runEngineAtAwake = false;
    LoadCar();
    CarController& c = car();
    EXPECT_FALSE(c.engineRunning);
    EXPECT_FLOAT_EQ(c.ignition(), 0.0f);
    c.gasInput = 1.0f;
    EXPECT_FLOAT_EQ(c.throttle(), 0.0f);  // no fuel, no throttle

    c.KillOrStartEngine();
    EXPECT_FALSE(c.engineRunning);
    const float took = StepUntil([&] { return c.engineRunning; }, 1.0f);
    // The start is seen at step boundaries, hence a tolerance of one and a half steps around 0.15
    // s.
    EXPECT_NEAR(took, 0.15f, 1.5f * kStep);
    EXPECT_FLOAT_EQ(c.ignition(), 1.0f);

    // Killing works at once, with no delay, and takes the fuel away too; the revs then need time
    // to die down.
    c.KillEngine();
    EXPECT_FALSE(c.engineRunning);
    EXPECT_FLOAT_EQ(c.ignition(), 0.0f);
    StepSeconds(2.0f);
    EXPECT_NEAR(c.revs, 0.0f, 50.0f);
}

TEST_F(VehicleTest, AnEngineSwitchedOffByTheButtonRevsButDoesNotDrive) {
    LoadCar();
    Settle();
    CarController& c = car();
    ASSERT_TRUE(c.engineRunning);
    // On a running engine the button stops the running state but not the ignition, so the engine
    // can still be revved without driving the car.
    c.KillOrStartEngine();
    EXPECT_FALSE(c.engineRunning);
    EXPECT_FLOAT_EQ(c.ignition(), 1.0f);
    const float idleRevs = c.revs;
    c.gasInput = 1.0f;
    StepSeconds(1.5f);
    EXPECT_GT(c.revs, idleRevs + 500.0f);
    EXPECT_FLOAT_EQ(DrivenTorque(c), 0.0f);
    EXPECT_FLOAT_EQ(c.idleInput, 0.0f);
}

TEST_F(VehicleTest, RevLimiterCutsAtOneHundredFivePercentAndResumesBelowTheLimit) {
    LoadCar();
    Settle();
    CarController& c = car();
    c.NGear = true;  // free-revving: nothing but the limiter holds the engine back
    c.gasInput = 1.0f;
    bool everCut = false;
    bool heldInsideBand = false;
    for (int i = 0; i < 300; ++i) {
        // The state before the step is needed to recognise a cut that was kept rather than newly
        // made.
        const bool wasCut = c.cutGas;
        Step();
        if (c.revs >= c.maxEngineRPM * 1.05f) {
            EXPECT_TRUE(c.cutGas) << "revs " << c.revs;
        }
        if (c.revs < c.maxEngineRPM) {
            EXPECT_FALSE(c.cutGas) << "revs " << c.revs;
        }
        // Revs below the maximum with the cut still on already fail the check above, so this finds
        // cuts held between 100 % and 105 %.
        if (wasCut && c.cutGas && c.revs < c.maxEngineRPM * 1.05f) {
            heldInsideBand = true;
        }
        everCut = everCut || c.cutGas;
        if (c.cutGas) {
            EXPECT_FLOAT_EQ(c.throttle(), 0.0f);
        }
    }
    EXPECT_TRUE(everCut);
    EXPECT_TRUE(heldInsideBand);  // between 100 % and 105 % the cut is kept
}

// Follows one charge through four phases: a normal boost, a strong one, a pause and a burn to the
// end. The charge carries over, so their order matters.
TEST_F(VehicleTest, NitrousBurnsWhileBoostingAndNeverRefillsWithoutDrifting) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.useNOS = true; }});
    Settle();
    CarController& c = car();
    // Neutral and handbrake keep the car standing at full throttle, so no drift can refill the
    // charge and blur the burn.
    c.NGear = true;
    c.handbrakeInput = 1.0f;
    c.useRevLimiter = false;  // keep the throttle open for the whole burn
    c.gasInput = 1.0f;
    c.boostInput = 2.5f;
    EXPECT_FLOAT_EQ(c.boostMultiplier(), 2.5f);
    StepSeconds(2.0f);
    // The charge starts at 100 and loses the burn rate once per second; the tolerance covers the
    // steps at either end.
    EXPECT_NEAR(c.NoS, 100.0f - 2.0f * CarController::kNitroBurnRate, 1.5f);

    c.boostInput = 5.0f;  // the strong boost burns half as fast again
    const float before = c.NoS;
    StepSeconds(1.0f);
    EXPECT_NEAR(before - c.NoS, 1.5f * CarController::kNitroBurnRate, 1.5f);

    // An input of 1 means no boost.
    c.boostInput = 1.0f;
    const float spent = c.NoS;
    StepSeconds(5.0f);
    EXPECT_FALSE(c.driftingNow);
    EXPECT_FLOAT_EQ(c.NoS, spent);
    // The idle time has passed 3 seconds by now and the charge is still the same, so waiting alone
    // brings nothing back.
    EXPECT_GT(c.nosIdleTime(), 3.0f);

    c.boostInput = 2.5f;
    StepSeconds(3.0f);
    EXPECT_LE(c.NoS, 5.0f + 0.6f);  // stops once the charge is down to 5
    // The input still asks for 2.5, but with the charge used up the multiplier falls back to 1.
    EXPECT_FLOAT_EQ(c.boostMultiplier(), 1.0f);
}

// Stands in for the car's sounds: it reports the turbo loop at full volume, which blowing off
// depends on, and counts the blow-offs.
class TurboSounds : public CarSoundSink {
public:
    void PlayOneShot(CarOneShot sound, const ClipRef& /*clip*/, float /*volume*/) override {
        blowOffs += sound == CarOneShot::TurboBlowOff ? 1 : 0;
    }
    float LoopVolume(CarLoop loop) const override { return loop == CarLoop::Turbo ? 1.0f : 0.0f; }
    int blowOffs = 0;
};

TEST_F(VehicleTest, TurboBuildsWithThrottleAndRevsWithinItsRange) {
    auto sounds = std::make_shared<TurboSounds>();
    // The sink is handed over in the configure step, with its ownership shared, so the count can
    // still be read here.
    LoadCar(CarRig{.configure = [sounds](CarController& c) {
        c.useTurbo = true;
        c.soundSink = sounds;
    }});
    Settle();
    CarController& c = car();
    EXPECT_LT(c.turboBoost, 1.0f);
    // In neutral the revs can climb freely, and the boost needs them as well as the throttle.
    c.NGear = true;
    c.gasInput = 1.0f;
    float peak = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        EXPECT_GE(c.turboBoost, 0.0f);
        EXPECT_LE(c.turboBoost, 30.0f);
        peak = std::max(peak, c.turboBoost);
    }
    EXPECT_GT(peak, 25.0f);
    EXPECT_GT(sounds->blowOffs, 0);  // at full sound volume every high boost blows off
    c.gasInput = 0.0f;
    StepSeconds(3.0f);
    EXPECT_LT(c.turboBoost, 5.0f);
}

}  // namespace
}  // namespace lurno::test
