/*
 * Checks what wheels take from their surroundings and what they report back: the behaviour preset,
 * the ground material, their wheel model, their place on the car and the brake aids. Presets and
 * rig changes act while the car wakes, so the tests set them before LoadCar or through the rig's
 * configure callback, then read the results from CarWheel, the physics collider beneath it and the
 * car. Inputs are written straight to the car, which works because the fixture selects the custom
 * control scheme.
 */
#include "game/car/VehicleFixture.h"

#include <glm/geometric.hpp>

#include "engine/render/Renderer.h"

namespace lurno::test {
namespace {

// Follows two pointers without a check, so the handle must refer to a living wheel that has its
// collider.
WheelCollider& Engine(const Handle<CarWheel>& wheel) {
    return *wheel->wheelCollider();
}

TEST_F(VehicleTest, DriftPresetTurnsAFrontDriveCarIntoRearDriveAndSaysSo) {
    // The preset has to be in the shared settings before the car is loaded, because the wheels
    // read it as they wake.
    settings->behaviorType = BehaviourPreset::Drift;
    LoadCar(CarRig{.drive = DriveLayout::FWD});
    EXPECT_EQ(car().driveLayout, DriveLayout::RWD);
    int lines = 0;
    for (const std::string& line : Log::History()) {
        lines += line.find(
                     "Current behavior mode is ''Drift'', but your vehicle named Car0 was "
                     "FWD.") != std::string::npos;
    }
    // The first wheel to wake changes the layout; the others then find a rear-drive car.
    EXPECT_EQ(lines, 1);
}

// One row of the preset table: the curves the wheel must end up with, and a lower bound, not an
// exact value, for the height at which the wheel forces apply.
struct PresetCase {
    BehaviourPreset preset;
    WheelFrictionCurve forward;
    WheelFrictionCurve sideways;
    float appPointLow;
};

class PresetTest : public VehicleTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, PresetsSetTheWheelCurvesAndKeepTheirStiffness) {
    const PresetCase c = GetParam();
    settings->behaviorType = c.preset;
    LoadCar();
    const CarWheel& wheel = *car().RearLeftWheelCollider;
    // Compares the four numbers that shape a curve and leaves stiffness out, as that has its own
    // check below.
    auto same = [](const WheelFrictionCurve& a, const WheelFrictionCurve& b) {
        return a.extremumSlip == b.extremumSlip && a.extremumValue == b.extremumValue &&
               a.asymptoteSlip == b.asymptoteSlip && a.asymptoteValue == b.asymptoteValue;
    };
    EXPECT_TRUE(same(wheel.forwardFrictionCurve, c.forward));
    EXPECT_TRUE(same(wheel.sidewaysFrictionCurve, c.sideways));
    EXPECT_FLOAT_EQ(wheel.defaultForwardStiffness, 1.0f);
    // The rig builds its wheels with 0.1, so the rows that ask for 0.1 also hold if the preset
    // leaves the distance alone, while a row such as Fun with 0.75 needs the preset to raise it.
    EXPECT_GE(car().RearLeftWheelCollider->wheelCollider()->forceAppPointDistance, c.appPointLow);
}

// GoogleTest numbers these cases from 0 in the order listed, so a row inserted in the middle
// renames the tests after it.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetTest,
    ::testing::Values(
        PresetCase{
            BehaviourPreset::Simulator, {0.2f, 1, 0.8f, 0.75f}, {0.25f, 1, 0.5f, 0.75f}, 0.1f},
        PresetCase{BehaviourPreset::Racing, {0.2f, 1, 0.8f, 0.75f}, {0.3f, 1, 0.25f, 0.75f}, 0.25f},
        PresetCase{BehaviourPreset::SemiArcade, {0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.35f},
        PresetCase{BehaviourPreset::Drift, {0.25f, 1, 0.8f, 0.5f}, {0.4f, 1, 0.5f, 0.75f}, 0.1f},
        PresetCase{BehaviourPreset::Fun, {0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.75f}));

TEST_F(VehicleTest, CarSidePresetsRaiseAntiRollAndSwitchAids) {
    settings->behaviorType = BehaviourPreset::Fun;
    // The callback runs before the car wakes and plants values the preset must replace: the
    // shifting delay goes from 0.5 to 0.1 and the steer angle from 10 to 30. Without it the checks
    // could pass on values the car already had.
    LoadCar(CarRig{.configure = [](CarController& c) {
        c.gearShiftingDelay = 0.5f;
        c.highSpeedSteerAngle = 10.0f;
    }});
    const CarController& c = car();
    EXPECT_FALSE(c.ABS || c.TCS || c.ESP);
    EXPECT_TRUE(c.steeringHelper && c.tractionHelper);
    EXPECT_FLOAT_EQ(c.antiRollFrontHorizontal, 20000.0f);
    EXPECT_FLOAT_EQ(c.gearShiftingDelay, 0.1f);
    EXPECT_FLOAT_EQ(c.highSpeedSteerAngle, 30.0f);
    EXPECT_FLOAT_EQ(c.steerHelperAngularVelStrength, 1.0f);
}

TEST_F(VehicleTest, GroundsOutsideTheTableUseThePresetStiffnessAndEntryZero) {
    auto grass = std::make_shared<PhysicMaterial>();
    grass->name = "Grass";
    auto sand = std::make_shared<PhysicMaterial>();  // on the ground of no entry
    Resources::Register<GroundMaterials>(GroundMaterials::kResourcePath, [grass] {
        auto table = std::make_shared<GroundMaterials>();
        // Entry 0 comes with a new table. Its damping of 2 differs from the 7 of grass, so the
        // check on sand can tell which entry was used.
        table->frictions[0].damp = 2.0f;
        GroundMaterialFrictions onGrass;
        onGrass.groundMaterial = grass;
        onGrass.forwardStiffness = 0.5f;
        onGrass.sidewaysStiffness = 0.4f;
        onGrass.damp = 7.0f;
        table->frictions.push_back(onGrass);
        return table;
    });
    // LoadScene gives the ground box whatever this member holds when the scene is built, so the
    // swap must come before the load.
    asphalt = grass;
    LoadCar();
    Settle();
    const WheelCollider& onGrass = Engine(car().FrontLeftWheelCollider);
    EXPECT_FLOAT_EQ(onGrass.forwardFriction.stiffness, 0.5f);
    EXPECT_FLOAT_EQ(onGrass.sidewaysFriction.stiffness, 0.4f);
    EXPECT_FLOAT_EQ(onGrass.wheelDampingRate, 7.0f);

    // The grass values are checked before this point because the same wheel is read again after
    // the swap. The 0.2 s that follow are ten physics steps for it to notice the sand, which no
    // entry names: stiffness returns to 1 and damping comes from entry 0.
    SceneManager::ActiveScene()->Find("Ground")->GetComponent<BoxCollider>()->sharedMaterial = sand;
    SceneManager::ActiveScene()->Find("Ground")->GetComponent<BoxCollider>()->Refresh();
    StepSeconds(0.2f);
    const WheelCollider& elsewhere = Engine(car().FrontLeftWheelCollider);
    EXPECT_FLOAT_EQ(elsewhere.forwardFriction.stiffness, 1.0f);
    EXPECT_FLOAT_EQ(elsewhere.sidewaysFriction.stiffness, 1.0f);
    EXPECT_FLOAT_EQ(elsewhere.wheelDampingRate, 2.0f);
}

TEST_F(VehicleTest, AWheelWithoutItsModelSaysSoAndStopsWorking) {
    // The handle is emptied before the car wakes, so the wheel never has a model to work with. The
    // message is built from the names the rig gives, FL for the wheel object and Car0 for the
    // first car.
    LoadCar(CarRig{.configure = [](CarController& c) { c.FrontLeftWheelTransform.Reset(); }});
    car().gasInput = 1.0f;  // a moving car places its wheel models
    StepSeconds(0.5f);
    EXPECT_TRUE(
        Log::Contains("FL wheel of the Car0 is missing wheel model. This wheel is disabled"));
    EXPECT_FALSE(car().FrontLeftWheelCollider->enabled());
    EXPECT_TRUE(car().FrontRightWheelCollider->enabled());
}

// Wheel models are for the eye: placed on the suspension when a frame is built, once per
// frame, and left alone while nothing draws.
TEST_F(VehicleTest, WheelModelsArePlacedWhenAFrameIsBuiltAndOnlyThen) {
    LoadCar(CarRig{});
    car().gasInput = 1.0f;
    GameObject& model = *car().FrontLeftWheelTransform;
    // The local position shows whether something placed the model, while the world position
    // changes anyway as the car carries it along.
    const glm::vec3 before = model.transform().localPosition();
    const glm::vec3 start = model.transform().position();
    StepSeconds(1.0f);
    EXPECT_EQ(model.transform().localPosition(), before) << "nothing drew: it rides along";
    NullRenderer renderer;
    renderer.RenderFrame(320, 240);
    glm::vec3 position;
    glm::quat rotation;
    Engine(car().FrontLeftWheelCollider).GetWorldPose(position, rotation);
    EXPECT_LT(glm::distance(model.transform().position(), position), 1e-4f);
    EXPECT_GT(glm::distance(position, start), 1.0f) << "the car drove off";
}

TEST_F(VehicleTest, EachWheelKnowsItsPlaceOnTheCar) {
    // The rig puts extra wheels alternately left and right, at x -0.8 for the first and 0.8 for
    // the second, which gives the sides expected below.
    LoadCar(CarRig{.extraRearWheels = 2});
    Step();  // the wheels start
    const CarController& c = car();
    struct Expected {
        const Handle<CarWheel>& wheel;
        Axle axle;
        Side side;
    };
    for (const Expected& e :
         {Expected{c.FrontLeftWheelCollider, Axle::Front, Side::Left},
          Expected{c.FrontRightWheelCollider, Axle::Front, Side::Right},
          Expected{c.RearLeftWheelCollider, Axle::Rear, Side::Left},
          Expected{c.RearRightWheelCollider, Axle::Rear, Side::Right},
          Expected{c.ExtraRearWheelsCollider[0], Axle::ExtraRear, Side::Left},
          Expected{c.ExtraRearWheelsCollider[1], Axle::ExtraRear, Side::Right}}) {
        // Both extra wheels are named Extra, so for those two the trace does not tell which side
        // failed.
        SCOPED_TRACE(e.wheel->gameObject().name());
        EXPECT_EQ(e.wheel->place().axle, e.axle);
        EXPECT_EQ(e.wheel->place().side, e.side);
    }
}

// Each physics step every wheel reports what its aids did to the torques it left, and the car
// reports anti-lock while any wheel's acted.
TEST_F(VehicleTest, WheelsReportWhatTheirAidsDidToTheirTorques) {
    // Without stability braking only the pedal and the anti-lock set the brakes.
    LoadCar(CarRig{.configure = [](CarController& c) { c.ESP = false; }});
    Settle();
    CarController& c = car();
    body().SetVelocity(c.transform().forward() * 25.0f);
    // Brings the car's speed up to date with the new velocity. Without this step the loop below
    // would still see the speed of a car at rest and end before its first pass.
    Step();
    c.brakeInput = 1.0f;
    int antiLockSteps = 0;
    for (int i = 0; i < 100 && c.speed > 5.0f; ++i) {
        Step();
        bool anyAntiLock = false;
        for (const auto& wheel : c.allWheels()) {
            const WheelAids& aids = wheel->aids();
            const WheelCollider& collider = Engine(wheel);
            WheelHit hit;
            // Slip can only be compared while the wheel touches the ground, so a wheel in the air
            // ends the test.
            ASSERT_TRUE(wheel->GetGroundHit(hit));
            EXPECT_FLOAT_EQ(aids.forwardSlip, hit.forwardSlip);
            EXPECT_FLOAT_EQ(aids.sidewaysSlip, hit.sidewaysSlip);
            // A pressed pedal brakes every wheel unless the anti-lock let it go.
            EXPECT_EQ(aids.absActed, collider.brakeTorque == 0.0f);
            anyAntiLock = anyAntiLock || aids.absActed;
        }
        EXPECT_EQ(c.ABSAct, anyAntiLock);
        antiLockSteps += anyAntiLock ? 1 : 0;
    }
    // Guards against an empty pass: if the anti-lock never acted, or the loop never ran, the
    // comparisons above would have proved nothing about it.
    EXPECT_GT(antiLockSteps, 0);
}

}  // namespace
}  // namespace lurno::test
