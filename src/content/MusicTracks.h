// The game's four music tracks, synthesised: each a loop of 60 to 120 s at 44.1 kHz (mono),
// with a chord progression on a pad, a bass line, drums and a lead melody, in its own mood:
// "Music/Open Road" (bright, major), "Music/Night Drive" (a minor cruise), "Music/Desert Heat"
// (a dry, driving minor) and "Music/Cold Summit" (slow and wide). Tracks are registered as
// AudioClip resources and made the first time one is loaded, so a run only pays for what it
// plays. AddPlayer gives a scene the music player (MainMusic) with these tracks in order.
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace lurno {

class GameObject;
class Scene;
struct AudioClip;

class MusicTracks {
public:
    static constexpr std::array<std::string_view, 4> kTracks{
        "Music/Open Road", "Music/Night Drive", "Music/Desert Heat", "Music/Cold Summit"};

    // Registers every track's resource. Safe to call more than once.
    static void Register();
    // The object "AudioSource" with the music player and its looping source, as a root of
    // `scene`; the player keeps the first of these for the whole run.
    static GameObject& AddPlayer(Scene& scene);
    // Synthesises track `index` (0..3); null, after a log line, for another index.
    static std::shared_ptr<AudioClip> Synthesise(int index);
};

}  // namespace lurno
