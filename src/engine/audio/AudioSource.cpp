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
    playback_.sourceId = NextSourceId();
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
    playback_.playing = true;
    playback_.endsAt = Time::unscaledTimeAsDouble() +
                       static_cast<double>(clip->lengthSeconds() / std::max(pitch, 0.01f));
    AudioOutput::Current().Play(playback_.sourceId, *clip, std::clamp(volume, 0.0f, 1.0f), pitch,
                                loop);
}

bool AudioSource::isPlaying() const {
    return playback_.playing && (loop || Time::unscaledTimeAsDouble() < playback_.endsAt);
}

void AudioSource::Stop() {
    if (playback_.playing) {
        playback_.playing = false;
        AudioOutput::Current().Stop(playback_.sourceId);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (oneShot) {
        AudioOutput::Current().PlayOneShot(playback_.sourceId, *oneShot,
                                           std::clamp(volume * volumeScale, 0.0f, 1.0f));
    }
}

}  // namespace lurno
