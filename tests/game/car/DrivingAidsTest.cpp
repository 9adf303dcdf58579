#include <vector>

#include "game/car/DrivingAids.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// ---- wheel-level aids ----------------------------------------------------------------------

// The aids as every catalogue car has them: the built-in settings.
const DrivingAids kAids;

struct TractionCase {
    const char* name;
    float torque;  // N·m into the aid
    float rpm;
    bool grounded;
    float forwardSlip;
    float torqueOut;
    bool acted;
};

class TractionControlTest : public ::testing::TestWithParam<TractionCase> {};

// The Camaro's rear wheels each take its full engine torque of 3565 N·m.
TEST_P(TractionControlTest, TakesTorqueFromASpinningWheelButNeverReversesIt) {
    const TractionCase c = GetParam();
    const float engineTorque = CarCatalogue::Find("Camaro_withDoor")->engineTorque;
    const AidedTorque aided =
        kAids.TractionControl(c.torque, c.rpm, c.grounded, c.forwardSlip, engineTorque);
    EXPECT_NEAR(aided.torque, c.torqueOut, 0.01f);
    EXPECT_EQ(aided.acted, c.acted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TractionControlTest,
    ::testing::Values(TractionCase{"Spinning", 1000.0f, 800.0f, true, -0.5f, 500.0f, true},
                      TractionCase{"SpinningHard", 1000.0f, 800.0f, true, -3.0f, 0.0f, true},
                      TractionCase{"Gripping", 1000.0f, 800.0f, true, -0.2f, 1000.0f, false},
                      TractionCase{"Lagging", 1000.0f, 800.0f, true, 0.1f, 900.0f, false},
                      TractionCase{"SlowWheel", 1000.0f, 99.0f, true, -0.5f, 1000.0f, false},
                      TractionCase{"InTheAir", 1000.0f, 800.0f, false, -0.5f, 1000.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrivingAidsTest, AntiLockReleasesABrakeAtTheThresholdUnlessTheHandbrakeIsPulled) {
    const float brake = CarCatalogue::Find("Skyline_withDoor")->brakeTorque;
    const float threshold = kAids.settings.ABSThreshold;
    EXPECT_EQ(kAids.AntiLock(brake, true, threshold - 0.01f, 0.0f).torque, brake);
    const AidedTorque locking = kAids.AntiLock(brake, true, threshold, 0.0f);
    EXPECT_EQ(locking.torque, 0.0f);
    EXPECT_TRUE(locking.acted);
    EXPECT_TRUE(kAids.AntiLock(brake, true, -threshold, 0.0f).acted);   // either way of slipping
    EXPECT_FALSE(kAids.AntiLock(brake, false, threshold, 0.0f).acted);  // in the air
    // A light brake (under 1 N·m) scales the slip down.
    EXPECT_FALSE(kAids.AntiLock(0.5f, true, 1.5f * threshold, 0.0f).acted);
    EXPECT_EQ(kAids.AntiLock(brake, true, 1.0f, 0.11f).torque, brake);
    EXPECT_TRUE(kAids.AntiLock(brake, true, 1.0f, 0.1f).acted);
    DrivingAids off;
    off.settings.ABS = false;
    EXPECT_FALSE(off.AntiLock(brake, true, 1.0f, 0.0f).acted);
}

struct StabilityCase {
    const char* name;
    WheelPlace place;
    float frontSlip, rearSlip;   // both axles' sums, radians
    std::optional<float> share;  // of brakeTorque × ESPStrength
};

class StabilityBrakeTest : public ::testing::TestWithParam<StabilityCase> {};

TEST_P(StabilityBrakeTest, BrakesOneWheelOfASlidingAxleByItsSlipAndReleasesTheOther) {
    const StabilityCase c = GetParam();
    const Stability stability = kAids.StabilityCheck(c.frontSlip / 2.0f, c.frontSlip / 2.0f,
                                                     c.rearSlip / 2.0f, c.rearSlip / 2.0f);
    const float brakeTorque = CarCatalogue::Find("M3-E46_withDoor")->brakeTorque;
    const std::optional<float> brake = kAids.StabilityBrake(c.place, brakeTorque, stability);
    ASSERT_EQ(brake.has_value(), c.share.has_value());
    if (brake) {
        EXPECT_NEAR(*brake, *c.share * brakeTorque * kAids.settings.ESPStrength, 1e-2f);
    }
}

constexpr WheelPlace kFL{Axle::Front, Side::Left}, kFR{Axle::Front, Side::Right},
    kRL{Axle::Rear, Side::Left}, kRR{Axle::Rear, Side::Right};

INSTANTIATE_TEST_SUITE_P(
    Cases, StabilityBrakeTest,
    ::testing::Values(StabilityCase{"RearSlidesRightRL", kRL, 0.0f, 0.4f, 0.0f},
                      StabilityCase{"RearSlidesRightRR", kRR, 0.0f, 0.4f, 0.4f},
                      StabilityCase{"RearSlidesLeftRL", kRL, 0.0f, -0.4f, 0.4f},
                      StabilityCase{"RearSlidesFrontLeftAlone", kFL, 0.0f, -0.4f, std::nullopt},
                      StabilityCase{"FrontSlidesLeftFL", kFL, -0.3f, 0.0f, 0.3f},
                      StabilityCase{"FrontSlidesLeftFR", kFR, -0.3f, 0.0f, 0.0f},
                      StabilityCase{"BelowThreshold", kRR, 0.2f, 0.2f, std::nullopt},
                      StabilityCase{"ExtraWheel", WheelPlace{Axle::ExtraRear, Side::Right}, 0.4f,
                                    0.4f, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrivingAidsTest, TheStabilityCheckFlagsEachAxleFromItsSlipSum) {
    const float limit = kAids.settings.ESPThreshold;
    const Stability calm = kAids.StabilityCheck(0.1f, 0.1f, -0.1f, 0.1f);
    EXPECT_FALSE(calm.acted || calm.overSteering || calm.underSteering);
    const Stability front = kAids.StabilityCheck(limit / 2.0f, limit / 2.0f, 0.0f, 0.0f);
    EXPECT_TRUE(front.overSteering);
    EXPECT_FALSE(front.underSteering);
    EXPECT_TRUE(front.acted);
    // Wheels slipping against each other cancel out.
    const Stability rear = kAids.StabilityCheck(0.0f, 0.0f, -limit, limit);
    EXPECT_FALSE(rear.underSteering);
    EXPECT_TRUE(kAids.StabilityCheck(0.0f, 0.0f, -limit, 0.0f).underSteering);
}

TEST(DrivingAidsTest, CounterSteerFollowsTheDriftOnlyOnceItIsUnderWay) {
    DrivingAids aids;
    EXPECT_TRUE(aids.Drift(0.3f, 40.0f, false));
    EXPECT_FLOAT_EQ(aids.driftSteerOffset(), 0.0f);  // the first step of a slide
    EXPECT_TRUE(aids.Drift(0.3f, 40.0f, true));
    EXPECT_FLOAT_EQ(aids.driftSteerOffset(), 0.75f * 0.3f);
    EXPECT_TRUE(aids.Drift(-0.4f, 0.5f, true));
    EXPECT_FLOAT_EQ(aids.driftSteerOffset(), 0.0f);  // at walking pace there is nothing to catch
    EXPECT_FALSE(aids.Drift(0.2f, 40.0f, true));
    EXPECT_FLOAT_EQ(aids.driftSteerOffset(), 0.75f * 0.2f);

    EXPECT_EQ(aids.DriftAssist(true, 1.0f, 1.0f), std::nullopt);
    aids.settings.driftAssist = true;
    EXPECT_EQ(aids.DriftAssist(true, -0.5f, 0.8f), -0.4f);
    EXPECT_EQ(aids.DriftAssist(false, -0.5f, 0.8f), std::nullopt);
}

// ---- body-level helpers --------------------------------------------------------------------

TEST(DrivingAidsTest, TheSteeringHelperTurnsTheBodyTowardsTheFrontWheels) {
    DrivingAids aids;
    SteeringHelperInputs in{.yawRate = 0.0f, .forwardVelocity = 20.0f, .yaw = 0.0f, .step = 0.02f};
    in.frontSteerAngle = 20.0f;
    const SteeringHelp right = aids.SteeringHelper(in);
    EXPECT_GT(right.yawVelocityChange, 0.0f);
    in.frontSteerAngle = -20.0f;
    EXPECT_LT(aids.SteeringHelper(in).yawVelocityChange, 0.0f);
    // Backwards the turn reverses; standing still nothing turns.
    in.forwardVelocity = -5.0f;
    EXPECT_GT(aids.SteeringHelper(in).yawVelocityChange, 0.0f);
    in.forwardVelocity = 0.0f;
    EXPECT_FLOAT_EQ(aids.SteeringHelper(in).yawVelocityChange, 0.0f);

    // The body's velocity follows its heading by a share of each turn; a jump is left alone.
    in.yaw = 4.0f;
    ASSERT_TRUE(aids.SteeringHelper(in).velocityTurn.has_value());
    in.yaw = 8.0f;
    EXPECT_FLOAT_EQ(*aids.SteeringHelper(in).velocityTurn,
                    4.0f * aids.settings.steerHelperLinearVelStrength * 0.5f);
    in.yaw = 30.0f;
    EXPECT_FALSE(aids.SteeringHelper(in).velocityTurn.has_value());
}

TEST(DrivingAidsTest, TheTractionHelperSoftensOnlyAFrontWheelSteeringIntoTheSlide) {
    DrivingAids aids;
    aids.settings.tractionHelperStrength = 0.5f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    // Moving forward and to the right (+x) while yawing at 1 rad/s.
    const glm::vec3 velocity(5.0f, 0.0f, 10.0f);
    const TractionHelp one = aids.TractionHelper(velocity, up, forward, 1.0f, 15.0f, 15.0f);
    const TractionHelp other = aids.TractionHelper(velocity, up, forward, 1.0f, -15.0f, 10.0f);
    EXPECT_NE(one.frontLeftFactor < 1.0f, other.frontLeftFactor < 1.0f);
    EXPECT_FLOAT_EQ(std::min(one.frontLeftFactor, other.frontLeftFactor), 0.5f);
    EXPECT_FLOAT_EQ(other.frontRightFactor, one.frontRightFactor);
    EXPECT_NEAR(std::abs(one.sideSlipAngle), std::atan(0.5f), 1e-5f);
    // Straight on, or not yawing, nothing softens.
    const TractionHelp straight =
        aids.TractionHelper(glm::vec3(0.0f, 0.0f, 10.0f), up, forward, 1.0f, 15.0f, -15.0f);
    EXPECT_FLOAT_EQ(straight.frontLeftFactor, 1.0f);
    EXPECT_FLOAT_EQ(straight.frontRightFactor, 1.0f);
    EXPECT_FLOAT_EQ(aids.TractionHelper(velocity, up, forward, 0.0f, 15.0f, -15.0f).frontLeftFactor,
                    1.0f);
}

// ---- on the car ----------------------------------------------------------------------------

TEST_F(VehicleTest, AntiLockReleasesALockingWheelSoBrakingPulses) {
    LoadCar();
    Settle();
    CarController& c = car();
    body().SetVelocity(c.transform().forward() * 25.0f);
    Step();
    c.brakeInput = 1.0f;
    int released = 0;
    int gripping = 0;
    for (int i = 0; i < 100 && c.speed > 5.0f; ++i) {
        Step();
        const float front = c.FrontLeftWheelCollider->wheelCollider()->brakeTorque;
        released += front == 0.0f ? 1 : 0;
        gripping += front > 0.0f ? 1 : 0;
    }
    EXPECT_GT(released, 0);
    EXPECT_GT(gripping, 0);
    EXPECT_LT(c.speed, 60.0f);
}

// A launch with far more torque than the tyres can take: traction control keeps the driven
// wheels nearer their grip peak, and never turns the drive into a brake, also on a car whose
// wheels each get only part of the engine's torque.
TEST_F(VehicleTest, TractionControlHoldsBackWheelspinOnALaunch) {
    auto launch = [this](DriveLayout drive, bool tcs, bool& acted, bool& reversed) {
        LoadCar(CarRig{.drive = drive,
                       .engineTorque = 8000.0f,
                       .configure = [tcs](CarController& c) { c.TCS = tcs; }});
        Settle();
        CarController& c = car();
        c.gasInput = 1.0f;
        float spin = 0.0f;
        acted = false;
        reversed = false;
        for (int i = 0; i < 100; ++i) {
            Step();
            WheelHit hit;
            if (c.RearLeftWheelCollider->GetGroundHit(hit)) {
                spin += std::max(0.0f, -hit.forwardSlip);
            }
            acted = acted || c.TCSAct;
            reversed = reversed || c.RearLeftWheelCollider->wheelCollider()->motorTorque < 0.0f;
        }
        return spin;
    };
    for (DriveLayout drive : {DriveLayout::RWD, DriveLayout::AWD}) {
        SCOPED_TRACE(drive == DriveLayout::RWD ? "rear drive" : "four-wheel drive");
        bool acted = false;
        bool reversed = false;
        const float free = launch(drive, false, acted, reversed);
        EXPECT_FALSE(acted);
        TearDown();
        SetUp();
        const float held = launch(drive, true, acted, reversed);
        EXPECT_TRUE(acted);
        EXPECT_FALSE(reversed);
        EXPECT_LT(held, 0.8f * free);
        TearDown();
        SetUp();
    }
}

TEST_F(VehicleTest, StabilityCheckFlagsSlipAndBrakesSingleWheels) {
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
        EXPECT_EQ(c.overSteering, std::abs(c.frontSlip) >= c.ESPThreshold);
        EXPECT_EQ(c.underSteering, std::abs(c.rearSlip) >= c.ESPThreshold);
    }
    EXPECT_TRUE(acted);
    EXPECT_TRUE(singleWheelBraked);
}

TEST_F(VehicleTest, TractionHelperSoftensTheFrontWheelSteeringIntoTheSlide) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.tractionHelperStrength = 0.5f; }});
    Settle();
    CarController& c = car();
    // Sliding to the right while yawing: steer one way, then the other.
    float factorOneWay = 1.0f;
    float factorOtherWay = 1.0f;
    for (float steer : {1.0f, -1.0f}) {
        c.steerInput = steer;
        for (int i = 0; i < 5; ++i) {
            body().SetAngularVelocity(glm::vec3(0.0f, 1.0f, 0.0f));
            Slide(10.0f, 4.0f);
        }
        (steer > 0.0f ? factorOneWay : factorOtherWay) =
            c.FrontLeftWheelCollider->sidewaysStiffnessFactor;
    }
    // Only one of the two steering directions is into the slide.
    EXPECT_NE(factorOneWay < 1.0f, factorOtherWay < 1.0f);
    EXPECT_NEAR(std::min(factorOneWay, factorOtherWay), 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(c.RearLeftWheelCollider->sidewaysStiffnessFactor, 1.0f);
}

// After every physics step: the brake torque the car has left on one wheel for the next one.
class BrakeProbe : public Component {
    LURNO_COMPONENT(BrakeProbe)
public:
    Handle<WheelCollider> wheel;
    bool recording = false;
    std::vector<float> brakes;

protected:
    void FixedUpdate() override {
        if (recording && wheel) {
            brakes.push_back(wheel->brakeTorque);
        }
    }
};

struct BrakeRun {
    float distance = 0.0f;  // m, scaled to a start at exactly 100 km/h
    int steps = 0;          // physics steps with the brake on
    int releases = 0;       // of them, steps the anti-lock released the front left brake
    int switches = 0;       // steps where the anti-lock changed its mind
};

// A catalogue car braking from 100 km/h on wet asphalt, where its brakes would lock the wheels,
// drawn at `frame` seconds a frame while the physics steps at 50 Hz.
class FrameRateTest : public VehicleTest {
protected:
    BrakeRun BrakeFromOneHundred(float frame) {
        auto frames = [frame](float seconds) {
            return static_cast<int>(std::lround(seconds / frame));
        };
        // In the middle of a tile, whose far edge the stop never reaches.
        CarController& c =
            LoadCatalogueCar("Skyline_withDoor", "WetAsphalt", glm::vec3(50.0f, 0.0f, -90.0f));
        StepFrames(frame, frames(1.5f));
        auto& probe = c.gameObject().AddComponent<BrakeProbe>();
        probe.wheel = c.FrontLeftWheelCollider->wheelCollider();
        body().SetVelocity(c.transform().forward() * (100.0f / 3.6f));
        StepFrames(frame, frames(0.5f));  // the wheels roll up to the road's speed
        const glm::vec3 from = c.transform().position();
        const float startSpeed = ForwardSpeed();
        c.brakeInput = 1.0f;
        probe.recording = true;
        for (int i = 0; i < frames(10.0f) && ForwardSpeed() > 0.1f; ++i) {
            StepFrames(frame, 1);
        }
        probe.recording = false;
        BrakeRun run;
        glm::vec3 travel = c.transform().position() - from;
        travel.y = 0.0f;
        const float ratio = (100.0f / 3.6f) / startSpeed;
        run.distance = glm::length(travel) * ratio * ratio;
        run.steps = static_cast<int>(probe.brakes.size());
        for (size_t i = 0; i < probe.brakes.size(); ++i) {
            run.releases += probe.brakes[i] == 0.0f ? 1 : 0;
            if (i > 0 && (probe.brakes[i] == 0.0f) != (probe.brakes[i - 1] == 0.0f)) {
                ++run.switches;
            }
        }
        return run;
    }
};

// The wheels take their torques in the physics step: at 20 frames a second, with two or three
// physics steps a frame, the anti-lock still decides on every step, as at 60.
TEST_F(FrameRateTest, AntiLockDecidesOnEveryPhysicsStepAtAnyFrameRate) {
    const BrakeRun fast = BrakeFromOneHundred(1.0f / 60.0f);
    TearDown();
    SetUp();
    const BrakeRun slow = BrakeFromOneHundred(1.0f / 20.0f);
    ASSERT_GT(fast.switches, fast.steps / 2);  // the brakes do pulse
    EXPECT_NEAR(slow.distance, fast.distance, 0.01f * fast.distance);
    auto share = [](int count, int steps) {
        return static_cast<float>(count) / static_cast<float>(steps);
    };
    EXPECT_NEAR(share(slow.switches, slow.steps), share(fast.switches, fast.steps), 0.1f);
    EXPECT_NEAR(share(slow.releases, slow.steps), share(fast.releases, fast.steps), 0.05f);
}

}  // namespace
}  // namespace lurno::test
