// The motorbikes' sounds, synthesised once per run: each bike's engine as three loops (idle,
// low revs off the throttle, high revs on it; BikeControl mixes and pitches them), and the
// shared nitrous hiss, gear click and crash. The engines differ as their styles do: the sport
// bike's four cylinders scream, the naked bike's twin barks, the dirt bike's single thumps.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace lurno {

struct BikeEngineClips {
    std::shared_ptr<const AudioClip> idle, low, high;
};

class BikeSoundClips {
public:
    static constexpr int kSampleRate = 22050;

    // Registered in AudioClips as the bike's name followed by " Engine Idle", " Engine Low"
    // and " Engine High". An unknown name gets the twin.
    static BikeEngineClips Engine(std::string_view bikeName);
    static std::shared_ptr<const AudioClip> Nitro();
    static std::shared_ptr<const AudioClip> Gear();
    static std::shared_ptr<const AudioClip> Crash();
};

}  // namespace lurno
