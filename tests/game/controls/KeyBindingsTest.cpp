// Which keys an action may take: one key never serves two actions of a set nor two read in the
// car, across the sets only the same push of the same axis (gas and walking forward) or a car's
// button and one read only on foot may share; what is bound reaches the axes and the vehicle
// settings.
#include "game/controls/KeyBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
        {"EnterExit", "G", true, ""},  // slow motion is no action of the table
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
    const std::shared_ptr<VehicleSettings> settings = VehicleSettings::Shared();
    EXPECT_NE(settings->rightIndicatorKB, settings->enterExitVehicleKB);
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

}  // namespace
}  // namespace lurno
