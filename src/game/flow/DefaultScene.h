// The boot scene's loader: picks the first scene (the chosen garage, or the avatar choice on a
// new profile), loads it in the background with a progress text and bar, holds the finished load
// for 2.5 s, and prepares the games service and the graphics quality on the way. When the
// profile is not being saved it tells the player (SavingNotice) and holds the load until the
// notice has been shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Text;
class Slider;

class DefaultScene : public Component {
    LURNO_COMPONENT(DefaultScene)
    Handle<Text> percentLoaded;
    Handle<Slider> LoadingSlider;  // range 0 to 100

    static constexpr float kHoldSeconds = 2.5f;

    // The scene the boot opens for the current profile. A stored garage name that is not a scene
    // (a damaged profile) logs and falls back to the avatar choice.
    static std::string TargetScene();
    // Boot progress in percent, from the raw load progress (0 to 0.9 while building).
    static float ProgressPercent(float rawProgress);

protected:
    void Start() override;

private:
    Sequence LoadingSequence();
    static void ConfigureGamesService();
    static void ApplyGraphicsTier();

    std::string sceneName_;
    float holdSeconds_ = kHoldSeconds;
};

}  // namespace lurno
