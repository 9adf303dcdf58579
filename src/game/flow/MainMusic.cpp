/*
 * Keeps one music player alive across scenes and applies the saved volumes. Awake either finds
 * another live player, in which case it refreshes the volumes and destroys its own object, or
 * claims instance, finds or adds a source, writes the first-run settings and starts the track.
 * PlayTrack needs audioSource set, which Awake sees to before calling it.
 */
#include "game/flow/MainMusic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

float MainMusic::SavedVolume(std::string_view key, float fallback) {
    if (!PrefsStore::HasKey(key)) {
        return fallback;
    }
    const float volume = PrefsStore::GetFloat(key);
    // The check has to come before the clamp, because NaN passes through std::clamp unchanged. A
    // stored 1.7 is finite and becomes 1.
    LURNO_FAIL_IF_V(!std::isfinite(volume), fallback,
                    "MainMusic: \"{}\" holds {}, which is not a volume; using {}", key, volume,
                    fallback);
    return std::clamp(volume, 0.0f, 1.0f);
}

void MainMusic::ApplySavedVolumes() {
    AudioListener::volume = SavedVolume(ProfileKeys::kGlobalVolume, 1.0f);
    MainMusic* player = instance.Get();
    if (player != nullptr && player->audioSource) {
        player->audioSource->volume = SavedVolume(ProfileKeys::kMusicVolume, kFirstRunVolume);
    }
}

void MainMusic::Awake() {
    if (MainMusic* player = instance.Get(); player != nullptr && player != this) {
        ApplySavedVolumes();
        GameObject::Destroy(gameObject());
        return;
    }
    // Must be set before ApplySavedVolumes below, which reaches the source through instance.
    instance = this;
    if (!audioSource) {
        audioSource = gameObject().GetComponent<AudioSource>();
    }
    if (!audioSource) {
        audioSource = &gameObject().AddComponent<AudioSource>();
    }
    // The flag is written with the defaults, so a later run does not overwrite the player's own
    // settings.
    if (!BoolPrefs::GetBool(ProfileKeys::kAudioSourceStartOptions)) {
        BoolPrefs::SetBool(ProfileKeys::kIsMusicPlay, true);
        PrefsStore::SetFloat(ProfileKeys::kMusicVolume, kFirstRunVolume);
        BoolPrefs::SetBool(ProfileKeys::kAudioSourceStartOptions, true);
    }
    const bool playing = BoolPrefs::GetBool(ProfileKeys::kIsMusicPlay);
    if (!playing) {
        audioSource->Stop();
    }
    if (!firstSceneDone) {
        // Set even when music is off, so a player that wakes in a later scene does not start the
        // track by itself.
        firstSceneDone = true;
        if (playing) {
            PlayTrack(PrefsStore::GetInt(ProfileKeys::kOrderMusic));
        }
    }
    ApplySavedVolumes();
    if (gameObject().parent() != nullptr) {
        Log::Warning("MainMusic: \"{}\" is not a root object; it is not kept across scenes",
                     gameObject().name());
        return;
    }
    GameObject::KeepAcrossLoads(gameObject());
}

void MainMusic::PlayTrack(int index) {
    LURNO_FAIL_IF(musics.empty(), "MainMusic: no tracks to play");
    if (index < 0 || index >= static_cast<int>(musics.size())) {
        Log::Warning("MainMusic: no track {} of {}; playing the first", index, musics.size());
        index = 0;
    }
    auto clip = Resources::Load<AudioClip>(musics[static_cast<size_t>(index)]);
    // Index 0 is not tried again, as it would ask for the same resource.
    if (!clip && index != 0) {
        clip = Resources::Load<AudioClip>(musics.front());
    }
    if (!clip) {
        return;  // Resources logged the missing track
    }
    audioSource->clip = std::move(clip);
    audioSource->loop = true;
    audioSource->Play();
}

}  // namespace lurno
