// The world held still while the player has a panel open over a map: game time stops, so the
// physics, the other drivers, timed sequences and every clock the player could lose by (a race's,
// a mission's) wait; the interface runs on, as do the waits of a script, which count unscaled
// time while nothing moves. Every sound is ducked meanwhile. Resume gives the world back the
// time scale it had, so play goes on exactly where it stopped.
//
// Pause and Resume may be called any number of times; only the first Pause takes the time scale
// and only the first Resume after it gives it back. Loading a scene resumes (class state).
#pragma once

namespace lurno {

class GamePause {
public:
    // The share of its volume every sound keeps while paused.
    static constexpr float kDuckedVolume = 0.25f;

    static void Pause();
    static void Resume();
    static bool paused() { return paused_; }

private:
    static inline bool paused_ = false;
    static inline float heldTimeScale_ = 1.0f;
};

}  // namespace lurno
