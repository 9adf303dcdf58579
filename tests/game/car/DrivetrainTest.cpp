/*
 * Checks how motor and brake torque are shared among a car's wheels. The first tests call the
 * drivetrain's rules directly with catalogue values, where an empty result means the wheel gets no
 * torque from that rule. The later ones load a simulated car, let it settle, set pedal inputs and
 * step the world before reading the torques off the wheel colliders. That order matters, because
 * the colliders show what the latest steps wrote, not the inputs just set.
 */
#include "game/car/Drivetrain.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// Dereferences the handle unchecked, so the car must be loaded and the wheel present.
WheelCollider& Engine(const Handle<CarWheel>& wheel) {
    return *wheel->wheelCollider();
}

TEST(DrivetrainRulesTest, ExtraRearWheelsDriveOnlyWhenToldAndUnnamedWheelsNever) {
    Drivetrain drivetrain;
    drivetrain.settings.layout = CarCatalogue::Find("Land-Cruiser-200_withDoor")->drive;
    // An extra rear wheel takes the whole 1000, while a normal rear wheel of this layout takes
    // half of it.
    EXPECT_EQ(drivetrain.MotorTorque(1000.0f, Axle::ExtraRear), 1000.0f);
    EXPECT_EQ(drivetrain.MotorTorque(1000.0f, Axle::Rear), 500.0f);
    // An undriven wheel yields no value rather than 0, so the two cases stay distinguishable.
    EXPECT_EQ(drivetrain.MotorTorque(1000.0f, Axle::None), std::nullopt);
    drivetrain.settings.driveExtraRearWheels = false;
    EXPECT_EQ(drivetrain.MotorTorque(1000.0f, Axle::ExtraRear), std::nullopt);
}

TEST(DrivetrainRulesTest, TheHandbrakeTakesOverAboveOneTenth) {
    const float brake = CarCatalogue::Find("Sahin_withDoor")->brakeTorque;
    // The threshold itself still counts as released, so the pedal rules here: 0.6 of the torque in
    // front, and half of that, 0.3, on the rear axles.
    EXPECT_EQ(Drivetrain::BrakeTorque(brake, 0.6f, Drivetrain::kHandbrakeOn, Axle::Front),
              0.6f * brake);
    EXPECT_EQ(Drivetrain::BrakeTorque(brake, 0.6f, Drivetrain::kHandbrakeOn, Axle::ExtraRear),
              0.3f * brake);
    // Past the threshold the pedal's 0.6 no longer counts: the front gets no value, and the rear
    // gets 1.5 × 0.5 = 0.75 of the brake torque.
    EXPECT_EQ(Drivetrain::BrakeTorque(brake, 0.6f, 0.5f, Axle::Front), std::nullopt);
    EXPECT_FLOAT_EQ(*Drivetrain::BrakeTorque(brake, 0.6f, 0.5f, Axle::ExtraRear),
                    brake * 1.5f * 0.5f);
    EXPECT_EQ(Drivetrain::BrakeTorque(brake, 1.7f, 0.0f, Axle::Front), brake);  // a pedal is 0..1
}

struct DriveCase {
    const char* name;
    DriveLayout drive;
    // Percentage of the torque that goes to the rear in the BIASED layout: 70 gives each rear
    // wheel 0.7 and each front wheel 0.3.
    float biased;
    // Share of engineTorque each wheel gets: FL, FR, RL, RR, extra.
    float share[5];
};

class DrivetrainTest : public VehicleTest, public ::testing::WithParamInterface<DriveCase> {};

// With flat torque curves the clutch, throttle and curve factors are the same for every wheel,
// so the split of the motor torque shows the drivetrain alone.
TEST_P(DrivetrainTest, MotorTorqueIsSplitByTheDriveLayout) {
    const DriveCase c = GetParam();
    LoadCar(CarRig{.drive = c.drive, .extraRearWheels = 2, .configure = [c](CarController& car) {
                       car.biasedWheelTorque = c.biased;
                       // Traction control would cut the torque of a spinning wheel and so distort
                       // the split.
                       car.TCS = false;
                       // Flat curves: every wheel gets the same curve factor at any wheel speed.
                       car.autoGenerateGearCurves = false;
                       car.engineTorqueCurve.assign(6, AnimationCurve({{0.0f, 1.0f}}));
                   }});
    Settle();
    CarController& car = this->car();
    car.gasInput = 1.0f;
    StepSeconds(0.5f);
    // The order must match the columns of share.
    const Handle<CarWheel> wheels[5] = {car.FrontLeftWheelCollider, car.FrontRightWheelCollider,
                                        car.RearLeftWheelCollider, car.RearRightWheelCollider,
                                        car.ExtraRearWheelsCollider[0]};
    float reference = 0.0f;
    int referenceIndex = -1;
    for (int i = 0; i < 5; ++i) {
        // The first driven wheel gives the undivided torque: under AWD, 400 on the front left with
        // share 0.5 makes the reference 800, so the extra wheel must show 800.
        if (c.share[i] > 0.0f && referenceIndex < 0) {
            referenceIndex = i;
            reference = Engine(wheels[i]).motorTorque / c.share[i];
        }
    }
    // With a zero reference every comparison below would pass without proving anything.
    ASSERT_GT(reference, 0.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Engine(wheels[i]).motorTorque, reference * c.share[i],
                    1e-3f * std::abs(reference))
            << "wheel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DrivetrainTest,
    ::testing::Values(DriveCase{"FWD", DriveLayout::FWD, 100.0f, {1, 1, 0, 0, 1}},
                      DriveCase{"RWD", DriveLayout::RWD, 100.0f, {0, 0, 1, 1, 1}},
                      DriveCase{"AWD", DriveLayout::AWD, 100.0f, {0.5f, 0.5f, 0.5f, 0.5f, 1}},
                      DriveCase{
                          "Biased70", DriveLayout::BIASED, 70.0f, {0.3f, 0.3f, 0.7f, 0.7f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, AboveTopSpeedOrWithTheEngineOffNoWheelIsDriven) {
    LoadCar(CarRig{.drive = DriveLayout::AWD});
    Settle();
    CarController& c = car();
    c.gasInput = 1.0f;
    StepSeconds(0.6f);
    auto total = [&] {
        float sum = 0.0f;
        for (const auto& wheel : c.allWheels()) {
            // Absolute values keep opposite torques from cancelling out to a false zero.
            sum += std::abs(wheel->wheelCollider()->motorTorque);
        }
        return sum;
    };
    ASSERT_GT(total(), 0.0f);
    c.KillOrStartEngine();
    Step();
    EXPECT_FLOAT_EQ(total(), 0.0f);
    // The same call toggles the engine, so this one starts it again.
    c.KillOrStartEngine();
    StepSeconds(0.3f);
    ASSERT_GT(total(), 0.0f);
    ASSERT_GT(c.speed, 2.0f);
    // Lowering the limit to half the current speed puts the car above its top speed at once, with
    // no long run-up.
    c.maxSpeed = c.speed / 2.0f;
    Step(2);
    EXPECT_FLOAT_EQ(total(), 0.0f);
}

TEST_F(VehicleTest, BrakesSplitFrontAndRearAndTheHandbrakeWorksTheRearOnly) {
    LoadCar();
    Settle();
    CarController& c = car();
    c.brakeInput = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(Engine(c.FrontLeftWheelCollider).brakeTorque, c.brakeTorque * 0.5f);
    EXPECT_FLOAT_EQ(Engine(c.RearRightWheelCollider).brakeTorque, c.brakeTorque * 0.25f);

    // With the pedal released, the rear torque read below can come from the handbrake alone.
    c.brakeInput = 0.0f;
    c.handbrakeInput = 0.8f;
    Step();
    EXPECT_FLOAT_EQ(Engine(c.RearLeftWheelCollider).brakeTorque, c.brakeTorque * 1.5f * 0.8f);
    // The front wheels keep the value of the last frame without the handbrake.
    EXPECT_FLOAT_EQ(Engine(c.FrontLeftWheelCollider).brakeTorque, c.brakeTorque * 0.5f);
}

}  // namespace
}  // namespace lurno::test
