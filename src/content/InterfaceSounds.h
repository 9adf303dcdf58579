// The interface sounds, synthesised at start-up and registered by their resource names.
#pragma once

#include <memory>
#include <string_view>

namespace lurno {

struct AudioClip;

class InterfaceSounds {
public:
    static constexpr int kSampleRate = 44100;

    // Registers every interface sound with AudioClips. Safe to call more than once.
    static void Register();
    // Builds one sound; null for a name that is not an interface sound.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
};

}  // namespace lurno
