// Where a car sends its sounds: one-shots (engine start, gear shifts, crashes, turbo blow-off),
// the looped reversing, nitrous and turbo sounds, and the engine and wind/brake mixing. The
// car's sound set implements it; a car without one uses this base, which plays nothing.
#pragma once

#include "game/car/VehicleSettings.h"

namespace lurno {

class CarController;

enum class CarOneShot { EngineStart, GearShift, Crash, TurboBlowOff };
enum class CarLoop { Reversing, Nitrous, Turbo };

class CarSoundSink {
public:
    virtual ~CarSoundSink() = default;

    // Plays `clip` once at `volume` (0..1). A null clip plays nothing.
    virtual void PlayOneShot(CarOneShot /*sound*/, const ClipRef& /*clip*/, float /*volume*/) {}
    // Starts (keeps) or stops a looped sound; `pitch` applies while it plays.
    virtual void SetLoop(CarLoop /*loop*/, bool /*playing*/, float /*pitch*/) {}
    // Current volume of a looped sound, 0..1.
    virtual float LoopVolume(CarLoop /*loop*/) const { return 0.0f; }
    // Engine-sound mixing, once per frame after the wheels were driven.
    virtual void ApplyEngineSound(const CarController& /*car*/) {}
    // Wind and brake levels, every frame.
    virtual void UpdateWindAndBrake(const CarController& /*car*/) {}
};

}  // namespace lurno
