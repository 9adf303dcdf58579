// Keys and named axes as the game reads them during a frame.
//
// Devices (and the automation runner) report changes whenever they happen; the InputSystem
// latches them at the start of each frame, so every reader in a frame sees the same state and
// each press or release shows as an edge for exactly one frame. A key pressed and released
// between two frames still shows both edges in the next one.
//
// Key names are compared without regard to case or spaces ("Left Shift", "leftshift" and
// "LeftShift" are one key). Axis names are exact ("Horizontal", "Vertical", "Mouse X",
// "Mouse Y"). Nothing here fails: a key never reported is up and an axis never set reads 0.
#pragma once

#include <string_view>

namespace lurno {

class Input {
public:
    // Held during this frame.
    static bool GetKey(std::string_view key);
    // Went down (or up) since the previous frame.
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // The axis value for this frame; not clamped ("Mouse X" is a movement, not a stick).
    static float GetAxis(std::string_view axis);

    // Device side: each report takes effect at the start of the next frame. An empty name logs
    // and is ignored; a value that is not finite logs and is taken as 0.
    static void SetKey(std::string_view key, bool down);
    static void SetAxis(std::string_view axis, float value);

    // Every key up, every axis 0, nothing pending.
    static void Reset();

private:
    friend class InputSystem;
    // Makes the reports since the previous frame this frame's state.
    static void LatchFrame();
};

}  // namespace lurno
