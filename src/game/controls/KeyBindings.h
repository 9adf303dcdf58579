// The player's keys for driving and for walking: a table of actions with their defaults, the
// player's choices kept in the profile (one key of their own per action, never in the cloud
// save), and Apply, which hands them to what the game reads. Driving and walking read what they
// always read: the axes "Horizontal" and "Vertical" of the input layer (their keys become those
// of the steer, gas and brake actions and of the walking moves) and the keys of the vehicle
// settings (handbrakeKB and the others). The gamepad's buttons keep their fixed places.
//
// Within one set (driving, walking) no key serves two actions, nor do two actions read in the
// car (every driving action, and getting out); across the sets a key may serve a driving action
// and the walking move that pushes the same axis the same way (gas and forward), and a driving
// button and a walking button read only on foot, but never an axis of one and a button of the
// other. Bind refuses a clash and says which action holds the key.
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

    struct Action {
        std::string_view id;     // the profile key's stem
        std::string_view label;  // as the options show it
        Set set;
        Slot slot;
        std::string_view defaultKeys;  // comma separated, first the one shown
        bool readInCar;                // read while the player sits in a car
    };

    // Every action, drivers' first, then walking.
    static std::span<const Action> Actions();
    static const Action* Find(std::string_view id);

    // The keys of an action now, first the one shown; empty for an unknown action.
    static std::vector<std::string> KeysOf(std::string_view id);
    // "W / Up".
    static std::string Describe(std::string_view id);

    struct BindResult {
        bool bound = false;
        // Why not, for the player ("F is already Nitrous"); empty when bound.
        std::string note;
    };
    // Gives the action that one key, saves it and applies it. Refused with a note when another
    // action holds the key (as above), or the key is a gamepad's or empty, or the action is
    // unknown.
    static BindResult Bind(std::string_view id, std::string_view key);
    // Every action back to its default keys (the saved choices are cleared), and applied.
    static void ResetToDefaults();
    // Hands the current keys to the input layer and the vehicle settings.
    static void Apply();
};

}  // namespace lurno
