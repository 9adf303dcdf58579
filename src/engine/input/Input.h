// Keys, named axes, touches, the mouse, gamepads and tilt as the game reads them during a frame.
//
// Devices (the SDL bridge, the automation runner, tests) report changes whenever they happen;
// the InputSystem latches them at the start of each frame, so every reader in a frame sees the
// same state and each press or release shows as an edge for exactly one frame. A key pressed
// and released between two frames still shows both edges in the next one, and a finger that
// touched and lifted between two frames still shows Began, then Ended.
//
// Key names are compared without regard to case or spaces ("Left Shift", "leftshift" and
// "LeftShift" are one key). Gamepad buttons are keys too: "joystick button 0" (A) to
// "joystick button 9", and "joystick dpad up/down/left/right".
//
// Axes: "Horizontal" (left/right arrows, a/d, d-pad, left stick) and "Vertical" (down/up
// arrows, s/w, d-pad, left stick) are smoothed from the keys (VirtualAxis; SetAxisKeys rebinds
// them) and take the stick when it is pushed further; "Mouse X" and "Mouse Y" are the mouse
// movement of the frame in tenths of a pixel (+y up), and "Mouse ScrollWheel" the wheel's notches
// of the frame. Any axis can also be set directly (SetAxis), and the largest of its sources wins.
// Other axis names are exactly what was set.
//
// Positions are screen pixels with the origin at the lower-left corner of the window, +y up.
// Nothing here fails: a key never reported is up, an axis never set reads 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Touch.h"

namespace lurno {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

class Input {
public:
    // The device finger the mouse reports as; the mouse's left button acts as this finger.
    static constexpr long long kMouseFinger = -1;
    // Stick values inside this radius read as 0 (worn sticks rest off centre).
    static constexpr float kStickDeadZone = 0.19f;

    // Held during this frame.
    static bool GetKey(std::string_view key);
    // Went down (or up) since the previous frame.
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // A key that went down this frame (the first in name order), or empty: what a player
    // pressed to rebind an action.
    static std::string_view AnyKeyDown();

    // The keys that push a key-driven axis ("Horizontal", "Vertical") towards -1 and +1.
    // Returns false, after a log line, for an axis without keys.
    static bool SetAxisKeys(std::string_view axis, std::vector<std::string> negativeKeys,
                            std::vector<std::string> positiveKeys);
    // Adds an axis driven by keys as "Horizontal" and "Vertical" are (smoothed the same way, and
    // taking `stick` when it is pushed further; Count for none), or gives one already defined
    // these keys. A defined axis outlives Reset, which brings back the keys it was defined with.
    static void DefineKeyAxis(std::string_view axis, std::vector<std::string> negativeKeys,
                              std::vector<std::string> positiveKeys, GamepadAxis stick);
    // The axis value for this frame; not clamped ("Mouse X" is a movement, not a stick).
    static float GetAxis(std::string_view axis);
    // The axis without smoothing: -1, 0 or 1 from keys, else the stick or the value set.
    static float GetAxisRaw(std::string_view axis);

    // This frame's touches, in the order the fingers went down. The mouse is one of them while
    // its left button is held.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // The touch of that finger this frame, or null.
    static const Touch* FindTouch(int fingerId);

    static glm::vec2 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool gamepadConnected();
    // -1..1 for sticks (+y up), 0..1 for triggers, dead zone applied to sticks.
    static float GetGamepadAxis(GamepadAxis axis);
    static std::string_view GamepadButtonKey(GamepadButton button);

    // Gravity and motion in g (1 g lying still), in the landscape screen's frame: +x right,
    // +y up, +z out of the screen towards the player (so a phone lying face up reads
    // (0, 0, -1)). Without an accelerometer it is emulated from "Horizontal" and "Vertical":
    // a full push reads as the screen tilted by 90 degrees that way.
    static glm::vec3 acceleration();
    static bool accelerometerPresent();

    // Device side: each report takes effect at the start of the next frame. An empty name logs
    // and is ignored; a value that is not finite logs and is taken as 0.
    static void SetKey(std::string_view key, bool down);
    static void SetAxis(std::string_view axis, float value);
    static void TouchDown(long long deviceFinger, glm::vec2 position);
    static void TouchMove(long long deviceFinger, glm::vec2 position);
    static void TouchUp(long long deviceFinger, glm::vec2 position);
    static void TouchCancel(long long deviceFinger);
    static void SetMousePosition(glm::vec2 position);
    // Adds to this frame's "Mouse X" / "Mouse Y" movement, in pixels (+y up).
    static void AddMouseMotion(glm::vec2 pixels);
    // Adds to this frame's "Mouse ScrollWheel" axis, in wheel notches (+ away from the player).
    static void AddMouseScroll(float notches);
    static void SetMouseButton(int button, bool down);
    static void SetGamepadConnected(bool connected);
    // Values are clamped to the axis range.
    static void SetGamepadAxis(GamepadAxis axis, float value);
    static void SetGamepadButton(GamepadButton button, bool down);
    // Marks the accelerometer present; `g` as acceleration() returns it.
    static void SetAcceleration(glm::vec3 g);
    static void SetAccelerometerPresent(bool present);
    // Every finger lifted without a click: focus lost, or the scene was taken away.
    static void CancelAllTouches();

    // Every key up, every axis 0, no touches, nothing pending; the axes' keys as they were
    // first (or as DefineKeyAxis defined them).
    static void Reset();

private:
    friend class InputSystem;
    // Makes the reports since the previous frame this frame's state; `seconds` drives the
    // smoothing of the key axes.
    static void LatchFrame(float seconds);
};

}  // namespace lurno
