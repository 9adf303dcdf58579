// Class-wide (static) mutable state, and when it goes back to its start value.
//
// Every piece of class-wide state that the game or the engine changes while running is
// registered here once, with a reset and the moment it runs:
//   - ResetOn::SceneLoad: on every scene load, after the old scene's teardown and before the new
//     scene's objects wake, so that nothing of the old scene reaches the new one;
//   - ResetOn::NewRun: only when a new run starts (each test, a fresh session), because the
//     state must outlive scene changes (a flag set just before a load and read by the next
//     scene, a player kept across loads).
// A new run resets the scene-load entries too. The engine lists its entries in
// engine/EngineClassState.cpp, the game its own in game/GameClassState.cpp: declaring
// class-wide state means adding its line there.
//
// Everything runs on the main thread. Entries live for the process; a registered field must be
// static.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

namespace lurno {

enum class ResetOn { SceneLoad, NewRun };

class ClassState {
public:
    using Reset = std::function<void()>;

    // Registers `reset` under `name` (a "Class::field" the reader recognises). Registering a
    // name again replaces its entry, so a start-up that runs twice in a process adds nothing.
    static void Register(std::string name, ResetOn when, Reset reset);

    // A static field that goes back to `startValue`.
    template <typename T>
    static void Register(std::string name, ResetOn when, T& field,
                         std::type_identity_t<T> startValue) {
        Register(std::move(name), when,
                 [&field, startValue = std::move(startValue)] { field = startValue; });
    }

    // Runs the scene-load entries, in the order registered. The SceneManager calls it.
    static void ResetForSceneLoad();
    // Runs every entry, in the order registered: the process as it was at start-up.
    static void ResetAll();
};

}  // namespace lurno
