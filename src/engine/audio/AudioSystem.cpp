#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"

namespace lurno {

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    runtime_.RemoveSystem(*this);
}

void AudioSystem::EndFrame() {
    Sync(AudioOutput::Current());
}

void AudioSystem::Sync(AudioOutput& output) {
    output.UpdateListener(AudioListener::State());
    for (const AudioSource* source : AudioSource::Enabled()) {
        if (source->isSounding()) {
            output.UpdateSource(source->sourceId(), source->State());
        }
    }
    output.EndFrame();
}

}  // namespace lurno
