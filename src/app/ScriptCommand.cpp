/*
 * Maps each script operation to the word that stands for it in text. It is a plain switch without
 * state, so it can be called at any time and in any order.
 */
#include "app/ScriptCommand.h"

namespace lurno {

// Each word is the enumerator's name in lower case with hyphens between its parts, so
// WalkToVehicle gives "walk-to-vehicle". No two operations share a word; keep it so when adding
// one. The views point at string literals, which live as long as the program, so callers may keep
// them.
std::string_view ScriptCommand::Word(ScriptOp op) {
    switch (op) {
        case ScriptOp::Wait:
            return "wait";
        case ScriptOp::WaitScene:
            return "wait-scene";
        case ScriptOp::WaitVisible:
            return "wait-visible";
        case ScriptOp::Tap:
            return "tap";
        case ScriptOp::Press:
            return "press";
        case ScriptOp::Release:
            return "release";
        case ScriptOp::Key:
            return "key";
        case ScriptOp::Axis:
            return "axis";
        case ScriptOp::SetPref:
            return "set-pref";
        case ScriptOp::ExpectPref:
            return "expect-pref";
        case ScriptOp::PrintPref:
            return "print-pref";
        case ScriptOp::ExpectText:
            return "expect-text";
        case ScriptOp::ExpectNumber:
            return "expect-number";
        case ScriptOp::PrintText:
            return "print-text";
        case ScriptOp::ExpectVisible:
            return "expect-visible";
        case ScriptOp::ExpectHidden:
            return "expect-hidden";
        case ScriptOp::ExpectScene:
            return "expect-scene";
        case ScriptOp::ExpectLog:
            return "expect-log";
        case ScriptOp::Screenshot:
            return "screenshot";
        case ScriptOp::WalkTo:
            return "walk-to";
        case ScriptOp::WalkToVehicle:
            return "walk-to-vehicle";
        case ScriptOp::EnterVehicle:
            return "enter-vehicle";
        case ScriptOp::ExitVehicle:
            return "exit-vehicle";
        case ScriptOp::DriveRoute:
            return "drive-route";
        case ScriptOp::ExpectState:
            return "expect-state";
        case ScriptOp::PrintState:
            return "print-state";
        case ScriptOp::WriteSequence:
            return "write-sequence";
        case ScriptOp::Quit:
            return "quit";
        case ScriptOp::TouchCar:
            return "touch-car";
        case ScriptOp::DragToCar:
            return "drag-to-car";
        case ScriptOp::Drag:
            return "drag";
        case ScriptOp::ExpectPixel:
            return "expect-pixel";
        case ScriptOp::TypeText:
            return "type-text";
        case ScriptOp::Force:
            return "force";
        case ScriptOp::TapScreen:
            return "tap-screen";
    }
    // Reached only by a value that has no case above, such as an integer cast to the enum. With no
    // default label in the switch, compilers that check enum switches can warn when a new
    // operation is left out; adding a default would usually silence that.
    return "?";
}

}  // namespace lurno
