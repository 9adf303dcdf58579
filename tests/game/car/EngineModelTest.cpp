/*
 * Checks the engine twice over: first as a bare EngineModel, then inside a loaded CarController.
 * The model tests take a catalogue car's limits through EngineOf and pass revs, boost and tables
 * back in on the next call, because the caller holds them; the target of the revs stays in the
 * model and carries over between calls. The car tests load a vehicle, change its public fields,
 * step the physics and read back what the controller made of them. Settings that matter at load
 * time have to be set before LoadCar.
 */
#include "game/car/EngineModel.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// The engine of a catalogue car, as its controller sets it up.
EngineSettings EngineOf(std::string_view name) {
    // The name must be one the catalogue holds, as the result is dereferenced at once.
    const CarData& car = *CarCatalogue::Find(name);
    // Settings not named here, such as the inertia and the shift threshold, keep their defaults
    // until a test sets them.
    return EngineSettings{.maxEngineRPM = car.maxEngineRPM,
                          .minEngineRPM = car.minEngineRPM,
                          .maxSpeed = car.maxSpeed};
}

// Steps `engine` for `seconds` at the 50 Hz physics step under a steady load.
float RunEngine(EngineModel& engine, const EngineLoad& load, float revs, float seconds) {
    // 5 seconds make 250 steps. Each step's result is the next one's input, as in a running car.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        revs = engine.Revs(load, revs, 0.02f);
    }
    return revs;
}

TEST(EngineModelTest, RevsFollowTheWheelsThroughTheClutchAndTheThrottleWithoutIt) {
    EngineModel engine;
    engine.settings = EngineOf("Skyline_withDoor");
    // Full throttle aims a tenth above maxEngineRPM: a maximum of 7000 would give 7700.
    const float top = engine.settings.maxEngineRPM * 1.1f;
    // Engaged, the driven wheels at half the gear's top speed: half the range, whatever the
    // throttle says.
    const EngineLoad engaged{.throttle = 1.0f,
                             .clutch = 0.0f,
                             .ignition = 1.0f,
                             .drivenWheelSpeed = 2.0f * 60.0f,
                             .direction = 1,
                             .gearTopSpeed = 120.0f};
    // A wheel speed of 120 against a gear top of 120 gives a half, not the whole, because the
    // speed is the sum over two driven wheels: 60 each.
    EXPECT_NEAR(RunEngine(engine, engaged, 0.0f, 5.0f), 0.5f * top, 1.0f);
    // Open, the throttle alone: the whole range.
    EngineLoad open = engaged;
    open.clutch = 1.0f;
    EXPECT_NEAR(RunEngine(engine, open, 0.0f, 5.0f), top, 1.0f);
    // Wheels turning backwards in a forward gear ask for nothing.
    EngineLoad backwards = engaged;
    backwards.direction = -1;
    // Starting at 3000 shows that the revs are brought down to zero rather than just left there.
    EXPECT_NEAR(RunEngine(engine, backwards, 3000.0f, 5.0f), 0.0f, 1.0f);
    // The fuel switched off: they die away.
    open.ignition = 0.0f;
    // Throttle and clutch are still fully in here, so the fall comes from the ignition alone.
    EXPECT_NEAR(RunEngine(engine, open, top, 5.0f), 0.0f, 1.0f);
}

// The target builds up inside the model, so each inertia needs a fresh engine; a reused one would
// start from the last target.
TEST(EngineModelTest, TheTargetMovesByAtMostOneHundredRevsAStepPerUnitOfInertia) {
    for (float inertia : {0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(inertia);
        EngineModel engine;
        engine.settings = EngineOf("Sahin_withDoor");
        engine.settings.engineInertia = inertia;
        const EngineLoad flatOut{.throttle = 1.0f, .clutch = 1.0f, .ignition = 1.0f};
        float revs = 0.0f;
        for (int i = 1; i <= 10; ++i) {
            revs = engine.Revs(flatOut, revs, 0.02f);
            // At inertia 3 the tenth step expects 3000 revs. The straight line holds while the
            // target is still short of the full-throttle revs, so more steps or a larger inertia
            // could run into that ceiling.
            EXPECT_FLOAT_EQ(engine.targetRevs(), 100.0f * inertia * static_cast<float>(i));
            // The revs chase the target from below and must not overshoot it.
            EXPECT_LE(revs, engine.targetRevs());
        }
    }
}

TEST(EngineModelTest, IdleThrottleHoldsAStandingEngineNearItsIdleSpeed) {
    EngineModel engine;
    engine.settings = EngineOf("Passat_withDoor");
    const float idle = engine.settings.minEngineRPM;
    // The idle throttle is the missing share of the idle speed, 1 - revs / idle, kept from going
    // below 0: half the idle speed gives 0.5, and three times gives 0 instead of -2.
    EXPECT_FLOAT_EQ(engine.IdleInput(true, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine.IdleInput(true, 0.5f * idle), 0.5f);
    EXPECT_FLOAT_EQ(engine.IdleInput(true, idle), 0.0f);
    EXPECT_FLOAT_EQ(engine.IdleInput(true, 3.0f * idle), 0.0f);
    EXPECT_FLOAT_EQ(engine.IdleInput(false, 0.0f), 0.0f);
    // With only the idle throttle the engine settles a little under its idle speed, where the
    // idle throttle that is left holds it.
    float revs = 0.0f;
    // A closed loop of 10 seconds: the idle throttle is worked out from the revs of the step
    // before, and the open clutch keeps the wheels out of it.
    for (int i = 0; i < 500; ++i) {
        revs = engine.Revs({.clutch = 1.0f, .idle = engine.IdleInput(true, revs), .ignition = 1.0f},
                           revs, 0.02f);
    }
    // At the idle speed the idle throttle would be 0 and at 0.8 of it 0.2, so the balance is
    // expected where a small throttle between the two is left.
    EXPECT_GT(revs, 0.8f * idle);
    EXPECT_LT(revs, idle);
}

// One call of CutGas: the revs go in as a share of the maximum, with the cut state before and the
// state expected after. Both states are needed because inside the band the answer depends on the
// earlier one.
struct CutCase {
    const char* name;
    bool limiter;
    float revsShare;  // of maxEngineRPM
    bool cutBefore;
    bool cutAfter;
};

class RevLimiterTest : public ::testing::TestWithParam<CutCase> {};

// The limiter has two thresholds so that it doesn't flicker around one. From 105 % the gas is cut,
// below 100 % it is given back, and in between the previous state is handed on. With a maximum of
// 7000 the band runs from 7000 up to 7350.
TEST_P(RevLimiterTest, CutsAtOneHundredFivePercentAndGivesBackBelowOneHundred) {
    const CutCase c = GetParam();
    EngineModel engine;
    engine.settings = EngineOf("M3-E46_withDoor");
    engine.settings.useRevLimiter = c.limiter;
    EXPECT_EQ(engine.CutGas(c.revsShare * engine.settings.maxEngineRPM, c.cutBefore), c.cutAfter);
}

// The two AtLimit cases pass the same revs and differ in the earlier state alone, which puts
// exactly 100 % inside the band. Over sits right on 1.05, so that edge already cuts.
INSTANTIATE_TEST_SUITE_P(Band, RevLimiterTest,
                         ::testing::Values(CutCase{"Below", true, 0.99f, true, false},
                                           CutCase{"AtLimitFree", true, 1.0f, false, false},
                                           CutCase{"AtLimitCut", true, 1.0f, true, true},
                                           CutCase{"InsideBand", true, 1.04f, false, false},
                                           CutCase{"Over", true, 1.05f, false, true},
                                           CutCase{"OffNeverCuts", false, 1.2f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineModelTest, TurboBuildsWithThrottleAndRevsAndBlowsOffWhileItsSoundIsLoud) {
    EngineModel engine;
    engine.settings = EngineOf("Skyline_withDoor");
    const float redline = engine.settings.maxEngineRPM;
    float boost = 0.0f;
    for (int i = 0; i < 100; ++i) {
        boost = engine.Turbo(boost, 1.0f, redline, 0.02f);
    }
    EXPECT_NEAR(boost, 30.0f, 0.01f);  // both terms: capped at 30
    // With no revs, the throttle term by itself reaches the full 30.
    const float throttleOnly = engine.Turbo(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(throttleOnly, 30.0f, 1e-4f);  // a whole second closes the gap at once
    // Each term grows with the tenth power of its input: 0.5 to the tenth is 1/1024, so throttle
    // and revs at half add 30/1024 each, about 0.059 together. Half inputs therefore give hardly
    // any boost.
    EXPECT_NEAR(engine.Turbo(0.0f, 0.5f, 0.5f * redline, 1.0f), 2.0f * 30.0f / 1024.0f, 1e-4f);
    for (int i = 0; i < 100; ++i) {
        boost = engine.Turbo(boost, 0.0f, 0.0f, 0.02f);
    }
    EXPECT_LT(boost, 0.01f);

    // The boost must be at least 25 and still under 30 times the sound's volume. At volume 1 that
    // admits 25 but not 30; at 0.9 the ceiling is 27, so 27 is refused.
    EXPECT_TRUE(EngineModel::BlowsOff(25.0f, 1.0f));
    EXPECT_FALSE(EngineModel::BlowsOff(24.9f, 1.0f));
    EXPECT_FALSE(EngineModel::BlowsOff(27.0f, 0.9f));  // louder than its sound
    EXPECT_FALSE(EngineModel::BlowsOff(30.0f, 1.0f));
}

TEST(EngineModelTest, TablesAreRebuiltOnlyWhenStaleAndKeepShiftSpeedsContentSets) {
    const CarData& aventador = *CarCatalogue::Find("Aventador_withDoor");
    EngineModel engine;
    engine.settings = EngineOf(aventador.name);
    std::vector<float> tops, shifts;
    std::vector<AnimationCurve> curves;
    float builtFor = 0.0f;
    const int gears = aventador.totalGears;
    // Empty tables and a builtFor of 0 count as stale. The return value tells whether the call
    // rebuilt them.
    EXPECT_TRUE(engine.UpdateTables(gears, tops, shifts, curves, builtFor));
    EXPECT_EQ(tops.size(), static_cast<size_t>(gears));
    // One fewer than the gears, since the top gear has nothing to shift up to.
    EXPECT_EQ(shifts.size(), static_cast<size_t>(gears - 1));
    EXPECT_EQ(curves.size(), static_cast<size_t>(gears));
    EXPECT_FLOAT_EQ(builtFor, aventador.maxSpeed);
    EXPECT_FALSE(engine.UpdateTables(gears, tops, shifts, curves, builtFor));

    // The top speed and gear count are unchanged here, so the threshold alone must make the tables
    // stale.
    engine.settings.gearShiftingThreshold = 0.6f;
    EXPECT_TRUE(engine.UpdateTables(gears, tops, shifts, curves, builtFor));
    EXPECT_NEAR(shifts[0], aventador.maxSpeed * 0.6f / static_cast<float>(gears), 1e-3f);
    EXPECT_TRUE(engine.UpdateTables(gears - 1, tops, shifts, curves, builtFor));
    EXPECT_EQ(curves.size(), static_cast<size_t>(gears - 1));

    // Shift speeds of the car's own, with curves of its own: both stay.
    engine.settings.autoGenerateTargetSpeedsForChangingGear = false;
    engine.settings.autoGenerateGearCurves = false;
    // The right length for a box that now has gears - 1 gears, so a wrong size can't be a reason
    // to rebuild.
    shifts.assign(static_cast<size_t>(gears - 2), 42.0f);
    // A curve with one key reads 7 at any speed, which makes it easy to recognise afterwards.
    curves.assign(1, AnimationCurve({{0.0f, 7.0f}}));
    // A new top speed would make generated tables stale; with both generators off it must leave
    // the car's own values alone.
    engine.settings.maxSpeed = 100.0f;
    // False doesn't mean that nothing was written: the gears' top speeds have been refreshed all
    // the same.
    EXPECT_FALSE(engine.UpdateTables(gears - 1, tops, shifts, curves, builtFor));
    EXPECT_FLOAT_EQ(shifts.back(), 42.0f);
    EXPECT_FLOAT_EQ(curves[0].Evaluate(50.0f), 7.0f);
    EXPECT_NEAR(tops.back(), 100.0f * 1.1f, 1e-3f);  // the gears' tops always follow
}

TEST_F(VehicleTest, SpeedTablesFollowTopSpeedAndGearCount) {
    LoadCar(CarRig{.maxSpeed = 200.0f});
    CarController& c = car();
    // The sizes are asserted, not just expected, because the loops below index up to them.
    ASSERT_EQ(c.maxSpeedForGear.size(), 6u);
    ASSERT_EQ(c.targetSpeedForGear.size(), 5u);
    ASSERT_EQ(c.engineTorqueCurve.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // The gears split 1.1 times the top speed evenly: 36.7 for the first, 220 for the sixth.
        EXPECT_NEAR(c.maxSpeedForGear[i], 200.0f * 1.1f * (i + 1) / 6.0f, 1e-3f) << i;
    }
    for (int i = 0; i < 5; ++i) {
        // Shift points split 0.85 of the top speed the same way. First gear shifts at 28.3, before
        // its pull ends at 36.7.
        EXPECT_NEAR(c.targetSpeedForGear[i], 200.0f * 0.85f * (i + 1) / 6.0f, 1e-3f) << i;
    }
    // First gear pulls hardest low down and nothing at its top speed; higher gears pull less
    // at a standstill and go negative far beyond their range.
    const AnimationCurve& first = c.engineTorqueCurve[0];
    EXPECT_FLOAT_EQ(first.Evaluate(0.0f), 2.0f);
    // The peak lies at a fifth of the gear's top speed, here about 7.3.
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
    // The last key marks where first gear's curve ends, so it shows whether a rebuild stretched
    // the curve.
    const float oldFirstTop = c.engineTorqueCurve[0].keys().back().time;

    // The gear serves as the tell-tale: a rebuild sets it to 0, so a 3 that survives means that no
    // rebuild took place.
    c.currentGear = 3;
    c.TorqueCurve();
    EXPECT_EQ(c.currentGear, 3);  // nothing changed: the curves stay

    c.maxSpeed = 300.0f;
    c.TorqueCurve();
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_FLOAT_EQ(c.orgMaxSpeed, 300.0f);
    EXPECT_GT(c.engineTorqueCurve[0].keys().back().time, oldFirstTop);

    // The rebuild above has reset the gear, so it is raised again before the next check.
    c.currentGear = 2;
    c.gearShiftingThreshold = 0.5f;
    c.TorqueCurve();
    EXPECT_EQ(c.currentGear, 0);
    // 300 * 0.5 / 6 makes 25.
    EXPECT_NEAR(c.targetSpeedForGear[0], 300.0f * 0.5f / 6.0f, 1e-3f);
}

// Sums absolute values so that torques of opposite sign can't cancel to zero. It reads the rear
// wheels alone, so it speaks for a car driven by them.
float DrivenTorque(CarController& c) {
    return std::abs(c.RearLeftWheelCollider->wheelCollider()->motorTorque) +
           std::abs(c.RearRightWheelCollider->wheelCollider()->motorTorque);
}

TEST_F(VehicleTest, EngineStartsAfterItsDelayAndKillStopsTheFuel) {
    // Must come before LoadCar, or the car would wake with its engine already running.
    settings->runEngineAtAwake = false;
    LoadCar();
    CarController& c = car();
    EXPECT_FALSE(c.engineRunning);
    EXPECT_FLOAT_EQ(c.ignition(), 0.0f);
    c.gasInput = 1.0f;
    EXPECT_FLOAT_EQ(c.throttle(), 0.0f);  // no fuel, no throttle

    // This just begins the start: the engine counts as running 0.15 s later, so the flag is still
    // false right after the call.
    c.KillOrStartEngine();
    EXPECT_FALSE(c.engineRunning);
    const float took = StepUntil([&] { return c.engineRunning; }, 1.0f);
    EXPECT_NEAR(took, 0.15f, 1.5f * kStep);
    EXPECT_FLOAT_EQ(c.ignition(), 1.0f);

    c.KillEngine();
    EXPECT_FALSE(c.engineRunning);
    EXPECT_FLOAT_EQ(c.ignition(), 0.0f);
    StepSeconds(2.0f);
    EXPECT_NEAR(c.revs, 0.0f, 50.0f);
}

// The button clears engineRunning but leaves the ignition at 1, unlike KillEngine, which turns
// both off. The pedal therefore still raises the revs, while drive torque and idle throttle, which
// need a running engine, stay at zero.
TEST_F(VehicleTest, AnEngineSwitchedOffByTheButtonRevsButDoesNotDrive) {
    LoadCar();
    Settle();
    CarController& c = car();
    ASSERT_TRUE(c.engineRunning);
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
        // Read before the step, so that a cut carried over can be told from a new one.
        const bool wasCut = c.cutGas;
        Step();
        if (c.revs >= c.maxEngineRPM * 1.05f) {
            EXPECT_TRUE(c.cutGas) << "revs " << c.revs;
        }
        if (c.revs < c.maxEngineRPM) {
            EXPECT_FALSE(c.cutGas) << "revs " << c.revs;
        }
        // Inside the band either state is valid, so nothing is asserted there; this only notes
        // that a cut outlived a step in it.
        if (wasCut && c.cutGas && c.revs < c.maxEngineRPM * 1.05f) {
            heldInsideBand = true;
        }
        everCut = everCut || c.cutGas;
        // The pedal is still at 1, so the zero throttle is the limiter's work.
        if (c.cutGas) {
            EXPECT_FLOAT_EQ(c.throttle(), 0.0f);
        }
    }
    EXPECT_TRUE(everCut);
    EXPECT_TRUE(heldInsideBand);  // between 100 % and 105 % the cut is kept
}

// Counts blow-offs and reports the turbo loop at full volume, so that the volume condition leaves
// boosts from 25 up to just under 30 free to blow off.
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
    // The lambda copies the shared pointer, so the car and the test hold the same counter.
    LoadCar(CarRig{.configure = [sounds](CarController& c) {
        c.useTurbo = true;
        c.soundSink = sounds;
    }});
    Settle();
    CarController& c = car();
    EXPECT_LT(c.turboBoost, 1.0f);
    c.NGear = true;
    c.gasInput = 1.0f;
    float peak = 0.0f;
    // The range is checked after each of the 100 steps because an overshoot between samples would
    // not show in the final value.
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
