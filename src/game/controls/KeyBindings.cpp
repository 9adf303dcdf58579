#include "game/controls/KeyBindings.h"

#include <algorithm>
#include <array>
#include <cctype>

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

constexpr std::array<KeyBindings::Action, 19> kActions{{
    {"Gas", "Gas", Set::Driving, Slot::VerticalUp, "W,Up", true},
    {"Brake", "Brake / reverse", Set::Driving, Slot::VerticalDown, "S,Down", true},
    {"SteerLeft", "Steer left", Set::Driving, Slot::HorizontalLeft, "A,Left", true},
    {"SteerRight", "Steer right", Set::Driving, Slot::HorizontalRight, "D,Right", true},
    {"Handbrake", "Handbrake", Set::Driving, Slot::Button, "Space", true},
    {"Nitrous", "Nitrous", Set::Driving, Slot::Button, "F", true},
    {"Camera", "Camera view", Set::Driving, Slot::Button, "C", true},
    {"Engine", "Engine on / off", Set::Driving, Slot::Button, "I", true},
    {"Lights", "Headlights", Set::Driving, Slot::Button, "L", true},
    {"GearUp", "Gear up", Set::Driving, Slot::Button, "Left Shift", true},
    {"GearDown", "Gear down", Set::Driving, Slot::Button, "Left Ctrl", true},
    {"LeftIndicator", "Turn left", Set::Driving, Slot::Button, "Q", true},
    {"RightIndicator", "Turn right", Set::Driving, Slot::Button, "R", true},
    {"Hazard", "Hazard lights", Set::Driving, Slot::Button, "Z", true},
    {"WalkForward", "Walk forward", Set::Walking, Slot::VerticalUp, "W,Up", false},
    {"WalkBack", "Walk back", Set::Walking, Slot::VerticalDown, "S,Down", false},
    {"WalkLeft", "Walk left", Set::Walking, Slot::HorizontalLeft, "A,Left", false},
    {"WalkRight", "Walk right", Set::Walking, Slot::HorizontalRight, "D,Right", false},
    {"EnterExit", "Get in / out", Set::Walking, Slot::Button, "E", true},
}};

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
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return folded;
}

bool SameKey(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

// Whether one key may serve both actions: never two actions read in the car (getting out is
// read there too), and across the sets only the same push of the same axis, since the input
// layer's axes take the keys of both.
bool MayShare(const KeyBindings::Action& a, const KeyBindings::Action& b) {
    if (a.set == b.set || (a.readInCar && b.readInCar)) {
        return false;
    }
    return a.slot == b.slot;
}

std::vector<std::string> KeysFor(Slot slot) {
    std::vector<std::string> keys;
    for (const KeyBindings::Action& action : kActions) {
        if (action.slot != slot) {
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

std::string FirstKey(std::string_view id) {
    std::vector<std::string> keys = KeyBindings::KeysOf(id);
    return keys.empty() ? std::string() : keys.front();
}

}  // namespace

std::span<const KeyBindings::Action> KeyBindings::Actions() {
    return kActions;
}

const KeyBindings::Action* KeyBindings::Find(std::string_view id) {
    for (const Action& action : kActions) {
        if (action.id == id) {
            return &action;
        }
    }
    return nullptr;
}

std::vector<std::string> KeyBindings::KeysOf(std::string_view id) {
    const Action* action = Find(id);
    if (action == nullptr) {
        return {};
    }
    const std::string key = ProfileKeys::KeyBindingKey(id);
    std::vector<std::string> chosen = Split(PrefsStore::GetString(key));
    return chosen.empty() ? Split(action->defaultKeys) : chosen;
}

std::string KeyBindings::Describe(std::string_view id) {
    std::string text;
    for (const std::string& key : KeysOf(id)) {
        text += (text.empty() ? "" : " / ") + key;
    }
    return text;
}

KeyBindings::BindResult KeyBindings::Bind(std::string_view id, std::string_view key) {
    const Action* action = Find(id);
    if (action == nullptr) {
        Log::Error("KeyBindings: there is no action \"{}\"; nothing was bound", id);
        return {false, "That action cannot be bound."};
    }
    if (Folded(key).empty() || Folded(key).starts_with("joystick")) {
        return {false, "Choose a key of the keyboard."};
    }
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

void KeyBindings::ResetToDefaults() {
    for (const Action& action : kActions) {
        PrefsStore::DeleteKey(ProfileKeys::KeyBindingKey(action.id));
    }
    Apply();
}

void KeyBindings::Apply() {
    // The d-pad moves the car and the walker whatever the keys.
    auto withPad = [](std::vector<std::string> keys, std::string_view pad) {
        keys.emplace_back(pad);
        return keys;
    };
    static_cast<void>(Input::SetAxisKeys("Vertical",
                                         withPad(KeysFor(Slot::VerticalDown), "joystick dpad down"),
                                         withPad(KeysFor(Slot::VerticalUp), "joystick dpad up")));
    static_cast<void>(Input::SetAxisKeys(
        "Horizontal", withPad(KeysFor(Slot::HorizontalLeft), "joystick dpad left"),
        withPad(KeysFor(Slot::HorizontalRight), "joystick dpad right")));

    const std::shared_ptr<VehicleSettings> settings = VehicleSettings::Shared();
    if (!settings) {
        return;
    }
    settings->handbrakeKB = FirstKey("Handbrake");
    settings->boostKB = FirstKey("Nitrous");
    settings->changeCameraKB = FirstKey("Camera");
    settings->startEngineKB = FirstKey("Engine");
    settings->lowBeamHeadlightsKB = FirstKey("Lights");
    settings->shiftGearUp = FirstKey("GearUp");
    settings->shiftGearDown = FirstKey("GearDown");
    settings->leftIndicatorKB = FirstKey("LeftIndicator");
    settings->rightIndicatorKB = FirstKey("RightIndicator");
    settings->hazardIndicatorKB = FirstKey("Hazard");
    settings->enterExitVehicleKB = FirstKey("EnterExit");
}

}  // namespace lurno
