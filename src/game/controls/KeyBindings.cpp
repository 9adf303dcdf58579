/*
 * Keeps a fixed table of bindable actions, resolves each one to the player's saved choice or its
 * default, and hands the results to the input layer's axes and the shared vehicle settings.
 * Nothing is cached here: the key and button lookups read PrefsStore on each call, so the store
 * and the constant tables are the whole state. Binding checks the wanted key against the other
 * actions, writes the store and then calls Apply; the resets delete the saved entries and call
 * Apply too. A change in the store therefore reaches the axes and settings only once Apply has
 * run, while Register alone sets up the driving axes with defaults.
 */
#include "game/controls/KeyBindings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/PrefsStore.h"
#include "game/car/VehicleSettings.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

using Set = KeyBindings::Set;
using Slot = KeyBindings::Slot;

// Ids are used in three places: they form the profile keys, so renaming one orphans the player's
// saved choice, and Apply looks rows up by them. Default keys must respect MayShare by themselves,
// since only Bind and BindPad test for clashes and a reset restores these values untested. "W,Up"
// can stand for both Gas and WalkForward because the slots match and the walking move has
// readInCar false. A new Button row also needs its own line in Apply to reach the settings.
constexpr std::array<KeyBindings::Action, 22> kActions{{
    {"Gas", "Gas", Set::Driving, Slot::VerticalUp, "W,Up", true},
    {"Brake", "Brake / reverse", Set::Driving, Slot::VerticalDown, "S,Down", true},
    {"SteerLeft", "Steer left", Set::Driving, Slot::HorizontalLeft, "A,Left", true},
    {"SteerRight", "Steer right", Set::Driving, Slot::HorizontalRight, "D,Right", true},
    {"Handbrake", "Handbrake", Set::Driving, Slot::Button, "Space", true, true,
     "joystick button 0"},
    {"Nitrous", "Nitrous", Set::Driving, Slot::Button, "F", true, true, "joystick button 2"},
    {"Camera", "Camera view", Set::Driving, Slot::Button, "C", true, true, "joystick button 3"},
    {"Engine", "Engine on / off", Set::Driving, Slot::Button, "I", true, true},
    {"Lights", "Headlights", Set::Driving, Slot::Button, "L", true, true},
    {"HighBeam", "High beam (held)", Set::Driving, Slot::Button, "K", true},
    {"GearUp", "Gear up", Set::Driving, Slot::Button, "Left Shift", true, true,
     "joystick button 5"},
    {"GearDown", "Gear down", Set::Driving, Slot::Button, "Left Ctrl", true, true,
     "joystick button 4"},
    {"Neutral", "Neutral (held)", Set::Driving, Slot::Button, "N", true},
    {"LeftIndicator", "Turn left", Set::Driving, Slot::Button, "Q", true, true},
    {"RightIndicator", "Turn right", Set::Driving, Slot::Button, "R", true, true},
    {"Hazard", "Hazard lights", Set::Driving, Slot::Button, "Z", true, true},
    {"SlowMotion", "Slow motion (held)", Set::Driving, Slot::Button, "G", true},
    {"WalkForward", "Walk forward", Set::Walking, Slot::VerticalUp, "W,Up", false},
    {"WalkBack", "Walk back", Set::Walking, Slot::VerticalDown, "S,Down", false},
    {"WalkLeft", "Walk left", Set::Walking, Slot::HorizontalLeft, "A,Left", false},
    {"WalkRight", "Walk right", Set::Walking, Slot::HorizontalRight, "D,Right", false},
    {"EnterExit", "Get in / out", Set::Walking, Slot::Button, "E", true},
}};

// The pad's buttons as the input layer names them, and as players know them; the d-pad is left
// out, as it drives and walks.
struct PadButton {
    std::string_view key;
    std::string_view name;
};
constexpr std::array<PadButton, 10> kPadButtons{{
    {"joystick button 0", "A"},
    {"joystick button 1", "B"},
    {"joystick button 2", "X"},
    {"joystick button 3", "Y"},
    {"joystick button 4", "LB"},
    {"joystick button 5", "RB"},
    {"joystick button 6", "Back"},
    {"joystick button 7", "Start"},
    {"joystick button 8", "Left stick"},
    {"joystick button 9", "Right stick"},
}};

// Cuts at commas and drops empty pieces, so an empty text gives an empty list, which KeysOf takes
// as "nothing saved". Spaces are kept, as names such as "Left Shift" contain them. For "W,Up" the
// first pass takes 0 to 1, start becomes 2, the second takes "Up", and start becomes 5, past the
// size of 4, which ends the loop.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            keys.emplace_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return keys;
}

// Key names as Input compares them: without regard to case or spaces.
std::string Folded(std::string_view key) {
    std::string folded;
    for (const char c : key) {
        if (c != ' ') {
            // The cast to unsigned char is required: std::tolower is undefined for negative values
            // other than EOF, which a plain char can hold.
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return folded;
}

bool SameKey(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

// Whether one key may serve both actions: never two actions read in the car (getting out is
// read there too), and across the sets only the same push of the same stick, or a button of
// each: a key that moves the walker must not also press a car's button, nor the other way round.
bool MayShare(const KeyBindings::Action& a, const KeyBindings::Action& b) {
    // Get in / out is a Walking action but is read in the car, so it fails here against every
    // driving action even though both may be buttons.
    if (a.set == b.set || (a.readInCar && b.readInCar)) {
        return false;
    }
    // Equal slots let W serve Gas and WalkForward (both VerticalUp). Space for WalkLeft is
    // refused, since the handbrake is a Button and WalkLeft is HorizontalLeft.
    return a.slot == b.slot;
}

// Gathers the current keys of all actions on one end of an axis, saved choices included, and drops
// repeats under SameKey, so "left" after "Left" is not added twice.
std::vector<std::string> KeysFor(Set set, Slot slot) {
    std::vector<std::string> keys;
    for (const KeyBindings::Action& action : kActions) {
        if (action.set != set || action.slot != slot) {
            continue;
        }
        for (std::string& key : KeyBindings::KeysOf(action.id)) {
            if (std::none_of(keys.begin(), keys.end(),
                             [&key](const std::string& k) { return SameKey(k, key); })) {
                keys.push_back(std::move(key));
            }
        }
    }
    return keys;
}

// Unlike KeysFor this never touches PrefsStore, so Register does not depend on saved choices.
std::vector<std::string> DefaultKeysFor(Set set, Slot slot) {
    std::vector<std::string> keys;
    for (const KeyBindings::Action& action : kActions) {
        if (action.set == set && action.slot == slot) {
            for (std::string& key : Split(action.defaultKeys)) {
                keys.push_back(std::move(key));
            }
        }
    }
    return keys;
}

// The button settings take a single key, so a further key in a Button action's list would be shown
// by Describe but not handed over by Apply.
std::string FirstKey(std::string_view id) {
    std::vector<std::string> keys = KeyBindings::KeysOf(id);
    return keys.empty() ? std::string() : keys.front();
}

// The result points into the constant table and stays valid for the whole run. D-pad names give
// null, which is how BindPad refuses them.
const PadButton* FindPadButton(std::string_view key) {
    for (const PadButton& button : kPadButtons) {
        if (SameKey(button.key, key)) {
            return &button;
        }
    }
    return nullptr;
}

// The saved button of an action, or its default when none is saved or the saved one names no
// button (said in the log when `report`).
std::string SavedPad(const KeyBindings::Action& action, bool report) {
    const std::string key = ProfileKeys::PadBindingKey(action.id);
    if (!PrefsStore::HasKey(key)) {
        return std::string(action.defaultPad);
    }
    const std::string saved = PrefsStore::GetString(key);
    if (const PadButton* button = FindPadButton(saved)) {
        // Returns the table's spelling instead of the saved one, so "Joystick Button 5" comes out
        // as "joystick button 5".
        return std::string(button->key);
    }
    if (report) {
        // DescribePad comes back into this function with report false and ends at the default, so
        // the message names the button really used and is not logged twice. An action without a
        // default shows "-".
        Log::Warning("KeyBindings: \"{}\" holds \"{}\", which is no gamepad button; using {}", key,
                     saved, KeyBindings::DescribePad(action.id));
    }
    return std::string(action.defaultPad);
}

// The d-pad moves the car and the walker whatever the keys.
std::vector<std::string> WithPad(std::vector<std::string> keys, std::string_view pad) {
    keys.emplace_back(pad);
    return keys;
}

// Both calls pass the down or left keys first and the up or right keys second, the same order as
// in Register. Swapping a pair would make gas and brake, or left and right, trade places.
void SetAxes(std::string_view vertical, std::string_view horizontal,
             const std::function<std::vector<std::string>(Slot)>& keys) {
    static_cast<void>(Input::SetAxisKeys(vertical,
                                         WithPad(keys(Slot::VerticalDown), "joystick dpad down"),
                                         WithPad(keys(Slot::VerticalUp), "joystick dpad up")));
    static_cast<void>(
        Input::SetAxisKeys(horizontal, WithPad(keys(Slot::HorizontalLeft), "joystick dpad left"),
                           WithPad(keys(Slot::HorizontalRight), "joystick dpad right")));
}

}  // namespace

std::span<const KeyBindings::Action> KeyBindings::Actions() {
    return kActions;
}

// Ids match exactly, case included, unlike key names. The pointer refers to the row inside
// kActions itself; Bind and BindPad compare it by address to skip the action being bound, and
// Apply subtracts the table's start from it to get an index.
const KeyBindings::Action* KeyBindings::Find(std::string_view id) {
    for (const Action& action : kActions) {
        if (action.id == id) {
            return &action;
        }
    }
    return nullptr;
}

void KeyBindings::Register() {
    auto defaults = [](Slot slot) { return DefaultKeysFor(Set::Driving, slot); };
    Input::DefineKeyAxis(
        kDriveVertical, WithPad(defaults(Slot::VerticalDown), "joystick dpad down"),
        WithPad(defaults(Slot::VerticalUp), "joystick dpad up"), GamepadAxis::LeftY);
    Input::DefineKeyAxis(
        kDriveHorizontal, WithPad(defaults(Slot::HorizontalLeft), "joystick dpad left"),
        WithPad(defaults(Slot::HorizontalRight), "joystick dpad right"), GamepadAxis::LeftX);
}

std::vector<std::string> KeyBindings::KeysOf(std::string_view id) {
    const Action* action = Find(id);
    if (action == nullptr) {
        return {};
    }
    const std::string key = ProfileKeys::KeyBindingKey(id);
    std::vector<std::string> chosen = Split(PrefsStore::GetString(key));
    // The saved list replaces the defaults as a whole: once Gas is bound to T, neither W nor Up
    // drives it any more.
    return chosen.empty() ? Split(action->defaultKeys) : chosen;
}

std::string KeyBindings::Describe(std::string_view id) {
    std::string text;
    for (const std::string& key : KeysOf(id)) {
        text += (text.empty() ? "" : " / ") + key;
    }
    return text;
}

std::string KeyBindings::PadOf(std::string_view id) {
    const Action* action = Find(id);
    // Actions that take no button return empty here even if the store holds a value for them.
    return action != nullptr && action->onPad ? SavedPad(*action, false) : std::string();
}

std::string KeyBindings::DescribePad(std::string_view id) {
    const std::string pad = PadOf(id);
    return pad.empty() ? std::string("-") : PadButtonName(pad);
}

std::string KeyBindings::PadButtonName(std::string_view key) {
    const PadButton* button = FindPadButton(key);
    return std::string(button != nullptr ? button->name : key);
}

KeyBindings::BindResult KeyBindings::Bind(std::string_view id, std::string_view key) {
    const Action* action = Find(id);
    if (action == nullptr) {
        Log::Error("KeyBindings: there is no action \"{}\"; nothing was bound", id);
        return {false, "That action cannot be bound."};
    }
    // Folding first also rejects a name made only of spaces, and the prefix test covers the d-pad
    // names as well as the buttons.
    if (Folded(key).empty() || Folded(key).starts_with("joystick")) {
        return {false, "Choose a key of the keyboard."};
    }
    // KeysOf also yields the defaults of actions the player never changed, so those keys are
    // guarded too: giving W to Brake is refused in the name of Gas. The action's own row is
    // skipped, so Gas can be bound to W again, which drops Up.
    for (const Action& other : kActions) {
        if (&other == action || MayShare(*action, other)) {
            continue;
        }
        const std::vector<std::string> keys = KeysOf(other.id);
        if (std::any_of(keys.begin(), keys.end(),
                        [key](const std::string& k) { return SameKey(k, key); })) {
            return {false, fmt::format("{} is already \"{}\".", key, other.label)};
        }
    }
    PrefsStore::SetString(ProfileKeys::KeyBindingKey(id), key);
    Apply();
    return {true, {}};
}

KeyBindings::BindResult KeyBindings::BindPad(std::string_view id, std::string_view button) {
    const Action* action = Find(id);
    if (action == nullptr || !action->onPad) {
        Log::Error("KeyBindings: \"{}\" takes no gamepad button; nothing was bound", id);
        return {false, "That action cannot be bound."};
    }
    const PadButton* pad = FindPadButton(button);
    if (pad == nullptr) {
        return {false, "Choose a button of the gamepad."};
    }
    for (const Action& other : kActions) {
        if (&other == action || MayShare(*action, other)) {
            continue;
        }
        // For actions without a button PadOf is empty, which matches no pad button, so they never
        // cause a refusal.
        if (SameKey(PadOf(other.id), pad->key)) {
            return {false, fmt::format("{} is already \"{}\".", pad->name, other.label)};
        }
    }
    PrefsStore::SetString(ProfileKeys::PadBindingKey(id), pad->key);
    Apply();
    return {true, {}};
}

// Clears keyboard choices only; gamepad choices have their own reset. Apply runs once after the
// loop, when all the entries are gone.
void KeyBindings::ResetToDefaults() {
    for (const Action& action : kActions) {
        PrefsStore::DeleteKey(ProfileKeys::KeyBindingKey(action.id));
    }
    Apply();
}

void KeyBindings::ResetPadToDefaults() {
    for (const Action& action : kActions) {
        PrefsStore::DeleteKey(ProfileKeys::PadBindingKey(action.id));
    }
    Apply();
}

void KeyBindings::Apply() {
    // The driving axes exist before their keys can change.
    Register();
    // Must follow Register, which supplies only the defaults; this step puts the player's saved
    // keys on the driving axes.
    SetAxes(kDriveVertical, kDriveHorizontal,
            [](Slot slot) { return KeysFor(Set::Driving, slot); });
    SetAxes("Vertical", "Horizontal", [](Slot slot) { return KeysFor(Set::Walking, slot); });

    // Resolved once per action, with reporting on, before the settings are fetched, so an unusable
    // saved button is logged even when there are no settings to fill. Rows that take no button
    // stay empty.
    std::array<std::string, kActions.size()> pads;
    for (size_t i = 0; i < kActions.size(); ++i) {
        if (kActions[i].onPad) {
            pads[i] = SavedPad(kActions[i], true);
        }
    }
    // The id must be in the table, because a null from Find would make the index meaningless.
    // "Handbrake" is the fifth row, so it reads pads[4].
    auto pad = [&pads](std::string_view id) {
        return pads[static_cast<size_t>(Find(id) - kActions.data())];
    };

    const std::shared_ptr<VehicleSettings> settings = VehicleSettings::Shared();
    // By this point the axes are already updated; without settings only the button hand-over is
    // skipped.
    if (!settings) {
        return;
    }
    // Pointing the car at the driving axes keeps it apart from "Vertical" and "Horizontal", so a
    // key given only to walking does not move it.
    settings->verticalInput = kDriveVertical;
    settings->horizontalInput = kDriveHorizontal;
    settings->handbrakeKB = FirstKey("Handbrake");
    settings->boostKB = FirstKey("Nitrous");
    settings->changeCameraKB = FirstKey("Camera");
    settings->startEngineKB = FirstKey("Engine");
    settings->lowBeamHeadlightsKB = FirstKey("Lights");
    settings->highBeamHeadlightsKB = FirstKey("HighBeam");
    settings->shiftGearUp = FirstKey("GearUp");
    settings->shiftGearDown = FirstKey("GearDown");
    settings->NGear = FirstKey("Neutral");
    settings->leftIndicatorKB = FirstKey("LeftIndicator");
    settings->rightIndicatorKB = FirstKey("RightIndicator");
    settings->hazardIndicatorKB = FirstKey("Hazard");
    settings->slowMotionKB = FirstKey("SlowMotion");
    settings->enterExitVehicleKB = FirstKey("EnterExit");
    settings->handbrakePad = pad("Handbrake");
    settings->boostPad = pad("Nitrous");
    settings->changeCameraPad = pad("Camera");
    settings->startEnginePad = pad("Engine");
    settings->lowBeamHeadlightsPad = pad("Lights");
    settings->shiftGearUpPad = pad("GearUp");
    settings->shiftGearDownPad = pad("GearDown");
    settings->leftIndicatorPad = pad("LeftIndicator");
    settings->rightIndicatorPad = pad("RightIndicator");
    settings->hazardIndicatorPad = pad("Hazard");
}

}  // namespace lurno
