#include "engine/input/Input.h"

#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace lurno {
namespace {

// Orders key names as one key whatever their case and spacing, without building a string per
// lookup.
struct KeyNameLess {
    using is_transparent = void;

    static int Compare(std::string_view a, std::string_view b) {
        size_t i = 0;
        size_t j = 0;
        while (true) {
            while (i < a.size() && a[i] == ' ') {
                ++i;
            }
            while (j < b.size() && b[j] == ' ') {
                ++j;
            }
            if (i == a.size() || j == b.size()) {
                return (i == a.size() ? 0 : 1) - (j == b.size() ? 0 : 1);
            }
            const int ca = std::tolower(static_cast<unsigned char>(a[i++]));
            const int cb = std::tolower(static_cast<unsigned char>(b[j++]));
            if (ca != cb) {
                return ca < cb ? -1 : 1;
            }
        }
    }
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};

struct KeyState {
    // Reported by devices since the previous frame.
    bool reportedDown = false;
    bool pressedSinceFrame = false;
    bool releasedSinceFrame = false;
    // This frame's state.
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
};

struct AxisState {
    float reported = 0.0f;
    float value = 0.0f;
};

struct InputState {
    std::map<std::string, KeyState, KeyNameLess> keys;
    std::map<std::string, AxisState, std::less<>> axes;
};

InputState& State() {
    static InputState state;
    return state;
}

const KeyState* FindKey(std::string_view key) {
    const auto& keys = State().keys;
    auto found = keys.find(key);
    return found == keys.end() ? nullptr : &found->second;
}

}  // namespace

bool Input::GetKey(std::string_view key) {
    const KeyState* state = FindKey(key);
    return state != nullptr && state->held;
}

bool Input::GetKeyDown(std::string_view key) {
    const KeyState* state = FindKey(key);
    return state != nullptr && state->wentDown;
}

bool Input::GetKeyUp(std::string_view key) {
    const KeyState* state = FindKey(key);
    return state != nullptr && state->wentUp;
}

float Input::GetAxis(std::string_view axis) {
    const auto& axes = State().axes;
    auto found = axes.find(axis);
    return found == axes.end() ? 0.0f : found->second.value;
}

void Input::SetKey(std::string_view key, bool down) {
    if (KeyNameLess::Compare(key, "") == 0) {
        Log::Error("Input: ignored a key report without a key name");
        return;
    }
    auto& keys = State().keys;
    auto found = keys.find(key);
    if (found == keys.end()) {
        found = keys.emplace(std::string(key), KeyState{}).first;
    }
    KeyState& state = found->second;
    if (down && !state.reportedDown) {
        state.pressedSinceFrame = true;
    } else if (!down && state.reportedDown) {
        state.releasedSinceFrame = true;
    }
    state.reportedDown = down;
}

void Input::SetAxis(std::string_view axis, float value) {
    if (axis.empty()) {
        Log::Error("Input: ignored an axis report without an axis name");
        return;
    }
    if (!std::isfinite(value)) {
        Log::Error("Input: axis \"{}\" was given {}; taking 0", axis, value);
        value = 0.0f;
    }
    auto& axes = State().axes;
    auto found = axes.find(axis);
    if (found == axes.end()) {
        found = axes.emplace(std::string(axis), AxisState{}).first;
    }
    found->second.reported = value;
}

void Input::Reset() {
    State() = InputState{};
}

void Input::LatchFrame() {
    for (auto& [name, state] : State().keys) {
        state.held = state.reportedDown;
        state.wentDown = state.pressedSinceFrame;
        state.wentUp = state.releasedSinceFrame;
        state.pressedSinceFrame = false;
        state.releasedSinceFrame = false;
    }
    for (auto& [name, state] : State().axes) {
        state.value = state.reported;
    }
}

}  // namespace lurno
