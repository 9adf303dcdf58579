/*
 * Plays the game's sounds by clip name through one source; without a source they are silent. The
 * sound switch works on the listener's volume instead, then updates its two looks to match.
 */
#include "game/minigame/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace lurno {

void AudioManager::Play(const std::string& clip) {
    if (AudioSource* player = source.Get()) {
        player->PlayOneShot(AudioClips::Find(clip));
    }
}

void AudioManager::PlayClick() {
    Play(clickSound);
}

void AudioManager::PlayCollect() {
    Play(collectSound);
}

void AudioManager::PlayLose() {
    if (AudioSource* player = source.Get()) {
        player->Stop();
    }
    Play(loseSound);
}

void AudioManager::ToggleSound() {
    if (AudioListener::volume == 0.0f) {
        AudioListener::volume = 1.0f;
    } else if (AudioListener::volume == 1.0f) {
        AudioListener::volume = 0.0f;
    }
    ShowSoundLook();
}

// Any volume above 0 counts as on, so 0.5 shows the on look even though ToggleSound leaves that
// value alone.
void AudioManager::ShowSoundLook() {
    const bool on = AudioListener::volume > 0.0f;
    if (GameObject* look = soundOnLook.Get()) {
        look->SetActive(on);
    }
    if (GameObject* look = soundOffLook.Get()) {
        look->SetActive(!on);
    }
}

}  // namespace lurno
