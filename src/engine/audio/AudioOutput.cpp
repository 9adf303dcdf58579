/*
 * Holds the pointer to the output in use and implements the silent output, which records requests
 * in place of sound. Play creates a source's record, UpdateSource refreshes it and Stop removes
 * it, while one-shots go to a separate short history.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioClip.h"

namespace lurno {
namespace {

SilentAudioOutput silentOutput;
AudioOutput* currentOutput = &silentOutput;

}  // namespace

AudioOutput& AudioOutput::Current() {
    return *currentOutput;
}

void AudioOutput::SetCurrent(AudioOutput* output) {
    currentOutput = output != nullptr ? output : &silentOutput;
}

void SilentAudioOutput::PlayOneShot(uint64_t sourceId, const AudioClip& clip, float volume) {
    ++oneShotCount_;
    // The 33rd one-shot pushes out the first, while the running count keeps rising.
    if (recentOneShots_.size() == kRecentOneShots) {
        recentOneShots_.erase(recentOneShots_.begin());
    }
    recentOneShots_.push_back({sourceId, clip.name, volume});
}

void SilentAudioOutput::Play(uint64_t sourceId, const AudioClip& clip, float volume, float pitch,
                             bool loop) {
    // Replaying a source reuses its record, so settings other than volume and pitch keep their
    // last values until the next update.
    SourcePlayback& playback = playing_[sourceId];
    playback.clip = clip.name;
    playback.loop = loop;
    playback.state.volume = volume;
    playback.state.pitch = pitch;
}

void SilentAudioOutput::Stop(uint64_t sourceId) {
    playing_.erase(sourceId);
}

void SilentAudioOutput::UpdateSource(uint64_t sourceId, const AudioSourceState& state) {
    // A source that sounds only through one-shots has no record, and an update must not create
    // one, or Playing would report a clip.
    if (auto found = playing_.find(sourceId); found != playing_.end()) {
        found->second.state = state;
    }
}

const SilentAudioOutput::SourcePlayback* SilentAudioOutput::Playing(uint64_t sourceId) const {
    auto found = playing_.find(sourceId);
    return found == playing_.end() ? nullptr : &found->second;
}

}  // namespace lurno
