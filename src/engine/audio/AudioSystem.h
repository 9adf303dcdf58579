// Drives sound from the main loop: at the end of every frame it sends the listener and the
// settings of every sounding source to the current output, then lets the output tidy up.
// Making one installs it in the runtime; destroying it removes it. The runtime must outlive it.
// OpenAlAudioOutput::Open makes its own; a headless session may make one so that the silent
// output also sees positions and volumes.
#pragma once

#include "engine/core/Runtime.h"

namespace lurno {

class AudioOutput;

class AudioSystem : public RuntimeSystem {
public:
    explicit AudioSystem(Runtime& runtime);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    void EndFrame() override;

    // One frame's worth of updates to `output`, `seconds` after the previous one.
    static void Sync(AudioOutput& output, float seconds);

private:
    Runtime& runtime_;
};

}  // namespace lurno
