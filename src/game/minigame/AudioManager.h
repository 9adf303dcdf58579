// Duolane's sounds on its own source, and the master volume switch of its settings.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class AudioSource;
class GameObject;

class AudioManager : public Component {
    LURNO_COMPONENT(AudioManager)
public:
    Handle<AudioSource> source;
    std::string clickSound = "click";
    std::string collectSound = "CollectStar";
    std::string loseSound = "NotEnough";
    // The sound toggle's two looks.
    Handle<GameObject> soundOnLook;
    Handle<GameObject> soundOffLook;

    void PlayClick();
    void PlayCollect();
    // Stops the music source first, so that the loss is heard alone.
    void PlayLose();
    // Master volume 0 becomes 1 and 1 becomes 0; another value is left alone.
    void ToggleSound();
    void ShowSoundLook();

private:
    void Play(const std::string& clip);
};

}  // namespace lurno
