/*
 * Checks clips for playability, converts 16-bit PCM to float samples and keeps a name-to-clip
 * table for the whole program. The conversion neither validates nor registers its result: Problem
 * and Register are separate steps for the caller.
 */
#include "engine/audio/AudioClip.h"

#include <map>

namespace lurno {
namespace {

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Library() {
    // Built on the first call, so clips can be registered even while other globals are being
    // initialised.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> library;
    return library;
}

}  // namespace

std::string_view AudioClip::Problem() const {
    // This test must come first: it keeps a channel count of 0 away from the modulo below.
    if (channels != 1 && channels != 2) {
        return "only mono and stereo clips play";
    }
    if (sampleRate <= 0) {
        return "the sample rate is not positive";
    }
    if (samples.empty()) {
        return "it holds no samples";
    }
    // Five samples with two channels leave a remainder of 1, half a stereo frame; mono always
    // passes.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        return "the stereo samples do not pair up";
    }
    return {};
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, int channels,
                                                std::span<const int16_t> pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples.reserve(pcm.size());
    for (int16_t value : pcm) {
        // Dividing by 32768 maps the whole 16-bit range into [-1, 1) exactly.
        clip->samples.push_back(static_cast<float>(value) / 32768.0f);
    }
    return clip;
}

void AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        // std::move only casts here, so the name is still readable as the key; the pointer changes
        // hands in the assignment.
        Library()[clip->name] = std::move(clip);
    }
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
    auto& library = Library();
    auto found = library.find(name);
    return found == library.end() ? nullptr : found->second;
}

void AudioClips::Clear() {
    // Drops only the table's shares; a clip still held elsewhere lives on.
    Library().clear();
}

}  // namespace lurno
