// One command of an automation script, as read by ScriptParser and run by ScriptRunner.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PrefsStore.h"

namespace lurno {

enum class ScriptOp {
    Wait,           // seconds
    WaitScene,      // name, limit
    WaitVisible,    // name, limit
    Tap,            // name
    Press,          // name
    Release,        // name
    Key,            // name, down
    Axis,           // name, number
    SetPref,        // name (the key), kind, intValue / number / text
    ExpectPref,     // name (the key), text (the value as written)
    PrintPref,      // name (the key)
    ExpectText,     // name, text
    ExpectNumber,   // name, number (the least), maximum
    PrintText,      // name
    ExpectVisible,  // name
    ExpectHidden,   // name
    ExpectScene,    // name
    ExpectLog,      // text
    Screenshot,     // name (the file)
    WalkTo,         // name, limit
    WalkToVehicle,  // name ("car" or "bike"), limit
    EnterVehicle,   // limit
    ExitVehicle,    // limit
    ExpectState,    // name (the state), text (the value)
    PrintState,     // name
    WriteSequence,  // name (the key prefix), intValue (how many values)
    Quit,
    TouchCar,     // values: u, v
    DragToCar,    // name, values: u, v
    Drag,         // name, values: dx, dy
    ExpectPixel,  // name (the file), values: x, y, r, g, b, tolerance
    DriveRoute,   // limit
    TypeText,     // name (the text entry), text
    Force,        // name (the direction)
    TapScreen,    // values: x, y
};

struct ScriptCommand {
    // Limit of wait-scene, wait-visible, walk-to and the vehicle commands when the script gives
    // none, in game seconds.
    static constexpr float kDefaultLimit = 30.0f;
    // The longest wait or limit a script may ask for, in game seconds: a day. A script that
    // means to wait longer is a mistake, and would never end.
    static constexpr float kMaxWaitSeconds = 86400.0f;

    ScriptOp op = ScriptOp::Quit;
    int line = 0;  // 1-based line in the script
    std::string name;
    std::string text;
    // Seconds of a wait, limit of a conditional wait, axis value, or a float pref.
    float number = 0.0f;
    // The most an expect-number allows.
    float maximum = std::numeric_limits<float>::infinity();
    int32_t intValue = 0;
    PrefsStore::PrefKind kind = PrefsStore::PrefKind::None;
    bool down = false;
    // The numbers of touch-car, drag-to-car, drag, expect-pixel and tap-screen, in the order
    // written.
    std::vector<float> values;

    // The command's word in a script ("wait-scene").
    static std::string_view Word(ScriptOp op);
};

}  // namespace lurno
