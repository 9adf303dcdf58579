// The engine's own class-wide state, registered with ClassState. The game's start-up calls
// Register before anything runs; engine tests call it before each test's reset.
#pragma once

namespace lurno {

class EngineClassState {
public:
    // Registers every engine entry; calling it again changes nothing.
    static void Register();
};

}  // namespace lurno
