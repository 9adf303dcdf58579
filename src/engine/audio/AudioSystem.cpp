/*
 * Passes one frame of sound state to the current output: the listener first, then each enabled
 * source that is sounding. The output is looked up every frame, so a swap takes effect by itself.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace lurno {

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    runtime_.RemoveSystem(*this);
}

void AudioSystem::EndFrame() {
    Sync(AudioOutput::Current(), Time::unscaledDeltaTime());
}

void AudioSystem::Sync(AudioOutput& output, float seconds) {
    output.UpdateListener(AudioListener::FrameState(seconds));
    for (AudioSource* source : AudioSource::Enabled()) {
        if (source->isSounding()) {
            output.UpdateSource(source->sourceId(), source->FrameState(seconds));
        } else {
            source->ForgetMotion();
        }
    }
    // Comes last: an output may start its waiting voices here, with this frame's settings already
    // in.
    output.EndFrame();
}

}  // namespace lurno
