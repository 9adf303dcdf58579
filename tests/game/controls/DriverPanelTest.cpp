/*
 * Drives the panel with simulated fingers, keys, tilt and gamepad input, and checks what reaches
 * the car, the settings and the panel's own widgets. Every test first calls LoadPanel; input is
 * then set and frames are stepped before the outcome is read. Buttons are pressed by object
 * through PointerRouter, while the wheel and the force ring get touches at canvas positions
 * through Input. Input stays as set until it is changed, so a press, a move and a release each
 * need a frame of their own to be seen in turn.
 */
#include <cmath>

#include "engine/ui/PointerRouter.h"
#include "game/controls/DriverPanelFixture.h"

namespace lurno::test {
namespace {

// A z rotation as -180..180 degrees.
float TurnOf(const GameObject& object) {
    // fmod leaves a value between -360 and 360 with its sign kept, so a single turn added or taken
    // away is enough: 353 becomes -7 and 270 becomes -90.
    float z = std::fmod(object.transform().localEulerAngles().z, 360.0f);
    if (z > 180.0f) {
        z -= 360.0f;
    } else if (z < -180.0f) {
        z += 360.0f;
    }
    return z;
}

// At 50 frames a second the rates come to 0.06 a frame while pressed and 0.1 a frame after
// release.
TEST_F(DriverPanelTest, PedalValueRisesAndFallsAtTheSettingsRates) {
    LoadPanel();
    PedalButton& gas = Button("Gas");
    ASSERT_TRUE(PointerRouter::Press(gas.gameObject()));
    struct Frame {
        int frames;
        float value;
    };
    // 3 per second up, 5 per second down, at 50 frames a second.
    const Frame rising[] = {{1, 0.06f}, {4, 0.3f}, {12, 1.0f}};
    // The frame counts add up: 1 frame gives 0.06, 4 more make 5 and 0.3, 12 more make 17, where
    // 1.02 is held at 1.
    for (const Frame& f : rising) {
        Step(f.frames);
        EXPECT_NEAR(gas.pressValue, f.value, 1e-4f) << f.frames;
    }
    EXPECT_FLOAT_EQ(gas.transform().localScale().y, 0.7f);
    PointerRouter::Release(&gas.gameObject());
    // Three frames take 0.3 off the full value. The ten after that would reach -0.3, so they also
    // check the stop at zero.
    Step(3);
    EXPECT_NEAR(gas.pressValue, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(gas.transform().localScale().y, 1.0f);
    Step(10);
    EXPECT_FLOAT_EQ(gas.pressValue, 0.0f);
    EXPECT_NEAR(car().gasInput, 0.0f, 1e-6f);
}

// The lever swings 18 degrees, from -7 at rest to 11 fully pulled. Twenty frames at 0.06 are more
// than the 17 a full press needs.
TEST_F(DriverPanelTest, HandbrakeTiltsItsLeverAndDisablingLetsGo) {
    LoadPanel();
    PedalButton& handbrake = Button("Handbrake");
    GameObject& lever = *handbrake.gameObject().GetChild(0);
    Step();
    EXPECT_NEAR(TurnOf(lever), -7.0f, 1e-3f);
    ASSERT_TRUE(PointerRouter::Press(handbrake.gameObject()));
    Step(20);
    EXPECT_NEAR(TurnOf(lever), 11.0f, 1e-3f);
    EXPECT_FLOAT_EQ(car().handbrakeInput, 1.0f);
    handbrake.SetEnabled(false);
    // No frame is stepped after disabling, so the press and its value must be dropped by the
    // disabling itself and not by a later update.
    EXPECT_FALSE(handbrake.pressing);
    EXPECT_FLOAT_EQ(handbrake.pressValue, 0.0f);
}

TEST_F(DriverPanelTest, BothArrowsCancelAndOneArrowSteers) {
    LoadPanel();
    // Pointers 0 and 1 act as two fingers, so both arrows can be held at once. After 30 frames
    // each stands at 1 and their difference steers nothing.
    ASSERT_TRUE(PointerRouter::Press(Named("Left"), 0));
    ASSERT_TRUE(PointerRouter::Press(Named("Right"), 1));
    Step(30);
    EXPECT_FLOAT_EQ(panel->leftValue, 1.0f);
    EXPECT_FLOAT_EQ(panel->tiltValue, 0.0f);
    EXPECT_FLOAT_EQ(panel->wheelValue, 0.0f);
    EXPECT_FLOAT_EQ(car().steerInput, 0.0f);
    // Only pointer 0 lifts. The left value falls to 0 within 10 frames while the right stays at 1,
    // which leaves full steering to the right.
    PointerRouter::Release(&Named("Left"), 0);
    Step(30);
    EXPECT_FLOAT_EQ(car().steerInput, 1.0f);
}

TEST_F(DriverPanelTest, TiltMovesTheBrakeUnderTheLeftArrowAndButtonsModeBringsItBack) {
    LoadPanel();
    Step();
    auto& brake = *Named("Brake").GetComponent<RectTransform>();
    const glm::vec2 home = brake.anchoredPosition;
    EXPECT_EQ(panel->brakeButtonHome, home);

    panel->ChangeController(1);
    Input::SetAcceleration({0.2f, 0.0f, -1.0f});
    Step(2);
    // The brake hangs from the lower right corner and the arrow from the lower left, so their
    // anchored positions cannot be compared; canvas rectangles can. The arrow's centre (100, 100)
    // puts the expected brake centre at (100, 40).
    const glm::vec2 under = Named("Left").GetComponent<RectTransform>()->CanvasRect().center() +
                            glm::vec2(0.0f, -60.0f);
    EXPECT_NEAR(brake.CanvasRect().center().x, under.x, 1e-3f);
    EXPECT_NEAR(brake.CanvasRect().center().y, under.y, 1e-3f);
    EXPECT_FALSE(Named("Left").activeSelf());
    EXPECT_FALSE(Named("Right").activeSelf());
    EXPECT_NEAR(car().steerInput, 0.2f * settings->gyroSensitivity, 1e-5f);

    panel->ChangeController(0);
    Step();
    // An exact comparison: the brake has to return to its stored home, without drift from the
    // move.
    EXPECT_EQ(brake.anchoredPosition, home);
    EXPECT_TRUE(Named("Left").activeSelf());
    EXPECT_TRUE(Named("Right").activeSelf());
    EXPECT_FALSE(Named("SteeringWheel").activeSelf());
    // The acceleration is still 0.2 here, so the zero comes from the change of mode and not from a
    // level device.
    EXPECT_FLOAT_EQ(panel->tiltValue, 0.0f);
}

TEST_F(DriverPanelTest, ChangeControllerSetsTheSteeringSwitches) {
    LoadPanel();
    struct Case {
        int mode;
        bool tilt, wheel;
    };
    // Each row starts from the switches the row before left; 7 changes nothing.
    const Case cases[] = {{1, true, false}, {2, false, true}, {7, false, true}, {0, false, false}};
    // Mode 7 follows mode 2 on purpose of order: the wheel switch is on by then, so an unknown
    // mode that cleared the switches would show. No frame is stepped, as the settings must change
    // within the call.
    for (const Case& c : cases) {
        panel->ChangeController(c.mode);
        EXPECT_EQ(settings->useAccelerometerForSteering, c.tilt) << c.mode;
        EXPECT_EQ(settings->useSteeringWheelForSteering, c.wheel) << c.mode;
    }
}

TEST_F(DriverPanelTest, ThePanelStandsDownOutsideTouchMode) {
    // Set before LoadPanel, so that the panel meets the keyboard scheme from its first update
    // instead of the Mobile one from SetUp.
    settings->controllerType = ControlScheme::Keyboard;
    LoadPanel();
    Step();
    EXPECT_FALSE(panel->enabled());
    for (const char* name : {"Gas", "Brake", "Left", "Right", "Handbrake", "SteeringWheel"}) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->activeSelf()) << name;
    }
}

TEST_F(DriverPanelTest, KeyboardAndGamepadAddToTheTouchValuesAndAreClamped) {
    LoadPanel();
    Input::SetAxis("Vertical", 0.5f);
    Input::SetAxis("Horizontal", -0.4f);
    ASSERT_TRUE(PointerRouter::Press(Named("Gas"), 0));
    ASSERT_TRUE(PointerRouter::Press(Named("Right"), 1));
    Step(30);
    // The gas sums to 1 + 0.5 and is held at 1, while steering gives 1 - 0.4 = 0.6. A positive
    // vertical axis adds nothing to the brake.
    EXPECT_FLOAT_EQ(car().gasInput, 1.0f);
    EXPECT_NEAR(car().steerInput, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(car().brakeInput, 0.0f);

    // The fingers lift with no object beneath them, and the pedals they held must still let go.
    PointerRouter::Release(nullptr, 0);
    PointerRouter::Release(nullptr, 1);
    Input::SetAxis("Vertical", -0.8f);
    Input::SetAxis("Horizontal", 0.0f);
    Input::SetGamepadConnected(true);
    Input::SetGamepadAxis(GamepadAxis::LeftTrigger, 0.5f);
    Input::SetKey(settings->handbrakeKB, true);
    Step(30);
    EXPECT_FLOAT_EQ(car().gasInput, 0.0f);
    // A negative vertical axis counts as brake: 0.8 from the axis and 0.5 from the trigger make
    // 1.3, held at 1.
    EXPECT_FLOAT_EQ(car().brakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car().handbrakeInput, 1.0f);

    // The camera reads its own key; the panel takes the gamepad's camera button.
    Input::SetKey(settings->changeCameraKB, true);
    Step();
    Input::SetKey(settings->changeCameraKB, false);
    Step();
    EXPECT_EQ(Camera().changes, 0);
    Input::SetGamepadButton(GamepadButton::Y, true);
    Step();
    Input::SetGamepadButton(GamepadButton::Y, false);
    Step();
    EXPECT_EQ(Camera().changes, 1);
}

TEST_F(DriverPanelTest, CarKeysWorkThroughThePanel) {
    LoadPanel();
    Settle();
    CarController& c = car();
    // One frame down and one frame up make a single press. Without the second frame, two taps of
    // the same key, as with the hazard lights below, would look like one long hold.
    auto tap = [this](const std::string& key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    };
    tap(settings->leftIndicatorKB);
    EXPECT_EQ(c.indicatorsOn, IndicatorMode::Left);
    tap(settings->hazardIndicatorKB);
    EXPECT_EQ(c.indicatorsOn, IndicatorMode::All);
    // The second hazard tap turns everything off; it does not bring back the left indicator that
    // was on before.
    tap(settings->hazardIndicatorKB);
    EXPECT_EQ(c.indicatorsOn, IndicatorMode::Off);
    tap(settings->lowBeamHeadlightsKB);
    EXPECT_TRUE(c.lowBeamHeadLightsOn);
    // The key toggles, so the engine has to be running for the next tap to stop it.
    ASSERT_TRUE(c.engineRunning);
    tap(settings->startEngineKB);
    EXPECT_FALSE(c.engineRunning);

    settings->useAutomaticGear = false;
    const int gear = c.currentGear;
    tap(settings->shiftGearUp);
    // The gear is read a second later, which leaves time for a shift that does not complete at
    // once.
    StepSeconds(1.0f);
    EXPECT_EQ(c.currentGear, gear + 1);
}

TEST_F(DriverPanelTest, WheelFollowsTheFingerAndSpringsBackTwentyDegreesAFrame) {
    LoadPanel();
    panel->ChangeController(2);
    Step(3);
    auto* wheel = Named("SteeringWheel").GetComponent<TouchSteeringWheel>();
    ASSERT_TRUE(Named("SteeringWheel").activeSelf());
    ASSERT_EQ(wheel->wheelCenter, glm::vec2(200.0f, 200.0f));

    // From the top of the wheel to its right side: a quarter turn clockwise.
    Input::TouchDown(1, {200.0f, 340.0f});
    // The grip needs a frame of its own, because the turn is measured from where the finger first
    // took hold.
    Step();
    ASSERT_TRUE(wheel->isSteeringWheelPressed());
    Input::TouchMove(1, {340.0f, 200.0f});
    Step();
    EXPECT_NEAR(wheel->steeringWheelAngle, 90.0f, 1e-3f);
    // 90 of at most 135 degrees is 0.6667, rounded to two decimals.
    EXPECT_FLOAT_EQ(wheel->input, 0.67f);
    // The image's parent is the wheel's holder, whose first child is the image object itself. A
    // clockwise turn is a negative z rotation.
    EXPECT_NEAR(TurnOf(*wheel->wheelImage->gameObject().parent()->GetChild(0)), -90.0f, 1e-2f);
    Step();
    EXPECT_FLOAT_EQ(car().steerInput, 0.67f);

    // On round to the bottom: past the limit, held at it.
    Input::TouchMove(1, {205.0f, 60.0f});
    Step();
    // From the centre the finger is at (5, -140), about 178 degrees clockwise of the top. The 5
    // units to the right keep the turn short of a half circle, where its direction would be
    // ambiguous.
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 135.0f);
    EXPECT_FLOAT_EQ(wheel->input, 1.0f);

    Input::TouchUp(1, {205.0f, 60.0f});
    // Each frame takes off 20 degrees. The step from 15 stops at 0 instead of running on to -5,
    // and the last frame checks that the wheel stays there.
    const float expected[] = {115.0f, 95.0f, 75.0f, 55.0f, 35.0f, 15.0f, 0.0f, 0.0f};
    for (float angle : expected) {
        Step();
        EXPECT_NEAR(wheel->steeringWheelAngle, angle, 1e-3f);
    }
    EXPECT_FALSE(wheel->isSteeringWheelPressed());
}

TEST_F(DriverPanelTest, WheelInputRoundsToTwoDecimalsHalvesToEven) {
    LoadPanel();
    auto* wheel = Named("SteeringWheel").GetComponent<TouchSteeringWheel>();
    struct Case {
        float input, shown;
    };
    // In hundredths, 12.5 goes to the even 12 and -33.5 to the even -34. Only the first row tells
    // this rule from rounding halves away from zero, which would give 0.13.
    const Case cases[] = {{0.125f, 0.12f}, {-0.335f, -0.34f}, {0.999f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        wheel->input = c.input;
        EXPECT_FLOAT_EQ(wheel->steeringWheelInput(), c.shown) << c.input;
    }
}

// The force ring sits at (640, 360); the finger goes down there and lets go at `to`.
struct ForceDrag {
    glm::vec2 to;
    const char* direction;  // empty: the drag does not fire
};

// Each row of the table runs as a test with its own fixture, so it starts with a full charge and
// an empty list of fired directions.
class ForceDragTest : public DriverPanelTest, public ::testing::WithParamInterface<ForceDrag> {};

TEST_P(ForceDragTest, FiresTowardsTheSliceOnlyPastFiftyUnits) {
    LoadPanel();
    Step();
    ASSERT_TRUE(panel->forceReady);
    Input::TouchDown(1, {640.0f, 360.0f});
    Step();
    // The drag must already be accepted before the finger moves; otherwise the rows that expect no
    // firing would pass without testing the distance.
    ASSERT_TRUE(panel->canDrag);
    EXPECT_TRUE(Named("Slices").activeSelf());
    Input::TouchMove(1, GetParam().to);
    Step();
    Input::TouchUp(1, GetParam().to);
    Step();
    EXPECT_FALSE(panel->canDrag);
    EXPECT_FALSE(Named("Slices").activeSelf());
    EXPECT_FLOAT_EQ(panel->forceDragBtn->anchoredPosition.y, 0.0f);
    const std::string direction = GetParam().direction;
    if (direction.empty()) {
        // A drag that is too short costs nothing: the charge stays at 100 and the next drag can
        // start at once. One that fires empties it.
        EXPECT_TRUE(Force().fired.empty());
        EXPECT_FLOAT_EQ(car().forceFilling, 100.0f);
        EXPECT_TRUE(panel->forceReady);
    } else {
        ASSERT_EQ(Force().fired.size(), 1u);
        EXPECT_EQ(Force().fired[0], direction);
        EXPECT_FLOAT_EQ(car().forceFilling, 0.0f);
        EXPECT_FALSE(panel->forceReady);
    }
}

// The first three rows go 120 units straight along an axis. (555, 275) is 85 left and 85 down,
// about 120 units on the exact diagonal; (560, 420) is 80 left and 60 up, 100 units and off the
// diagonal, yet nearest to NorthWest. The last two, 45 and 40 units, fall short of 50.
INSTANTIATE_TEST_SUITE_P(Drags, ForceDragTest,
                         ::testing::Values(ForceDrag{{640.0f, 480.0f}, "North"},
                                           ForceDrag{{760.0f, 360.0f}, "East"},
                                           ForceDrag{{640.0f, 240.0f}, "South"},
                                           ForceDrag{{555.0f, 275.0f}, "SouthWest"},
                                           ForceDrag{{560.0f, 420.0f}, "NorthWest"},
                                           ForceDrag{{640.0f, 405.0f}, ""},
                                           ForceDrag{{680.0f, 360.0f}, ""}));

TEST_F(DriverPanelTest, ForceDragWithAChargeShortOfFullDoesNothing) {
    LoadPanel();
    // Lowered before the step, so the panel has seen the partial charge when the finger goes down.
    // The drag of 140 units would be long enough to fire.
    car().forceFilling = 60.0f;
    Step();
    EXPECT_FALSE(panel->forceReady);
    Input::TouchDown(1, {640.0f, 360.0f});
    Step();
    EXPECT_FALSE(panel->canDrag);
    Input::TouchMove(1, {640.0f, 500.0f});
    Step();
    Input::TouchUp(1, {640.0f, 500.0f});
    Step();
    EXPECT_TRUE(Force().fired.empty());
    // Only an upper bound, which leaves room for the charge to grow while the frames run.
    EXPECT_LT(car().forceFilling, 100.0f);
}

TEST_F(DriverPanelTest, AFullDragOnACarWithoutAStuntForceKeepsTheCharge) {
    LoadPanel(false);
    Step();
    ASSERT_TRUE(panel->forceReady);
    Input::TouchDown(1, {640.0f, 360.0f});
    Step();
    // The same 120 units upwards that fire North in the table, so only the absent stunt force can
    // hold the shot back.
    Input::TouchMove(1, {640.0f, 480.0f});
    Step();
    Input::TouchUp(1, {640.0f, 480.0f});
    Step();
    EXPECT_FALSE(panel->canDrag);
    EXPECT_FLOAT_EQ(car().forceFilling, 100.0f);
    EXPECT_TRUE(panel->forceReady);
}

TEST_F(DriverPanelTest, SlicesLightByTheDragAngleWithHalfSectorsRoundingUp) {
    LoadPanel();
    Step();
    Input::TouchDown(1, {640.0f, 360.0f});
    Step();
    // 22.5 degrees clockwise of straight down belongs to the next slice.
    const float a = 22.6f * 3.14159265f / 180.0f;
    // The offset is 100 units long, turned by `a` from straight down towards the right. 22.6 / 45
    // is 0.502 and rounds to slice 1; at 22.4 degrees it would be 0.498 and stay with slice 0.
    Input::TouchMove(1, glm::vec2(640.0f, 360.0f) + 100.0f * glm::vec2(std::sin(a), -std::cos(a)));
    Step();
    EXPECT_EQ(panel->chosenForceDirection, "SouthEast");
    EXPECT_EQ(panel->sliceImages[1]->color, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(panel->sliceImages[0]->color.a, 134.0f / 255.0f);
    EXPECT_NEAR(panel->forceLine->sizeDelta.y, 100.0f, 1e-2f);
    Input::TouchMove(1, {640.0f, 700.0f});
    Step();
    // The finger is 340 units away. The drawn line stops at 200, while the measured drag length
    // keeps the full distance.
    EXPECT_NEAR(panel->forceLine->sizeDelta.y, 200.0f, 1e-3f);
    EXPECT_NEAR(panel->forceDragLength, 340.0f, 1e-2f);
}

}  // namespace
}  // namespace lurno::test
