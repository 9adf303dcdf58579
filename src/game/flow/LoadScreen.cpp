/*
 * Fades the screen to black, loads a scene behind it and fades in again, using two sequences that
 * share the class-wide canvas parts. LoadScene runs LoadAsyncOperation on the current instance;
 * when a scene has loaded, OnSceneLoaded looks the parts up, hides them and starts the fade-in.
 * Parts that are not found are tolerated, since each use checks its handle.
 */
#include "game/flow/LoadScreen.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lurno {
namespace {

void Show(GameObject* object, bool visible) {
    if (object != nullptr) {
        object->SetActive(visible);
    }
}

template <typename T>
void Show(const Handle<T>& part, bool visible) {
    if (T* component = part.Get()) {
        component->gameObject().SetActive(visible);
    }
}

}  // namespace

void LoadScreen::Awake() {
    instance = this;
}

void LoadScreen::OnEnable() {
    // The callback holds this, so the subscription must end in OnDisable.
    sceneLoaded_ =
        SceneManager::sceneLoaded.Subscribe([this](Scene& scene) { OnSceneLoaded(scene); });
}

void LoadScreen::OnDisable() {
    sceneLoaded_.Cancel();
}

void LoadScreen::LoadScene(std::string_view sceneName) {
    LoadScreen* current = instance.Get();
    if (current == nullptr || !current->isActiveAndEnabled()) {
        Log::Warning("LoadScreen: no loading canvas in this scene; loading \"{}\" at once",
                     sceneName);
        SceneManager::LoadScene(sceneName);
        return;
    }
    // Both sequences write the same image, and an unfinished fade-in would end by hiding the panel
    // and the black image in the middle of the load.
    current->StopSequence(current->fadeIn_);
    // The view is copied into a string because the sequence goes on after this call returns, when
    // the caller's characters may be gone.
    current->StartSequence(current->LoadAsyncOperation(std::string(sceneName)));
}

void LoadScreen::FindParts() {
    GameObject& root = gameObject();
    auto find = [&root](std::string_view name) {
        GameObject* part = root.FindDeepChild(name);
        if (part == nullptr) {
            Log::Error("LoadScreen: the loading canvas has no \"{}\"", name);
        }
        return part;
    };
    GameObject* percent = find(kPercentName);
    percentLoaded = percent != nullptr ? percent->GetComponent<Text>() : nullptr;
    loadingPanel = find(kPanelName);
    loadingCircle = find(kCircleName);
    GameObject* black = find(kBlackTransitionName);
    blackTransition = black != nullptr ? black->GetComponent<Image>() : nullptr;
    loadingTitleText = find(kTitleTextName);
}

void LoadScreen::OnSceneLoaded(Scene& /*scene*/) {
    FindParts();
    Show(loadingPanel.Get(), false);
    Show(loadingTitleText.Get(), false);
    Show(loadingCircle.Get(), false);
    Show(percentLoaded, false);
    Show(blackTransition, false);
    fadeIn_ = StartSequence(BlackTransitionatOpeningScene());
}

void LoadScreen::SetBlackAlpha(float alpha) {
    if (Image* image = blackTransition.Get()) {
        image->color = {0.0f, 0.0f, 0.0f, math::Clamp01(alpha)};
    }
}

void LoadScreen::SetBlackBlocksTaps(bool blocks) {
    if (Image* image = blackTransition.Get()) {
        image->raycastTarget = blocks;
    }
}

Sequence LoadScreen::BlackTransitionatOpeningScene() {
    Show(loadingPanel.Get(), true);
    Show(blackTransition, true);
    // The new scene can be played while it still fades in.
    SetBlackBlocksTaps(false);
    float alpha = 1.0f;
    SetBlackAlpha(alpha);
    // Twenty steps of 0.05, or one more depending on float rounding, so about 0.4 s at 0.02 s a
    // step; SetBlackAlpha clamps a value that falls below zero.
    while (alpha > 0.0f) {
        co_await Wait(kFadeInWait);
        alpha -= kFadeStep;
        SetBlackAlpha(alpha);
    }
    Show(blackTransition, false);
    Show(loadingPanel.Get(), false);
}

Sequence LoadScreen::LoadAsyncOperation(std::string sceneName) {
    Show(loadingPanel.Get(), true);
    Show(blackTransition, true);
    // The scene being left takes no more taps: a second tap would start a second load.
    SetBlackBlocksTaps(true);
    float alpha = 0.0f;
    // Raises alpha before each wait, so the screen is fully black, after about 0.6 s, before the
    // load is asked for.
    do {
        alpha += kFadeStep;
        SetBlackAlpha(alpha);
        co_await Wait(kFadeOutWait);
    } while (alpha < 1.0f);

    auto operation = SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {
        // Unknown scene (logged by the scene manager): give the player the current scene back.
        fadeIn_ = StartSequence(BlackTransitionatOpeningScene());
        co_return;
    }
    // Activation is held back until progress reaches 0.9, and the loop below gives the permission;
    // without that step the new scene would not be let in.
    operation->allowSceneActivation = false;
    Show(loadingTitleText.Get(), true);
    Show(loadingCircle.Get(), true);
    Show(percentLoaded, true);
    while (!operation->isDone()) {
        if (GameObject* circle = loadingCircle.Get()) {
            circle->transform().Rotate({0.0f, 0.0f, 1.0f}, Time::deltaTime());
        }
        if (Text* text = percentLoaded.Get()) {
            // Progress is a fraction, so 0.45 shows as 45%.
            text->text = fmt::format("{}%", math::RoundToInt(operation->progress() * 100.0f));
        }
        if (operation->progress() >= 0.9f) {
            operation->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

}  // namespace lurno
