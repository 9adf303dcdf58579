// One run of the game: the runtime, the input system and the profile store, stepped one frame at
// a time by the boot run or the automation runner.
//
// Making a session starts a fresh runtime (clock at zero, no scene, nothing pressed); ending it
// unloads the scenes, running their hooks, and closes the profile. The scenes must be
// registered with the SceneManager before Start().
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace lurno {

class GameSession {
public:
    // `frameSeconds` is the length of every frame of headless and script runs, their fixed step.
    GameSession(std::string bootScene, float frameSeconds);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // Opens the profile at DataFolder::ProfileFile(). Returns false, after a log line, when it
    // cannot be saved; the game then goes on without saving, reading what the store still can
    // (zeros when nothing), and the boot scene tells the player why.
    bool OpenProfile();

    // Asks for the boot scene; it is built at the end of the first frame. Returns false, after a
    // log line, when no scene of that name is registered. Later calls only answer again.
    bool Start();
    bool started() const { return started_; }

    // Runs one frame and returns the seconds a wait should count for it: its game seconds, or
    // its unscaled seconds while the game is paused (time scale 0), so that a paused game
    // cannot hang a wait. A quit signal received meanwhile becomes a quit request.
    float StepFrame() { return StepFrame(frameSeconds_); }
    // The same for a frame that lasted `seconds` of real time (interactive play, FramePacer).
    float StepFrame(float seconds);

    // Runs before every frame, ahead of the runtime's own systems: the window's event polling,
    // so that a frame's input sees every event that arrived before it.
    void SetBeforeEachFrame(std::function<void()> call) { beforeEachFrame_ = std::move(call); }

    // Set by the game (Runtime::RequestQuit) or by a quit signal.
    bool quitRequested() const { return runtime_.quitRequested(); }
    void RequestQuit() { runtime_.RequestQuit(); }

    // Starts the session if needed and steps frames until the boot has handed over to another
    // scene (its name is returned), or until `limitSeconds` have passed or a quit was requested
    // (nothing is returned, with a log line).
    std::optional<std::string> RunBoot(float limitSeconds);

    const std::string& bootScene() const { return bootScene_; }
    float frameSeconds() const { return frameSeconds_; }

private:
    Runtime runtime_;
    InputSystem input_{runtime_};
    // Every scene's bodies, colliders and wheels step in this world.
    PhysicsWorld physics_{runtime_};
    std::string bootScene_;
    float frameSeconds_;
    bool started_ = false;
    std::function<void()> beforeEachFrame_;
};

}  // namespace lurno
