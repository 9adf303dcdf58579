// Each catalogue car's engine note, synthesised once per run: the on-load, off-load and idle
// loops the engine sound mixes, and the one-shot of the engine starting. The loops are a whole
// number of engine cycles long (two turns of the crank), so they repeat without a seam; each
// cylinder's exhaust pulse falls in the cycle where the firing order puts it, which is what
// makes a twelve-cylinder scream and a four-cylinder thrum at the same revs.
#pragma once

#include <memory>

#include "content/cars/CarData.h"
#include "engine/audio/AudioClip.h"

namespace lurno {

struct EngineClips {
    std::shared_ptr<const AudioClip> on, off, idle, start;
};

class CarEngineSounds {
public:
    static constexpr int kSampleRate = 22050;
    // Crank speed the loops are made at: played at pitch 1 they sound these revs.
    static constexpr float kLoopRpm = 3000.0f;
    static constexpr float kIdleRpm = 1000.0f;

    // The car's clips, made on first use and registered in AudioClips under the car's name
    // followed by " Engine On", " Engine Off", " Engine Idle" and " Engine Start".
    static EngineClips For(const CarData& car);
};

}  // namespace lurno
