// The game's class-wide state, every field with its reset rule, registered with ClassState.
// Class-wide state that the game adds is registered in GameClassState.cpp, beside the rest.
#pragma once

namespace lurno {

class GameClassState {
public:
    // Registers the engine's entries and then the game's; calling it again changes nothing.
    // The game's start-up calls it with its scenes; game tests call it before each test's reset.
    static void Register();
};

}  // namespace lurno
