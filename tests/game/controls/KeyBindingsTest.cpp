// Which keys and gamepad buttons an action may take: one key never serves two actions of a set
// nor two read in the car, across the sets only the same push of the same axis (gas and walking
// forward) or a car's button and one read only on foot may share; what is bound reaches the axes
// and the vehicle settings, the car's axes apart from the walker's; a saved button that names
// none falls back to the default with a log line.
#include "game/controls/KeyBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/car/VehicleSettings.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

class KeyBindingsTest : public test::TempProfileTest {
protected:
    Runtime runtime;
    InputSystem input{runtime};

    void TearDown() override {
        KeyBindings::ResetToDefaults();
        KeyBindings::ResetPadToDefaults();
        Input::Reset();
        TempProfileTest::TearDown();
    }
};

TEST_F(KeyBindingsTest, AKeyServesOneActionUnlessItPushesTheSameWay) {
    struct Case {
        const char* action;
        const char* key;
        bool bound;
        const char* note;
    };
    const Case cases[] = {
        {"Gas", "T", true, ""},
        {"Gas", "f", false, "f is already \"Nitrous\"."},
        {"Brake", "W", false, "W is already \"Gas\"."},
        {"WalkForward", "Up", true, ""},  // the gas's own push
        {"WalkForward", "Space", false, "Space is already \"Handbrake\"."},
        {"EnterExit", "Q", false, "Q is already \"Turn left\"."},  // getting out is read in the car
        {"RightIndicator", "E", false, "E is already \"Get in / out\"."},
        // The keys read in the car by themselves are in the table too.
        {"EnterExit", "G", false, "G is already \"Slow motion (held)\"."},
        {"Gas", "K", false, "K is already \"High beam (held)\"."},
        {"Handbrake", "n", false, "n is already \"Neutral (held)\"."},
        {"EnterExit", "P", true, ""},
        {"Handbrake", "joystick button 0", false, "Choose a key of the keyboard."},
        {"Handbrake", "", false, "Choose a key of the keyboard."},
        {"Teleport", "T", false, "That action cannot be bound."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " <- " + c.key);
        KeyBindings::ResetToDefaults();
        const KeyBindings::BindResult result = KeyBindings::Bind(c.action, c.key);
        EXPECT_EQ(result.bound, c.bound);
        EXPECT_EQ(result.note, c.note);
        if (KeyBindings::Find(c.action) != nullptr) {
            EXPECT_EQ(KeyBindings::KeysOf(c.action).front() == c.key, c.bound);
        }
    }
}

TEST_F(KeyBindingsTest, TheDefaultsShareNoKeyTheRulesRefuse) {
    // Each default key, bound afresh, is taken: no default holds a key another may not share.
    for (const KeyBindings::Action& action : KeyBindings::Actions()) {
        for (const std::string& key : KeyBindings::KeysOf(action.id)) {
            SCOPED_TRACE(std::string(action.id) + " <- " + key);
            KeyBindings::ResetToDefaults();
            const KeyBindings::BindResult result = KeyBindings::Bind(action.id, key);
            EXPECT_TRUE(result.bound) << result.note;
        }
    }
    for (const KeyBindings::Action& action : KeyBindings::Actions()) {
        if (!action.defaultPad.empty()) {
            SCOPED_TRACE(std::string(action.id) + " <- " + std::string(action.defaultPad));
            KeyBindings::ResetPadToDefaults();
            const KeyBindings::BindResult result =
                KeyBindings::BindPad(action.id, action.defaultPad);
            EXPECT_TRUE(result.bound) << result.note;
        }
    }
    const std::shared_ptr<VehicleSettings> settings = VehicleSettings::Shared();
    EXPECT_NE(settings->rightIndicatorKB, settings->enterExitVehicleKB);
}

TEST_F(KeyBindingsTest, AButtonServesOneActionAndOnlyThePadsButtonsCanBeBound) {
    struct Case {
        const char* action;
        const char* button;
        bool bound;
        const char* note;
    };
    const Case cases[] = {
        {"Handbrake", "joystick button 1", true, ""},
        {"Engine", "Joystick Button 7", true, ""},  // named as the input layer compares keys
        {"Handbrake", "joystick button 2", false, "X is already \"Nitrous\"."},
        {"Hazard", "joystick button 4", false, "LB is already \"Gear down\"."},
        {"Handbrake", "joystick dpad up", false, "Choose a button of the gamepad."},
        {"Handbrake", "joystick button 10", false, "Choose a button of the gamepad."},
        {"Handbrake", "Space", false, "Choose a button of the gamepad."},
        {"Gas", "joystick button 1", false, "That action cannot be bound."},  // the trigger's
        {"EnterExit", "joystick button 1", false, "That action cannot be bound."},
        {"Teleport", "joystick button 1", false, "That action cannot be bound."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " <- " + c.button);
        KeyBindings::ResetPadToDefaults();
        const std::string before = KeyBindings::PadOf(c.action);
        const KeyBindings::BindResult result = KeyBindings::BindPad(c.action, c.button);
        EXPECT_EQ(result.bound, c.bound);
        EXPECT_EQ(result.note, c.note);
        EXPECT_EQ(PrefsStore::HasKey(ProfileKeys::PadBindingKey(c.action)), c.bound);
        if (!c.bound) {
            EXPECT_EQ(KeyBindings::PadOf(c.action), before) << "a refusal changes nothing";
        }
    }
    // What was bound reaches the car's settings, under the player's name for it.
    ASSERT_TRUE(KeyBindings::BindPad("Handbrake", "joystick button 1").bound);
    EXPECT_EQ(PrefsStore::GetString(ProfileKeys::PadBindingKey("Handbrake")), "joystick button 1");
    EXPECT_EQ(VehicleSettings::Shared()->handbrakePad, "joystick button 1");
    EXPECT_EQ(KeyBindings::DescribePad("Handbrake"), "B");
    EXPECT_EQ(KeyBindings::DescribePad("Engine"), "-") << "no button until one is given";
    KeyBindings::ResetPadToDefaults();
    EXPECT_EQ(VehicleSettings::Shared()->handbrakePad, "joystick button 0");
    EXPECT_FALSE(PrefsStore::HasKey(ProfileKeys::PadBindingKey("Handbrake")));
}

TEST_F(KeyBindingsTest, ASavedButtonThatNamesNoneFallsBackToTheDefaultWithALogLine) {
    for (const char* saved : {"garbage", "joystick button 12", "", "joystick dpad up", "Space"}) {
        SCOPED_TRACE(saved);
        Log::ClearHistory();
        PrefsStore::SetString(ProfileKeys::PadBindingKey("Nitrous"), saved);
        KeyBindings::Apply();
        EXPECT_EQ(VehicleSettings::Shared()->boostPad, "joystick button 2");
        EXPECT_EQ(KeyBindings::PadOf("Nitrous"), "joystick button 2");
        EXPECT_TRUE(Log::Contains("\"PadBinding_Nitrous\" holds")) << "not said in the log";
        // The default can be bound again over the bad value.
        EXPECT_TRUE(KeyBindings::BindPad("Camera", "joystick button 3").bound);
    }
}

TEST_F(KeyBindingsTest, BoundKeysReachTheAxesAndTheCarsKeysAndResetBringsTheDefaults) {
    ASSERT_TRUE(KeyBindings::Bind("Gas", "T").bound);
    ASSERT_TRUE(KeyBindings::Bind("WalkForward", "T").bound);
    ASSERT_TRUE(KeyBindings::Bind("Handbrake", "B").bound);
    EXPECT_EQ(PrefsStore::GetString(ProfileKeys::KeyBindingKey("Gas")), "T");
    EXPECT_EQ(VehicleSettings::Shared()->handbrakeKB, "B");
    Input::SetKey("T", true);
    runtime.Step(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    Input::SetKey("T", false);
    Input::SetKey("W", true);
    runtime.Step(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "W is neither the gas nor forward now";

    KeyBindings::ResetToDefaults();
    EXPECT_FALSE(PrefsStore::HasKey(ProfileKeys::KeyBindingKey("Gas")));
    EXPECT_EQ(KeyBindings::Describe("Gas"), "W / Up");
    EXPECT_EQ(VehicleSettings::Shared()->handbrakeKB, "Space");
    runtime.Step(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f) << "W is the gas again";
}

TEST_F(KeyBindingsTest, AKeyGivenToTheGasPushesTheGasAlone) {
    ASSERT_TRUE(KeyBindings::Bind("Gas", "T").bound);
    EXPECT_EQ(VehicleSettings::Shared()->verticalInput, KeyBindings::kDriveVertical);
    struct Case {
        const char* key;
        float gas;   // the car's axis
        float walk;  // the walker's
    };
    for (const Case& c : {Case{"T", 1.0f, 0.0f}, Case{"W", 0.0f, 1.0f}, Case{"S", -1.0f, -1.0f},
                          Case{"joystick dpad up", 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.key);
        Input::SetKey(c.key, true);
        runtime.Step(0.1f);
        EXPECT_EQ(Input::GetAxisRaw(KeyBindings::kDriveVertical), c.gas);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.walk);
        Input::SetKey(c.key, false);
        runtime.Step(0.1f);
    }
    // Steering and walking sideways part the same way.
    ASSERT_TRUE(KeyBindings::Bind("WalkLeft", "J").bound);
    Input::SetKey("A", true);
    runtime.Step(0.1f);
    EXPECT_EQ(Input::GetAxisRaw(KeyBindings::kDriveHorizontal), -1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Input::SetKey("A", false);

    // An input reset brings back the car's axes with their default keys.
    Input::Reset();
    Input::SetKey("W", true);
    runtime.Step(0.1f);
    EXPECT_EQ(Input::GetAxisRaw(KeyBindings::kDriveVertical), 1.0f);
}

}  // namespace
}  // namespace lurno
