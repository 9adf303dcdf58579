/*
 * Checks the path from keys and axes through the keyboard scheme to the car's inputs, lights and
 * engine, and then the smoothing of the steering. The keyboard tests write to Input, step the
 * runtime so that the car reads it, and look at the car's fields. The steering test uses the plain
 * fixture instead, whose custom scheme leaves the inputs it writes alone.
 */
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

class KeyboardTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The base SetUp has just chosen the custom scheme, so this must follow it, and it must
        // precede LoadCar so the car wakes under the keyboard scheme.
        settings->controllerType = ControlScheme::Keyboard;
        LoadCar();
        Settle();
    }
    // The step after the release lets the car see the key up, so that a second tap of the same key
    // counts as a new press.
    void Tap(const std::string& key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    }
};

TEST_F(KeyboardTest, AxesAndHeldKeysWriteTheInputs) {
    CarController& c = car();
    Input::SetAxis("Vertical", -0.6f);
    Input::SetAxis("Horizontal", 0.3f);
    Input::SetKey(settings->handbrakeKB, true);
    Input::SetKey(settings->boostKB, true);
    Input::SetKey(settings->NGear, true);
    Input::SetKey(settings->highBeamHeadlightsKB, true);
    Step();
    EXPECT_FLOAT_EQ(c.gasInput, -0.6f);  // readers clamp; the brake takes the other half
    EXPECT_FLOAT_EQ(c.brakeInput, 0.6f);
    EXPECT_FLOAT_EQ(c.steerInput, 0.3f);
    EXPECT_FLOAT_EQ(c.handbrakeInput, 1.0f);
    EXPECT_FLOAT_EQ(c.boostInput, 2.5f);
    EXPECT_TRUE(c.NGear);
    EXPECT_TRUE(c.highBeamHeadLightsOn);

    Input::Reset();
    Step();
    EXPECT_FLOAT_EQ(c.handbrakeInput, 0.0f);
    EXPECT_FLOAT_EQ(c.boostInput, 1.0f);
    EXPECT_FALSE(c.NGear);
    EXPECT_FALSE(c.highBeamHeadLightsOn);

    c.permanentGas = true;
    Step();
    EXPECT_FLOAT_EQ(c.gasInput, 1.0f);
}

TEST_F(KeyboardTest, IndicatorAndLightKeysToggle) {
    CarController& c = car();
    struct Press {
        std::string key;
        IndicatorMode after;
    };
    // Each row starts from the mode the row before left, so the order matters. From hazard lights,
    // the right key selects Right and does not switch off.
    const Press presses[] = {
        {settings->rightIndicatorKB, IndicatorMode::Right},
        {settings->leftIndicatorKB, IndicatorMode::Left},
        {settings->leftIndicatorKB, IndicatorMode::Off},
        {settings->hazardIndicatorKB, IndicatorMode::All},
        {settings->rightIndicatorKB, IndicatorMode::Right},
        {settings->rightIndicatorKB, IndicatorMode::Off},
    };
    for (const Press& press : presses) {
        Tap(press.key);
        EXPECT_EQ(c.indicatorsOn, press.after) << press.key;
    }
    Tap(settings->lowBeamHeadlightsKB);
    EXPECT_TRUE(c.lowBeamHeadLightsOn);
    Tap(settings->lowBeamHeadlightsKB);
    EXPECT_FALSE(c.lowBeamHeadLightsOn);
}

TEST_F(KeyboardTest, TheStartKeyStopsARunningEngineAndStartsItAgain) {
    CarController& c = car();
    ASSERT_TRUE(c.engineRunning);
    Tap(settings->startEngineKB);
    EXPECT_FALSE(c.engineRunning);
    Tap(settings->startEngineKB);
    // Stopping is checked right after the tap, but starting is given another 15 steps.
    StepSeconds(0.3f);
    EXPECT_TRUE(c.engineRunning);
}

TEST_F(KeyboardTest, APlayerCarOutOfControlHoldsItselfWithFullBrakes) {
    CarController& c = car();
    // Full throttle stays held, so a gas input of 0 shows that the axis is ignored.
    Input::SetAxis("Vertical", 1.0f);
    c.canControl = false;
    Step();
    EXPECT_FLOAT_EQ(c.gasInput, 0.0f);
    EXPECT_FLOAT_EQ(c.brakeInput, 1.0f);
    EXPECT_FLOAT_EQ(c.handbrakeInput, 1.0f);
    EXPECT_EQ(c.direction, 1);
    EXPECT_FLOAT_EQ(c.smoothedSteerInput(), 0.0f);
}

TEST_F(VehicleTest, SensitiveSteeringFollowsTheInputAtThreeOverSpeedPerFrame) {
    LoadCar(CarRig{.configure = [](CarController& c) { c.steerAngleSensitivityAdjuster = true; }});
    Settle();
    CarController& c = car();
    c.speed = 60.0f;  // as the last physics step left it; frames read it
    c.steerInput = 1.0f;
    // A physics step takes 20 ms, so frames of 1 ms leave the speed at 60, and each adds 3 / 60 =
    // 0.05.
    runtime->Step(0.001f);  // a frame with no physics step in it
    EXPECT_NEAR(c.smoothedSteerInput(), 3.0f / 60.0f, 1e-4f);
    runtime->Step(0.001f);
    EXPECT_NEAR(c.smoothedSteerInput(), 6.0f / 60.0f, 1e-4f);
    c.steerInput = 0.0f;  // letting go is immediate
    runtime->Step(0.001f);
    EXPECT_FLOAT_EQ(c.smoothedSteerInput(), 0.0f);
}

}  // namespace
}  // namespace lurno::test
