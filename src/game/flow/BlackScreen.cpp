/*
 * Counts the shared `ColorTime` up or down by frame time and shows it as the opacity of a black
 * image until one of the two ends is reached. `finished_` lets that end act once, even if Update
 * runs again afterwards.
 */
#include "game/flow/BlackScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace lurno {

void BlackScreen::Start() {
    ColorTime = reverse ? kReverseStart : 0.0f;
    image_ = gameObject().GetComponent<Image>();
    if (!image_) {
        Log::Error("BlackScreen: \"{}\" has no image to fade", gameObject().name());
    }
}

void BlackScreen::Update() {
    if (finished_) {
        return;
    }
    ColorTime += reverse ? -Time::deltaTime() : Time::deltaTime();
    if (Image* image = image_.Get()) {
        // Opacity is full from 1 on: a forward fade is black for its second half, and a reversed
        // one, starting at 1.5, begins to lighten after half a second.
        image->color = {0.0f, 0.0f, 0.0f, math::Clamp01(ColorTime)};
    }
    if (ColorTime >= kEnd) {
        finished_ = true;
        if (SceneManager::IsRegistered(SceneName)) {
            SceneManager::LoadScene(SceneName);
        } else {
            // Loading nothing would leave the player in front of a black screen for good.
            Log::Warning("BlackScreen: no scene to open (\"{}\"); removing the overlay", SceneName);
            GameObject::Destroy(gameObject());
        }
    } else if (ColorTime <= -kEnd) {
        // From 1.5 down to -2 takes 3.5 s, the last 2 of them fully clear.
        finished_ = true;
        GameObject::Destroy(gameObject());
    }
}

}  // namespace lurno
