#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Time.h"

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

uint64_t AudioSource::NextSourceId() {
    static uint64_t next = 1;
    return next++;
}

void AudioSource::Awake() {
    sourceId_ = NextSourceId();
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playing_ = true;
    playEndsAt_ = Time::unscaledTimeAsDouble() +
                  static_cast<double>(clip->lengthSeconds() / std::max(pitch, 0.01f));
    AudioOutput::Current().Play(sourceId_, *clip, volume, pitch, loop);
}

bool AudioSource::isPlaying() const {
    return playing_ && (loop || Time::unscaledTimeAsDouble() < playEndsAt_);
}

void AudioSource::Stop() {
    if (playing_) {
        playing_ = false;
        AudioOutput::Current().Stop(sourceId_);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (oneShot) {
        AudioOutput::Current().PlayOneShot(sourceId_, *oneShot, volume * volumeScale);
    }
}

}  // namespace lurno
