/*
 * Keeps one sound player for the run and plays clips by name through its source. Start must have
 * run on the first player before PlaySound is heard.
 */
#include "game/flow/SoundEffects.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lurno {

void SoundEffects::Start() {
    if (instance && instance.Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    // The source set by the scene wins, then one already on the object; a new one is added last.
    if (!audioSource) {
        audioSource = gameObject().GetComponent<AudioSource>();
    }
    if (!audioSource) {
        audioSource = &gameObject().AddComponent<AudioSource>();
    }
    source = audioSource;
    GameObject::KeepAcrossLoads(gameObject());
}

void SoundEffects::PlaySound(std::string_view name) {
    AudioSource* player = source.Get();
    if (player == nullptr) {
        return;
    }
    auto clip = AudioClips::Find(name);
    if (!clip) {
        Log::Debug("SoundEffects: no clip named \"{}\"", name);
        return;
    }
    player->PlayOneShot(clip);
}

}  // namespace lurno
