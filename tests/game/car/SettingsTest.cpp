/*
 * Checks where cars get their VehicleSettings: from a registered resource, loaded once and shared,
 * or from built-in defaults when none is registered. The last test checks that creating a car
 * applies the record's fixed time step only when the override is on.
 */
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

TEST_F(VehicleTest, CarsCreatedTogetherShareOneRecordLoadedOnce) {
    // Emptied first, so that the loader registered below is the one that supplies the record.
    Resources::Clear();
    int loads = 0;
    Resources::Register<VehicleSettings>(VehicleSettings::kResourcePath, [&loads] {
        ++loads;
        auto record = std::make_shared<VehicleSettings>();
        record->controllerType = ControlScheme::Custom;
        // Differs from the built-in 6, so finding 9 on a body shows which record was used.
        record->maxAngularVelocity = 9.0f;
        return record;
    });
    LoadScene({CarRig{}, CarRig{.position = {10.0f, 0.0f, 0.0f}}});
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(&car(0).settings(), &car(1).settings());
    EXPECT_EQ(&car(0).settings(), VehicleSettings::Shared().get());
    // The content's record, not the built-in one, reached the cars.
    EXPECT_FLOAT_EQ(body(0).maxAngularVelocity, 9.0f);
}

TEST_F(VehicleTest, WithoutAResourceTheBuiltInDefaultsApply) {
    Resources::Clear();
    const auto record = VehicleSettings::Shared();
    // Asking twice must give the same object, so the fallback is kept between calls and not built
    // anew.
    EXPECT_EQ(record, VehicleSettings::Shared());
    EXPECT_TRUE(record->overrideFixedTimeStep);
    EXPECT_FLOAT_EQ(record->fixedTimeStep, 0.02f);
    EXPECT_FLOAT_EQ(record->maxAngularVelocity, 6.0f);
    EXPECT_EQ(record->behaviorType, BehaviourPreset::Simulator);
    EXPECT_EQ(record->controllerType, ControlScheme::Keyboard);
    EXPECT_EQ(record->handbrakeKB, "Space");
    EXPECT_EQ(record->shiftGearUp, "Left Shift");
    EXPECT_TRUE(record->useAutomaticGear && record->runEngineAtAwake && record->autoReverse &&
                record->autoReset && record->useSharedAudioSources);
    EXPECT_FLOAT_EQ(record->maxGearShiftingSoundVolume, 0.25f);
}

struct StepCase {
    bool overrideStep;
    float recordStep;
    float expectedStep;
};

class FixedStepTest : public VehicleTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, CarCreationSetsThePhysicsStepOnlyWhenAsked) {
    const StepCase c = GetParam();
    // A starting step that matches no record value in the table, so a step left alone can be told
    // from one that was set.
    Time::SetFixedDeltaTime(0.05f);
    settings->overrideFixedTimeStep = c.overrideStep;
    settings->fixedTimeStep = c.recordStep;
    LoadCar();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.expectedStep);
}

// In the last row the override is off: the record's 0.01 is ignored and the 0.05 set beforehand
// remains.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(StepCase{true, 0.02f, 0.02f},
                                           StepCase{true, 0.01f, 0.01f},
                                           StepCase{false, 0.01f, 0.05f}));

}  // namespace
}  // namespace lurno::test
