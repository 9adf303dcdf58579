/*
 * Checks the driver's dashboard on a car that really drives: the nitrous button and its bonus
 * window, the gauges and their texts, the dashboard buttons, the gear lever and the settings
 * display. A test loads the panel, often drives off through DriveTo, then presses something and
 * compares the panel, the car and the camera. Effects on the panel show at once, while those on
 * the car's inputs need a step. Where a value must hold still, the test freezes time or disables
 * the dashboard.
 */
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scrollbar.h"
#include "game/controls/DashboardButton.h"
#include "game/controls/DriverPanelFixture.h"
#include "game/controls/SettingChoiceDisplay.h"

namespace lurno::test {
namespace {

using ButtonType = DashboardButton::ButtonType;

class DashboardTest : public DriverPanelTest {
protected:
    void TearDown() override {
        // The time scale is global and some tests slow or stop it, so it is restored before the
        // base fixture tears down and the next test begins.
        Time::SetTimeScale(1.0f);
        DriverPanelTest::TearDown();
    }

    // Drives off with the gas pedal held until the car is past `kmh`.
    void DriveTo(float kmh) {
        // The pedal is still held when this returns, so a test that needs it up must release it.
        // StepUntil gives -1 if the speed is not reached in 15 s, but a failed assertion in a
        // helper leaves the helper, not the test that called it.
        Settle();
        ASSERT_TRUE(PointerRouter::Press(Named("Gas")));
        ASSERT_GT(StepUntil([&] { return car().speed > kmh; }, 15.0f), 0.0f);
    }

    // A dashboard button as a scene builds it: set up before it comes alive.
    DashboardButton& AddButton(ButtonType type,
                               const std::function<void(GameObject&)>& parts = nullptr) {
        // The object stays inactive until its type and extra parts are in place, so the button
        // finds them when it wakes. Activating it first would wake it with the default type and
        // without, for example, its gear lever.
        GameObject& object = Named("Canvas").CreateChild("DashButton");
        object.SetActive(false);
        object.AddComponent<Image>();
        object.AddComponent<lurno::Button>();
        auto& button = object.AddComponent<DashboardButton>();
        button.buttonType = type;
        if (parts) {
            parts(object);
        }
        object.SetActive(true);
        return button;
    }
};

TEST_F(DashboardTest, FirstNitrousPressBoostsAndHoldsTheGasDown) {
    LoadPanel();
    DriveTo(40.0f);
    // Lets the gas pedal go, so that the full gas checked further down can only come from the
    // boost.
    PointerRouter::Release(nullptr);
    dashboard->NosActive();
    EXPECT_FLOAT_EQ(panel->NOSInput, DrivingControls::kBoostOn);
    // A full charge places the bonus window 10..16 % of a turn below the level, 5..6.5 % wide.
    const float level = 0.41f * 360.0f;
    // The level is 147.6 degrees, so the window starts between 90 and 111.6 and is 18 to 23.4
    // wide. Its upper end is at most 135, which leaves at least 12.6 degrees to burn before the
    // bonus can be hit. The 1e-3 allows for rounding.
    EXPECT_GE(dashboard->minMultipleRot, level - 0.16f * 360.0f - 1e-3f);
    EXPECT_LE(dashboard->minMultipleRot, level - 0.1f * 360.0f + 1e-3f);
    const float width = dashboard->maxMultipleRot - dashboard->minMultipleRot;
    EXPECT_GE(width, 0.05f * 360.0f - 1e-3f);
    EXPECT_LE(width, 0.065f * 360.0f + 1e-3f);
    EXPECT_TRUE(dashboard->NitroMultiple_Image->gameObject().activeSelf());
    EXPECT_TRUE(dashboard->NosEffect_Image->gameObject().activeSelf());
    Step(2);
    EXPECT_FLOAT_EQ(car().gasInput, 1.0f);
    EXPECT_FLOAT_EQ(car().boostInput, 2.5f);
    // Equal limits pin the camera to one value during the boost; the next test sees the range open
    // again to 55 and 75.
    EXPECT_FLOAT_EQ(Camera().minimum, 70.0f);
    EXPECT_FLOAT_EQ(Camera().maximum, 70.0f);
    EXPECT_LT(car().NoS, 100.0f);
}

TEST_F(DashboardTest, SecondPressOutsideTheWindowStopsBoostingAtOnce) {
    LoadPanel();
    DriveTo(40.0f);
    dashboard->NosActive();
    Step();
    // Makes sure that the second press really comes too early, with the level still more than 3
    // degrees above the window.
    ASSERT_GT(dashboard->nitroAngle, dashboard->maxMultipleRot + 3.0f);
    dashboard->NosActive();
    EXPECT_FLOAT_EQ(panel->NOSInput, DrivingControls::kBoostOff);
    EXPECT_FLOAT_EQ(panel->carNosMultiple, 1.0f);
    EXPECT_FALSE(dashboard->NosEffect_Image->gameObject().activeSelf());
    Step();
    EXPECT_FLOAT_EQ(car().boostInput, 1.0f);
    EXPECT_FLOAT_EQ(Camera().minimum, 55.0f);
    EXPECT_FLOAT_EQ(Camera().maximum, 75.0f);
}

TEST_F(DashboardTest, SecondPressInsideTheWindowDoublesTheBoost) {
    LoadPanel();
    DriveTo(40.0f);
    dashboard->NosActive();
    // The level sinks as the nitrous burns, so waiting brings it into the window from above. The
    // lower end counts as inside and the upper end does not.
    ASSERT_GT(StepUntil(
                  [&] {
                      return dashboard->nitroAngle >= dashboard->minMultipleRot &&
                             dashboard->nitroAngle < dashboard->maxMultipleRot;
                  },
                  5.0f),
              0.0f);
    EXPECT_EQ(dashboard->NosButton_Image->color, glm::vec4(0.0f, 1.0f, 77.0f / 255.0f, 1.0f));
    EXPECT_GT(dashboard->NitroMultiple_Image->fillAmount, 0.0f);
    dashboard->NosActive();
    EXPECT_FLOAT_EQ(panel->carNosMultiple, 2.0f);
    EXPECT_FALSE(dashboard->NitroMultiple_Image->gameObject().activeSelf());
    Step();
    // The plain boost of 2.5 times the multiple of 2 that the second press earned.
    EXPECT_FLOAT_EQ(car().boostInput, 5.0f);
    EXPECT_FLOAT_EQ(Camera().minimum, 77.0f);
    EXPECT_FLOAT_EQ(dashboard->NosGradient.offset, 0.1f);
}

TEST_F(DashboardTest, BoostingStopsWhenTheNitrousRunsOutOrTheBrakeIsPressed) {
    LoadPanel();
    DriveTo(40.0f);
    dashboard->NosActive();
    Step();
    // The charge is cut to 4, not 0, so the boost has to end with next to nothing left and not
    // wait for an exact zero.
    car().NoS = 4.0f;
    Step();
    EXPECT_FLOAT_EQ(panel->NOSInput, DrivingControls::kBoostOff);

    // Refilled so that the next press can boost again; this time the charge is ample and the brake
    // is what ends it. The gas pedal from DriveTo has not been released.
    car().NoS = 60.0f;
    dashboard->NosActive();
    ASSERT_FLOAT_EQ(panel->NOSInput, DrivingControls::kBoostOn);
    ASSERT_TRUE(PointerRouter::Press(Named("Brake"), 3));
    Step();
    EXPECT_FLOAT_EQ(panel->NOSInput, DrivingControls::kBoostOff);
}

TEST_F(DashboardTest, TheBoostKeyPressesNitrous) {
    LoadPanel();
    DriveTo(40.0f);
    Input::SetKey(settings->boostKB, true);
    Step();
    // The boost is still on after the key is up, so here the key works as a press of the nitrous
    // button and not as something to hold.
    Input::SetKey(settings->boostKB, false);
    Step();
    EXPECT_FLOAT_EQ(panel->NOSInput, DrivingControls::kBoostOn);
}

TEST_F(DashboardTest, GaugesFollowTheCar) {
    LoadPanel();
    GameObject& needle = Named("Dashboard").CreateChild("RPMNeedle");
    dashboard->RPMNeedle = needle;
    DriveTo(30.0f);
    // Frozen time: updates run, the car does not move between them and the check.
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(dashboard->shownSpeed, car().speed);
    EXPECT_FLOAT_EQ(dashboard->shownRPM, car().revs);
    // The needle turns backwards by one degree per 41 revs: at 4100 revs it stands at 260 degrees.
    EXPECT_NEAR(needle.transform().localEulerAngles().z, 360.0f - car().revs / 41.0f, 1e-2f);
    // The bar covers 0.41 of a turn when full, so a charge of 50 fills 0.205.
    EXPECT_NEAR(dashboard->nitroFill, car().NoS / 100.0f * 0.41f, 1e-6f);
    EXPECT_FLOAT_EQ(dashboard->NitroBar_Image->fillAmount, dashboard->nitroFill);
    settings->units = SpeedUnit::MPH;
    Step();
    EXPECT_NEAR(dashboard->shownSpeed, car().speed * 0.62f, 1e-4f);
}

TEST_F(DashboardTest, GearTextShowsNeutralReverseOrTheGearFromOne) {
    LoadPanel();
    struct Case {
        bool neutral, shifting;
        int direction, gear;
        const char* text;
    };
    // Gears count from 0 in the car and from 1 in the text, so gear 4 reads 5. Neutral and a shift
    // in progress both read N whatever the gear, and a direction of -1 reads R.
    const Case cases[] = {{true, false, 1, 2, "N"},
                          {false, true, 1, 2, "N"},
                          {false, false, -1, 0, "R"},
                          {false, false, 1, 0, "1"},
                          {false, false, 1, 4, "5"}};
    dashboard->SetEnabled(false);  // the values below stand still
    for (const Case& c : cases) {
        dashboard->shownNeutral = c.neutral;
        dashboard->shownShifting = c.shifting;
        dashboard->shownDirection = c.direction;
        dashboard->shownGear = c.gear;
        display->Refresh();
        EXPECT_EQ(display->GearLabel->text, c.text) << c.text;
    }
}

TEST_F(DashboardTest, SpeedTextHasAMilesLineInMilesAndRefreshesByItself) {
    LoadPanel();
    DriveTo(30.0f);
    // The gauges stand still; the texts catch up by themselves.
    dashboard->SetEnabled(false);
    Step(3);
    EXPECT_EQ(display->KMHLabel->text, fmt::format("{:.0f}", dashboard->shownSpeed));
    EXPECT_EQ(display->RPMLabel->text, fmt::format("{:.0f}", dashboard->shownRPM));
    // The dashboard is disabled, so the shown speed is not converted to miles here; only the text
    // gains its second line.
    settings->units = SpeedUnit::MPH;
    Step(3);
    EXPECT_EQ(display->KMHLabel->text, fmt::format("{:.0f}\nMPH", dashboard->shownSpeed));
}

TEST_F(DashboardTest, ButtonsActOnThePlayerCarsAndGreyOutAidsThatAreOff) {
    LoadPanel();
    CarController& c = car();
    struct Click {
        ButtonType type;
        std::function<bool()> after;
        const char* what;
    };
    // The rows share one car and their effects stay: anti-lock is left off and the indicators end
    // on hazard, which the checks after the loop rely on. The aids and the engine must be on at
    // the start for a click to turn them off.
    const Click clicks[] = {
        {ButtonType::ABS, [&] { return !c.ABS; }, "ABS off"},
        {ButtonType::ESP, [&] { return !c.ESP; }, "ESP off"},
        {ButtonType::TCS, [&] { return !c.TCS; }, "TCS off"},
        {ButtonType::SH, [&] { return !c.steeringHelper; }, "helper off"},
        {ButtonType::LeftIndicator, [&] { return c.indicatorsOn == IndicatorMode::Left; }, "left"},
        {ButtonType::RightIndicator, [&] { return c.indicatorsOn == IndicatorMode::Right; },
         "right"},
        {ButtonType::HazardLights, [&] { return c.indicatorsOn == IndicatorMode::All; }, "all"},
        {ButtonType::Start, [&] { return !c.engineRunning; }, "engine off"},
    };
    Settle();
    for (const Click& click : clicks) {
        DashboardButton& button = AddButton(click.type);
        Step();
        button.OnClicked();
        EXPECT_TRUE(click.after()) << click.what;
    }
    // A second button for the same aid, made while the aid is off, must come up grey without being
    // clicked and turn white when its click switches the aid on.
    DashboardButton& abs = AddButton(ButtonType::ABS);
    Step();
    EXPECT_EQ(abs.gameObject().GetComponent<Image>()->color, glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
    abs.OnClicked();
    EXPECT_TRUE(c.ABS);
    EXPECT_EQ(abs.gameObject().GetComponent<Image>()->color, glm::vec4(1.0f));

    DashboardButton& hazard = AddButton(ButtonType::HazardLights);
    Step();
    // Goes through the click event of the Button component, which shows that the dashboard button
    // has connected itself; the clicks above call its handler directly.
    hazard.gameObject().GetComponent<lurno::Button>()->onClick.Invoke();
    EXPECT_EQ(c.indicatorsOn, IndicatorMode::Off);
}

TEST_F(DashboardTest, HeadlightsCycleOffLowHighOff) {
    LoadPanel();
    DashboardButton& button = AddButton(ButtonType::Headlights);
    Step();
    CarController& c = car();
    struct State {
        bool low, high;
    };
    // The low beam stays on while the high beam is added, and the third click clears both.
    const State cycle[] = {{true, false}, {true, true}, {false, false}};
    for (const State& s : cycle) {
        button.OnClicked();
        EXPECT_EQ(c.lowBeamHeadLightsOn, s.low);
        EXPECT_EQ(c.highBeamHeadLightsOn, s.high);
    }
    // The high beam alone is a state the cycle does not pass through; a click from there must
    // switch off and not add the low beam.
    c.highBeamHeadLightsOn = true;
    button.OnClicked();
    EXPECT_FALSE(c.highBeamHeadLightsOn);
    EXPECT_FALSE(c.lowBeamHeadLightsOn);
}

TEST_F(DashboardTest, SlowMotionTogglesTheTimeScale) {
    LoadPanel();
    DashboardButton& button = AddButton(ButtonType::SlowMo);
    Step();
    button.OnClicked();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    button.OnClicked();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DashboardTest, GearLeverActsOnlyWhenItsPositionChanges) {
    LoadPanel();
    Settle();
    Scrollbar* leverPointer = nullptr;
    // The lever is added before the button wakes, and the button finds it by itself, as the
    // assertion after the step confirms.
    DashboardButton& gear = AddButton(ButtonType::Gear, [&](GameObject& object) {
        GameObject& leverObject = object.CreateChild("Lever");
        leverObject.AddComponent<RectTransform>();
        leverPointer = &leverObject.AddComponent<Scrollbar>();
    });
    Scrollbar& lever = *leverPointer;
    Step();
    ASSERT_TRUE(gear.gearLever);
    CarController& c = car();

    // The lever's range has three positions: 0.4 and 0.5 both give 1, neutral; 1.0 gives 2,
    // reverse; and 0.0 gives 0, forward.
    lever.SetValue(0.4f);
    EXPECT_EQ(gear.leverPosition, 1);
    EXPECT_TRUE(c.NGear);
    EXPECT_TRUE(c.semiAutomaticGear);
    // Cleared by hand so that a repeated neutral command would show. Moving from 0.4 to 0.5 stays
    // in position 1, so the flag must remain false.
    c.NGear = false;
    lever.SetValue(0.5f);  // still neutral: nothing happens
    EXPECT_FALSE(c.NGear);

    lever.SetValue(1.0f);
    EXPECT_EQ(gear.leverPosition, 2);
    // A change of direction is not instant, so the car gets a second to complete it.
    StepSeconds(1.0f);
    EXPECT_EQ(c.direction, -1);
    lever.SetValue(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(gear.leverPosition, 0);
    EXPECT_EQ(c.direction, 1);
    EXPECT_EQ(c.currentGear, 0);

    lever.SetValue(0.9f);
    // Disabling the button while the lever is away from rest must give the gears back to the
    // automatic and return the lever to 0.
    gear.SetEnabled(false);
    EXPECT_FALSE(c.semiAutomaticGear);
    EXPECT_EQ(gear.leverPosition, 0);
    EXPECT_FLOAT_EQ(lever.value(), 0.0f);
}

TEST_F(DashboardTest, DashboardHidesItselfWithoutAnInterface) {
    // Set before the panel loads, so that the dashboard finds no interface chosen from its first
    // update.
    settings->uiType = UiType::None;
    LoadPanel();
    Step();
    EXPECT_FALSE(Named("Canvas").FindChild("Dashboard")->activeSelf());
}

TEST_F(DashboardTest, SettingsDropDownShowsThePresetOrTheSteeringMode) {
    struct Case {
        SettingChoiceDisplay::Choice choice;
        BehaviourPreset preset;
        bool tilt, wheel;
        int shown;
    };
    // The second row turns the steering wheel on to show that a preset display ignores the
    // steering flags. In the steering rows the wheel wins over tilt when both are set: 2 for the
    // wheel, 1 for tilt alone, 0 for neither.
    const Case cases[] = {
        {SettingChoiceDisplay::Choice::DrivingPreset, BehaviourPreset::Drift, false, false, 3},
        {SettingChoiceDisplay::Choice::DrivingPreset, BehaviourPreset::Simulator, false, true, 0},
        {SettingChoiceDisplay::Choice::SteeringMode, BehaviourPreset::Drift, true, true, 2},
        {SettingChoiceDisplay::Choice::SteeringMode, BehaviourPreset::Drift, true, false, 1},
        {SettingChoiceDisplay::Choice::SteeringMode, BehaviourPreset::Drift, false, false, 0}};
    LoadPanel();
    for (const Case& c : cases) {
        settings->behaviorType = c.preset;
        settings->useAccelerometerForSteering = c.tilt;
        settings->useSteeringWheelForSteering = c.wheel;
        GameObject& object = Named("Canvas").CreateChild("Choice");
        object.SetActive(false);
        auto& dropDown = object.AddComponent<SettingChoiceDisplay>();
        dropDown.choice = c.choice;
        dropDown.options = {"zero", "one", "two", "three", "four", "five"};
        dropDown.label = object.AddComponent<Text>();
        // The display picks its value as it wakes, so the settings, options and label have to be
        // in place before this line; no step follows before the checks.
        object.SetActive(true);
        EXPECT_EQ(dropDown.value, c.shown) << static_cast<int>(c.choice) << " " << c.shown;
        EXPECT_EQ(dropDown.label->text, dropDown.options[static_cast<size_t>(c.shown)]);
    }
}

}  // namespace
}  // namespace lurno::test
