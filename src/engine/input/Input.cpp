/*
 * Collects device reports as they arrive and turns them into the state that game code reads for
 * one frame. The setters write to a single shared InputState, mostly into "reported" fields and
 * pending edge flags, and LatchFrame copies these into the fields the getters read and clears what
 * counts for one frame only. Touch reports go to the TouchTracker inside that state instead, which
 * is latched in the same call. Key-driven axes are worked out last, since they read the keys and
 * sticks just latched. Axes added by the game are also kept in a list outside InputState, so that
 * replacing the state does not lose them.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/input/TouchTracker.h"
#include "engine/input/VirtualAxis.h"

namespace lurno {
namespace {

// Orders key names as one key whatever their case and spacing, without building a string per
// lookup.
struct KeyNameLess {
    using is_transparent = void;

    // Walks both names in step and returns below, equal to or above 0. Spaces are skipped before
    // the end checks, so "a " equals "a" and a name of spaces alone equals "". When one name runs
    // out first it sorts first: "left" comes before "Left Shift".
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
            // The cast matters: tolower is undefined for a negative char, which a byte above 127
            // becomes where char is signed.
            const int ca = std::tolower(static_cast<unsigned char>(a[i++]));
            const int cb = std::tolower(static_cast<unsigned char>(b[j++]));
            if (ca != cb) {
                return ca < cb ? -1 : 1;
            }
        }
    }
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};

// The level and the edges are stored apart, so a quick tap is not lost: down then up between two
// latches gives wentDown and wentUp both true while held is false.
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

// LatchFrame does not clear reported, so a value given to SetAxis keeps counting each frame until
// it is set again. value includes the key smoothing and raw leaves it out.
struct AxisState {
    float reported = 0.0f;
    float value = 0.0f;
    float raw = 0.0f;
};

// Follows the same scheme as KeyState: reported and the two SinceFrame flags belong to the device
// side, the last three to the frame.
struct MouseButtonState {
    bool reported = false;
    bool pressedSinceFrame = false;
    bool releasedSinceFrame = false;
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
};

constexpr int kMouseButtons = 3;
constexpr size_t kGamepadAxes = static_cast<size_t>(GamepadAxis::Count);

struct SmoothedAxis {
    VirtualAxis keys;
    // The stick that can drive the axis as well, or Count for none.
    GamepadAxis stick = GamepadAxis::Count;
    // The smoothed key position carried from frame to frame, before the dead range is cut off and
    // without the stick.
    float keyValue = 0.0f;
};

// The axes a game added, with the keys it defined them with: the input state is made afresh on
// every Reset, and these are part of how it starts.
std::vector<SmoothedAxis>& DefinedAxes() {
    static std::vector<SmoothedAxis> defined;
    return defined;
}

std::vector<SmoothedAxis> DefaultAxes() {
    // The d-pad names here have to match the strings GamepadButtonKey returns, apart from case and
    // spaces, because SetGamepadButton reports the d-pad under those strings.
    VirtualAxis horizontal{.name = "Horizontal",
                           .negativeKeys = {"left", "a", "joystick dpad left"},
                           .positiveKeys = {"right", "d", "joystick dpad right"}};
    VirtualAxis vertical{.name = "Vertical",
                         .negativeKeys = {"down", "s", "joystick dpad down"},
                         .positiveKeys = {"up", "w", "joystick dpad up"}};
    std::vector<SmoothedAxis> axes{{horizontal, GamepadAxis::LeftX},
                                   {vertical, GamepadAxis::LeftY}};
    axes.insert(axes.end(), DefinedAxes().begin(), DefinedAxes().end());
    return axes;
}

// Puts `axis` in `axes` in place of the one of its name.
void Replace(std::vector<SmoothedAxis>& axes, const SmoothedAxis& axis) {
    // keyValue is left alone, so an axis given new keys while it is moving carries on from its
    // current position instead of jumping to 0.
    for (SmoothedAxis& existing : axes) {
        if (existing.keys.name == axis.keys.name) {
            existing.keys = axis.keys;
            existing.stick = axis.stick;
            return;
        }
    }
    axes.push_back(axis);
}

// Turns pixels into axis units: 25 pixels of movement read as 2.5. The wheel is not scaled by it.
constexpr float kMouseAxisSensitivity = 0.1f;

struct InputState {
    std::map<std::string, KeyState, KeyNameLess> keys;
    // Unlike key names, axis names are compared exactly, so "horizontal" is not "Horizontal".
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, AxisState, std::less<>> axes;
    std::vector<SmoothedAxis> smoothed = DefaultAxes();
    TouchTracker touches;
    glm::vec2 mouseReported{0.0f};
    glm::vec2 mouseShown{0.0f};
    // Motion and scroll are sums, since several reports can arrive within one frame. LatchFrame
    // sets them back to zero, while the mouse position simply keeps its last report.
    glm::vec2 mouseMotion{0.0f};
    float mouseScroll = 0.0f;
    std::array<MouseButtonState, kMouseButtons> mouseButtons{};
    bool gamepadConnected = false;
    std::array<float, kGamepadAxes> gamepadReported{};
    std::array<float, kGamepadAxes> gamepadShown{};
    bool accelerometerPresent = false;
    // One g into the screen, the reading of a phone lying face up, stands until a first report
    // arrives.
    glm::vec3 accelerationReported{0.0f, 0.0f, -1.0f};
    glm::vec3 accelerationShown{0.0f, 0.0f, -1.0f};
};

// Built on first use, so it does not depend on the order in which globals in different source
// files are initialised.
InputState& State() {
    static InputState state;
    return state;
}

// Null means the key was never reported. Map nodes stay put when other keys are added, so the
// pointer holds until Reset replaces the map.
const KeyState* FindKey(std::string_view key) {
    const auto& keys = State().keys;
    auto found = keys.find(key);
    return found == keys.end() ? nullptr : &found->second;
}

// Adds a zeroed entry when the name is new. The getters search the map themselves, so reading an
// unknown axis does not make it grow.
AxisState& AxisEntry(std::string_view axis) {
    auto& axes = State().axes;
    auto found = axes.find(axis);
    if (found == axes.end()) {
        found = axes.emplace(std::string(axis), AxisState{}).first;
    }
    return found->second;
}

// Keys on one side count once and opposite sides cancel: "a" with "left" gives -1, "a" with "d"
// gives 0. It reads the held state, so the keys must be latched before it runs.
float KeyTarget(const VirtualAxis& axis) {
    const auto anyHeld = [](const std::vector<std::string>& names) {
        return std::any_of(names.begin(), names.end(),
                           [](const std::string& name) { return Input::GetKey(name); });
    };
    return (anyHeld(axis.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(axis.negativeKeys) ? 1.0f : 0.0f);
}

// On a tie the later source wins: a value set outright beats the stick, the stick the keys.
float Larger(float a, float b) {
    return std::abs(b) >= std::abs(a) && b != 0.0f ? b : a;
}

float StickWithDeadZone(float value) {
    if (std::abs(value) < Input::kStickDeadZone) {
        return 0.0f;
    }
    // Rescaled so the stick still reaches full travel just past the dead zone.
    return std::copysign((std::abs(value) - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone),
                         value);
}

bool IsTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

// Used on the device side, where a bad button number is worth a log line. The getters check the
// range themselves and quietly return false.
bool ValidMouseButton(int button) {
    if (button < 0 || button >= kMouseButtons) {
        Log::Error("Input: ignored mouse button {}", button);
        return false;
    }
    return true;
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

// The view points at the name stored in the map, spelled as it was first reported, and must not be
// kept past Reset.
std::string_view Input::AnyKeyDown() {
    for (const auto& [name, key] : State().keys) {
        if (key.wentDown) {
            return name;
        }
    }
    return {};
}

// Changes only the live state and not the DefinedAxes list, so Reset undoes the rebinding. The
// smoothed position is kept.
bool Input::SetAxisKeys(std::string_view axis, std::vector<std::string> negativeKeys,
                        std::vector<std::string> positiveKeys) {
    for (SmoothedAxis& smoothed : State().smoothed) {
        if (smoothed.keys.name == axis) {
            smoothed.keys.negativeKeys = std::move(negativeKeys);
            smoothed.keys.positiveKeys = std::move(positiveKeys);
            return true;
        }
    }
    Log::Error("Input: \"{}\" is not an axis driven by keys; its keys are unchanged", axis);
    return false;
}

void Input::DefineKeyAxis(std::string_view axis, std::vector<std::string> negativeKeys,
                          std::vector<std::string> positiveKeys, GamepadAxis stick) {
    LURNO_ASSERT(!axis.empty(), "an axis needs a name");
    SmoothedAxis defined{.keys = {.name = std::string(axis),
                                  .negativeKeys = std::move(negativeKeys),
                                  .positiveKeys = std::move(positiveKeys)},
                         .stick = stick};
    // Stored twice on purpose: the first list lets a later Reset rebuild the axis, the second
    // makes it work from the next latch on.
    Replace(DefinedAxes(), defined);
    Replace(State().smoothed, defined);
}

float Input::GetAxis(std::string_view axis) {
    const auto& axes = State().axes;
    auto found = axes.find(axis);
    return found == axes.end() ? 0.0f : found->second.value;
}

float Input::GetAxisRaw(std::string_view axis) {
    const auto& axes = State().axes;
    auto found = axes.find(axis);
    return found == axes.end() ? 0.0f : found->second.raw;
}

const std::vector<Touch>& Input::touches() {
    return State().touches.touches();
}

// The pointer aims into the vector that touches() returns, so look the finger up again each frame
// instead of storing it.
const Touch* Input::FindTouch(int fingerId) {
    for (const Touch& touch : touches()) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

glm::vec2 Input::mousePosition() {
    return State().mouseShown;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && State().mouseButtons[button].held;
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && State().mouseButtons[button].wentDown;
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && State().mouseButtons[button].wentUp;
}

bool Input::gamepadConnected() {
    return State().gamepadConnected;
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    const size_t index = static_cast<size_t>(axis);
    // The cast to an unsigned type lets this one test also catch negative values, as well as
    // Count.
    if (index >= kGamepadAxes) {
        return 0.0f;
    }
    const float value = State().gamepadShown[index];
    return IsTrigger(axis) ? value : StickWithDeadZone(value);
}

std::string_view Input::GamepadButtonKey(GamepadButton button) {
    // Indexed by GamepadButton, so the names must stay in the order of that enum. They are
    // literals, so the returned view does not expire; a button out of range gives an empty view.
    static constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)>
        kNames = {"joystick button 0",  "joystick button 1",  "joystick button 2",
                  "joystick button 3",  "joystick button 4",  "joystick button 5",
                  "joystick button 6",  "joystick button 7",  "joystick button 8",
                  "joystick button 9",  "joystick dpad up",   "joystick dpad down",
                  "joystick dpad left", "joystick dpad right"};
    const size_t index = static_cast<size_t>(button);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

glm::vec3 Input::acceleration() {
    const InputState& state = State();
    if (state.accelerometerPresent) {
        return state.accelerationShown;
    }
    // Clamped because an axis set through SetAxis can hold any finite value.
    const float x = std::clamp(GetAxis("Horizontal"), -1.0f, 1.0f);
    const float y = std::clamp(GetAxis("Vertical"), -1.0f, 1.0f);
    // Pushes longer than 1 are shortened to 1 with their direction kept: x = y = 1 has length
    // 1.414 and becomes a tilt of about (0.707, 0.707).
    const float planar = std::min(1.0f, std::sqrt(x * x + y * y));
    const glm::vec2 tilt =
        planar > 0.0f ? glm::vec2(x, y) * (planar / std::sqrt(x * x + y * y)) : glm::vec2(0.0f);
    // z makes up the rest of a vector of length 1: a push of 0.6 to the right gives (0.6, 0,
    // -0.8), and no push gives (0, 0, -1).
    return {tilt.x, tilt.y, -std::sqrt(std::max(0.0f, 1.0f - planar * planar))};
}

bool Input::accelerometerPresent() {
    return State().accelerometerPresent;
}

void Input::SetKey(std::string_view key, bool down) {
    // Comparing through KeyNameLess also turns away names made only of spaces, which the map would
    // treat as the empty name.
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
    // Only a change of level makes an edge, so repeated down reports for a key that stays held do
    // not show as new presses.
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
    AxisEntry(axis).reported = value;
}

// The four touch calls pass straight to the tracker, whose list is brought up to date by the Latch
// call in LatchFrame.
void Input::TouchDown(long long deviceFinger, glm::vec2 position) {
    State().touches.Down(deviceFinger, position);
}

void Input::TouchMove(long long deviceFinger, glm::vec2 position) {
    State().touches.Move(deviceFinger, position);
}

void Input::TouchUp(long long deviceFinger, glm::vec2 position) {
    State().touches.Up(deviceFinger, position);
}

void Input::TouchCancel(long long deviceFinger) {
    State().touches.Cancel(deviceFinger);
}

void Input::CancelAllTouches() {
    State().touches.CancelAll();
}

void Input::SetMousePosition(glm::vec2 position) {
    InputState& state = State();
    state.mouseReported = position;
    // Tests the reported button, not the latched one, so the mouse finger follows the drag from
    // the moment of the press and is not moved while the button is up.
    if (state.mouseButtons[0].reported) {
        state.touches.Move(kMouseFinger, position);
    }
}

void Input::AddMouseMotion(glm::vec2 pixels) {
    State().mouseMotion += pixels;
}

void Input::AddMouseScroll(float notches) {
    if (!std::isfinite(notches)) {
        Log::Warning("Input: a mouse wheel movement of {} is not a number; taken as 0", notches);
        return;
    }
    State().mouseScroll += notches;
}

void Input::SetMouseButton(int button, bool down) {
    if (!ValidMouseButton(button)) {
        return;
    }
    InputState& state = State();
    MouseButtonState& mouse = state.mouseButtons[button];
    // A repeated report stops here, so it makes no second edge and sends the tracker no second
    // Down or Up for the mouse finger.
    if (down == mouse.reported) {
        return;
    }
    (down ? mouse.pressedSinceFrame : mouse.releasedSinceFrame) = true;
    mouse.reported = down;
    if (button == 0) {
        if (down) {
            state.touches.Down(kMouseFinger, state.mouseReported);
        } else {
            state.touches.Up(kMouseFinger, state.mouseReported);
        }
    }
}

void Input::SetGamepadConnected(bool connected) {
    InputState& state = State();
    state.gamepadConnected = connected;
    if (!connected) {
        // A pad pulled out mid-turn must not leave the car steering.
        state.gamepadReported.fill(0.0f);
        // Going through SetKey gives buttons that were down a normal release edge at the next
        // latch; those already up get none.
        for (size_t i = 0; i < static_cast<size_t>(GamepadButton::Count); ++i) {
            SetKey(GamepadButtonKey(static_cast<GamepadButton>(i)), false);
        }
    }
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    const size_t index = static_cast<size_t>(axis);
    if (index >= kGamepadAxes) {
        Log::Error("Input: ignored gamepad axis {}", index);
        return;
    }
    if (!std::isfinite(value)) {
        Log::Error("Input: gamepad axis {} was given {}; taking 0", index, value);
        value = 0.0f;
    }
    // The value is kept without the dead zone, which GetGamepadAxis applies on reading. A trigger
    // given -0.3 is stored as 0, a stick given -1.4 as -1.
    State().gamepadReported[index] = std::clamp(value, IsTrigger(axis) ? 0.0f : -1.0f, 1.0f);
}

void Input::SetGamepadButton(GamepadButton button, bool down) {
    const std::string_view key = GamepadButtonKey(button);
    if (key.empty()) {
        Log::Error("Input: ignored gamepad button {}", static_cast<int>(button));
        return;
    }
    SetKey(key, down);
}

void Input::SetAcceleration(glm::vec3 g) {
    // Unlike SetAxis, a bad reading is dropped whole: the last good one stays and the presence
    // flag is not touched.
    if (!(std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.z))) {
        Log::Error("Input: ignored an acceleration that is not finite");
        return;
    }
    InputState& state = State();
    state.accelerometerPresent = true;
    state.accelerationReported = g;
}

void Input::SetAccelerometerPresent(bool present) {
    State().accelerometerPresent = present;
}

// Smoothed positions, pending edges and the accelerometer flag go as well. DefinedAxes lies
// outside the state, and DefaultAxes reads it while the new one is built.
void Input::Reset() {
    State() = InputState{};
}

// Keys and gamepad values have to be latched before the smoothed axes, because KeyTarget and
// GetGamepadAxis read the latched copies; the other way round, those axes would lag a frame
// behind.
void Input::LatchFrame(float seconds) {
    InputState& state = State();
    for (auto& [name, key] : state.keys) {
        key.held = key.reportedDown;
        key.wentDown = key.pressedSinceFrame;
        key.wentUp = key.releasedSinceFrame;
        key.pressedSinceFrame = false;
        key.releasedSinceFrame = false;
    }
    for (MouseButtonState& mouse : state.mouseButtons) {
        mouse.held = mouse.reported;
        mouse.wentDown = mouse.pressedSinceFrame;
        mouse.wentUp = mouse.releasedSinceFrame;
        mouse.pressedSinceFrame = false;
        mouse.releasedSinceFrame = false;
    }
    state.touches.Latch(seconds);
    state.mouseShown = state.mouseReported;
    state.gamepadShown = state.gamepadReported;
    state.accelerationShown = state.accelerationReported;

    // Gives every known axis its set value first; the loops below then overwrite the axes that
    // have other sources too.
    for (auto& [name, axis] : state.axes) {
        axis.value = axis.reported;
        axis.raw = axis.reported;
    }
    for (SmoothedAxis& smoothed : state.smoothed) {
        const float target = KeyTarget(smoothed.keys);
        smoothed.keyValue = smoothed.keys.Step(smoothed.keyValue, target, seconds);
        // The dead range is cut from a copy. Writing the 0 back into keyValue would throw away
        // small steps, and a slow axis might never leave the dead range.
        const float keyValue =
            std::abs(smoothed.keyValue) < smoothed.keys.dead ? 0.0f : smoothed.keyValue;
        const float stick =
            smoothed.stick == GamepadAxis::Count ? 0.0f : GetGamepadAxis(smoothed.stick);
        AxisState& axis = AxisEntry(smoothed.keys.name);
        // With keys at 0.4, a stick at -0.7 and nothing set, value is -0.7; if the key target is
        // 1, raw is 1, because it uses the target in place of the smoothed position.
        axis.value = Larger(Larger(keyValue, stick), axis.reported);
        axis.raw = Larger(Larger(target, stick), axis.reported);
    }
    const glm::vec2 motion = state.mouseMotion * kMouseAxisSensitivity;
    // Cleared once taken, so each movement counts in one frame only and a still mouse reads 0.
    state.mouseMotion = glm::vec2(0.0f);
    const float scroll = state.mouseScroll;
    state.mouseScroll = 0.0f;
    for (const auto& [name, value] :
         {std::pair{"Mouse X", motion.x}, std::pair{"Mouse Y", motion.y},
          std::pair{"Mouse ScrollWheel", scroll}}) {
        AxisState& axis = AxisEntry(name);
        axis.value = Larger(value, axis.reported);
        // Mouse axes are not smoothed, so both readings are the same.
        axis.raw = axis.value;
    }
}

}  // namespace lurno
