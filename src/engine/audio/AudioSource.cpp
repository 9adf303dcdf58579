/*
 * Starts and stops a source's sounds on the current output and works out each frame's settings for
 * it. Whether something is still sounding is judged by the unscaled clock against end times
 * computed at the start, not by asking the output. The id given in Awake ties all calls to the
 * output together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lurno {
namespace {

// Real seconds a clip lasts at `pitch`; a stalled pitch counts as very slow, not forever.
double PlayedLength(const AudioClip& clip, float pitch) {
    // A 2 second clip at pitch 0 counts as 200 seconds, and the floor also avoids dividing by
    // zero.
    return static_cast<double>(clip.lengthSeconds() / std::max(pitch, 0.01f));
}

}  // namespace

uint64_t AudioSource::NextSourceId() {
    static uint64_t next = 1;
    return next++;
}

void AudioSource::Awake() {
    // The id must exist before Play below sends it to the output.
    playback_.sourceId = NextSourceId();
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnEnable() {
    enabled_.push_back(this);
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(enabled_, this);
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playback_.playing = true;
    playback_.endsAt = Time::unscaledTimeAsDouble() + PlayedLength(*clip, pitch);
    AudioOutput::Current().Play(playback_.sourceId, *clip, std::clamp(volume, 0.0f, 1.0f),
                                std::max(pitch, 0.0f), loop);
}

bool AudioSource::isPlaying() const {
    // For a looping clip endsAt marks only the first pass, so clearing loop after that time makes
    // this false at once.
    return playback_.playing && (loop || Time::unscaledTimeAsDouble() < playback_.endsAt);
}

bool AudioSource::isSounding() const {
    return isPlaying() || Time::unscaledTimeAsDouble() < playback_.oneShotsEndAt;
}

void AudioSource::Stop() {
    // The flag stays set after a clip has run out, so Stop still reaches the output then, but a
    // second Stop does not.
    if (playback_.playing) {
        playback_.playing = false;
        AudioOutput::Current().Stop(playback_.sourceId);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    // Keeps the latest end: a 1 second one-shot started during a 5 second one must not shorten the
    // wait.
    playback_.oneShotsEndAt = std::max(
        playback_.oneShotsEndAt, Time::unscaledTimeAsDouble() + PlayedLength(*oneShot, pitch));
    AudioOutput::Current().PlayOneShot(
        playback_.sourceId, *oneShot,
        std::isnan(volume * volumeScale) ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

AudioSourceState AudioSource::FrameState(float seconds) {
    AudioSourceState state;
    // NaN passes a clamp untouched, and a device fed it goes silent or worse.
    state.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    state.pitch = std::max(pitch, 0.0f);
    state.spatial = spatialBlend > 0.5f;
    state.position = transform().position();
    state.minDistance = std::max(minDistance, 0.0f);
    // The far limit never falls below the near one: with a minimum of 10 and a maximum of 5, both
    // become 10.
    state.maxDistance = std::max(maxDistance, state.minDistance);
    state.rolloff = std::max(rolloff, 0.0f);
    // Without a remembered position there is nothing to measure from, so the velocity stays zero.
    // Otherwise 2 units in 0.5 seconds at a Doppler level of 0.5 give 2 units per second.
    if (state.spatial && playback_.moved && seconds > 0.0f) {
        state.velocity = (state.position - playback_.lastPosition) * (dopplerLevel / seconds);
    }
    // Stored for flat sources too, so one that turns spatial has a recent position to measure
    // from.
    playback_.lastPosition = state.position;
    playback_.moved = true;
    if (const auto* filter = gameObject().GetComponent<AudioHighPassFilter>();
        filter != nullptr && filter->isActiveAndEnabled()) {
        state.highPassGainLF = filter->GainLF();
    }
    return state;
}

}  // namespace lurno
