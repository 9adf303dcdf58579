// The player's keys and gamepad buttons for driving and for walking: a table of actions with
// their defaults, the player's choices kept in the profile (one key of their own per action,
// never in the cloud save), and Apply, which hands them to what the game reads.
//
// Driving reads the axes kDriveVertical and kDriveHorizontal (the keys of the gas, brake and
// steering actions, the d-pad and the left stick), walking the axes "Vertical" and "Horizontal"
// of the input layer (the walking moves' keys, the d-pad and the stick): a key given to the gas
// pushes the gas alone. The buttons are the keys of the vehicle settings (handbrakeKB and the
// others) and their gamepad buttons (handbrakePad and the others).
//
// Within one set (driving, walking) no key serves two actions, nor do two actions read in the
// car (every driving action, and getting out); across the sets a key may serve a driving action
// and the walking move of the same push of the same stick (gas and forward), and a driving
// button and a walking button read only on foot, but never an axis of one and a button of the
// other. Gamepad buttons follow the same rules among the actions that take one. Bind and BindPad
// refuse a clash and say which action holds the key.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lurno {

class KeyBindings {
public:
    enum class Set { Driving, Walking };
    // What an action drives: one end of an axis, or a key the game reads by itself.
    enum class Slot { VerticalUp, VerticalDown, HorizontalLeft, HorizontalRight, Button };

    // The axes the car reads for its gas and brake (-1..1) and its steering.
    static constexpr std::string_view kDriveVertical = "DriveVertical";
    static constexpr std::string_view kDriveHorizontal = "DriveHorizontal";

    struct Action {
        std::string_view id;     // the profile keys' stem
        std::string_view label;  // as the options show it
        Set set;
        Slot slot;
        std::string_view defaultKeys;  // comma separated, first the one shown
        bool readInCar;                // read while the player sits in a car
        // Whether a gamepad button can be given to it, and the one it has at first (empty for
        // none).
        bool onPad = false;
        std::string_view defaultPad = {};
    };

    // Every action, drivers' first, then walking.
    static std::span<const Action> Actions();
    static const Action* Find(std::string_view id);

    // Defines the driving axes with their default keys; the game's class state registration
    // calls it, so that the car has its axes from the start and after every input reset.
    static void Register();

    // The keys of an action now, first the one shown; empty for an unknown action.
    static std::vector<std::string> KeysOf(std::string_view id);
    // "W / Up".
    static std::string Describe(std::string_view id);

    // The gamepad button of an action now, as the input layer names it ("joystick button 0"),
    // or empty when it has none. A saved value that names no button is taken as the default.
    static std::string PadOf(std::string_view id);
    // "A", "RB", or "-" for none.
    static std::string DescribePad(std::string_view id);
    // The name players know a gamepad button by ("A", "LB"); the key itself when it is no
    // button of the pad.
    static std::string PadButtonName(std::string_view key);

    struct BindResult {
        bool bound = false;
        // Why not, for the player ("F is already Nitrous"); empty when bound.
        std::string note;
    };
    // Gives the action that one key, saves it and applies it. Refused with a note when another
    // action holds the key (as above), or the key is a gamepad's or empty, or the action is
    // unknown.
    static BindResult Bind(std::string_view id, std::string_view key);
    // Gives the action that gamepad button ("joystick button 5"), saves it and applies it.
    // Refused with a note when another action holds the button, the key is not one of the pad's
    // buttons (the d-pad drives and walks), or the action takes no button.
    static BindResult BindPad(std::string_view id, std::string_view button);
    // Every action back to its default keys (the saved choices are cleared), and applied.
    static void ResetToDefaults();
    // Every action back to its default gamepad button, and applied.
    static void ResetPadToDefaults();
    // Hands the current keys and buttons to the input layer and the vehicle settings. A saved
    // button that names none is logged once here and the default used.
    static void Apply();
};

}  // namespace lurno
