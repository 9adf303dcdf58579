#include "engine/audio/AudioClip.h"

#include <map>

namespace lurno {
namespace {

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> library;
    return library;
}

}  // namespace

void AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        Library()[clip->name] = std::move(clip);
    }
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
    auto& library = Library();
    auto found = library.find(name);
    return found == library.end() ? nullptr : found->second;
}

void AudioClips::Clear() {
    Library().clear();
}

}  // namespace lurno
