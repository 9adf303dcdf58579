// Plays an automation script against the real game, the way a tester would: tap buttons by
// their object names, hold keys, wait game seconds, set and read profile values, and expect
// texts, scenes, visibility and log lines, and take screenshots of the window.
//
// Commands before the first wait run before the first frame, so a script can prepare the
// profile the boot reads; the first wait starts the session's boot scene, and every command
// after it runs between two frames. Waits count game seconds, or unscaled seconds while the
// time scale is 0. Failures are written to `err` as "FILE:LINE: what was expected, what was
// found"; only print-pref and print-text write to `out`.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/ScriptCommand.h"

namespace lurno {

class CharacterController;
class GameSession;

class ScriptRunner {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    // Script and game not started: a script that cannot be read or parsed.
    static constexpr int kBadScript = 2;

    // `scriptName` prefixes every failure. The session should have its profile open and not be
    // started yet.
    ScriptRunner(GameSession& session, std::string scriptName, std::ostream& out,
                 std::ostream& err);

    // Runs the commands in order. Returns kPassed when all of them held (a `quit` ends the run
    // there), kFailed at the first that did not, and QuitSignal::kExitStatus when a quit signal
    // stopped the game first.
    int Run(const std::vector<ScriptCommand>& commands);

private:
    enum class WaitEnd { Done, TimedOut, Quit };

    // Returns what went wrong, empty when the command held.
    std::string Execute(const ScriptCommand& command);
    std::string WaitFor(const ScriptCommand& command);
    std::string Tap(const std::string& name);
    std::string Press(const std::string& name);
    std::string Release(const std::string& name);
    std::string ExpectPref(const std::string& key, const std::string& expected) const;
    std::string PrintPref(const std::string& key);
    std::string ExpectText(const std::string& name, const std::string& expected) const;
    std::string TypeText(const ScriptCommand& command);
    std::string ExpectNumber(const ScriptCommand& command) const;
    std::string PrintText(const std::string& name);
    // Writes the window's picture as a PNG; skipped with a log line when there is no window.
    std::string Screenshot(const std::string& file);
    // Walks the avatar into the trigger volume of `command.name` with a finger on the on-screen
    // "Joystick", re-aimed every frame from the camera's heading.
    std::string WalkTo(const ScriptCommand& command);
    // Walks the map's avatar on the joystick towards the door of the nearest active car or bike
    // ("car" / "bike") until the enter/exit button shows.
    std::string WalkToVehicle(const ScriptCommand& command);
    // Taps the enter/exit button the player sees and waits until the avatar is seated
    // (`enter`) or back on his feet beside the vehicle.
    std::string UseVehicle(const ScriptCommand& command, bool enter);
    // Drives the player's car along the current parking course's route with the gamepad's
    // triggers and the steering axis until the course is complete; fails when the car touches
    // a prop or `command.number` seconds pass first.
    std::string DriveRoute(const ScriptCommand& command);
    // expect-state and print-state over ScriptStates.
    std::string State(const ScriptCommand& command);

    struct StickAim {
        glm::vec3 goal{0.0f};
        bool arrived = false;
        bool gone = false;  // the goal went away
    };
    // Holds a finger on the on-screen stick and pushes it, every frame, the way `aim` says from
    // where the walking character stands, until it says arrived or gone, or `limit` passes.
    // Returns what went wrong; `end` says how the wait ended.
    std::string DragStick(std::string_view word, double limit,
                          const std::function<StickAim(CharacterController&)>& aim, WaitEnd& end);
    // The decal painter's touches on the car body, by texture coordinate, and drags of interface
    // elements, made as a finger would (the touches go through the input, like a device's).
    std::string TouchCar(const ScriptCommand& command);
    std::string Drag(const ScriptCommand& command);
    // A finger down at `from`, moved to `to` over a few frames and lifted there.
    std::string DragFinger(glm::vec2 from, glm::vec2 to, std::string_view word);
    // The stunt-force drag from "ForceButton" towards the ring's slice `command.name`.
    std::string Force(const ScriptCommand& command);
    // A touch on the 3D view at window pixels X, Y from the top-left corner.
    std::string TapScreen(const ScriptCommand& command);
    // Checks one pixel of a PNG (a path, or a name in the data folder), top-left origin.
    std::string ExpectPixel(const ScriptCommand& command) const;
    // Steps `frames` frames; false when the game quit meanwhile.
    bool StepFrames(int frames);
    // Writes the profile values KEY1 .. KEY<count> (each holding its number), a frame's worth
    // at a time, and each frame also saves the texture "KEY_Texture.png" in the data folder and
    // commits the cloud slot KEY with the last number written, once the previous commit has
    // answered. Prints "sequence KEY N", "texture KEY N" and "slot KEY N" to `out` once each
    // is kept. Writes that cannot be saved are not acknowledged, and the game plays on.
    std::string WriteSequence(const ScriptCommand& command);
    // Why the last StepUntil stopped early, or empty when it ended as asked.
    static std::string Stopped(std::string_view word, WaitEnd end);

    // Steps frames until `done` holds for the seconds counted so far (checked before every
    // frame, and with `atLeastOneFrame` only once a frame has run), or `limit` seconds have
    // passed, or the game wants to quit.
    WaitEnd StepUntil(const std::function<bool(double)>& done, double limit, bool atLeastOneFrame);
    int Fail(const ScriptCommand& command, const std::string& message);

    GameSession& session_;
    std::string scriptName_;
    std::ostream& out_;
    std::ostream& err_;
    // The pointer each held `press` went down with, by element name.
    std::map<std::string, int, std::less<>> heldPointers_;
    int nextPointer_ = 1;
    // The device finger of the runner's touches.
    long long nextFinger_ = 1000;
};

}  // namespace lurno
