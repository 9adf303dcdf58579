// The background music player: one for the whole run, kept across scene loads. Every scene may
// carry one (on the object "AudioSource", beside its AudioSource); the first to wake becomes
// the player and later ones remove their objects. On the first scene of the run it starts the
// track named by "orderMusic" from `musics`, looped.
//
// Profile keys: "isMusicPlay", "musicVolume", "Global_Volume", "orderMusic", and the first-run flag
// "AudiouSource_StartOptions" (which writes music on, volume 0.12). A track that is not
// registered, or an order past the list, is logged and the first track plays instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class AudioSource;

class MainMusic : public Component {
    LURNO_COMPONENT(MainMusic)
public:
    static constexpr float kFirstRunVolume = 0.12f;

    // Resource names of the tracks (AudioClip resources), in order.
    std::vector<std::string> musics;
    // Set by the scene, or taken from the object when left empty.
    Handle<AudioSource> audioSource;

    static inline Handle<MainMusic> instance;
    // The first scene of the run has chosen its track.
    static inline bool firstSceneDone = false;

    // Starts track `index` of `musics` looped on the source (volume unchanged). An index out of
    // range is logged and plays track 0.
    void PlayTrack(int index);

    // The volume the profile keeps under `key`, 0..1: `fallback` when the key is missing, or,
    // with a log line, when it holds no number or an infinite one; clamped otherwise.
    static float SavedVolume(std::string_view key, float fallback);
    // The master volume ("Global_Volume", 1 when unset) and the music volume ("musicVolume")
    // as the profile keeps them, on the listener and the music player. Every scene's player
    // does this as it wakes, so no scene starts at another volume than the saved one.
    static void ApplySavedVolumes();

protected:
    void Awake() override;
};

}  // namespace lurno
