// The loading canvas of a scene. Every scene change from a menu goes through
// LoadScreen::LoadScene: fade to black, load in the background with a percentage and a turning
// circle, then the new scene's own LoadScreen fades in from black.
//
// The canvas parts are found by name under the component's object: "LoadingPercent" (text),
// "LoadingScreen" (panel), "LoadingCircle", "LoadingBlackTransition" (full-screen image) and
// "LoadingTitleText". They are class-wide so that the current scene's canvas is the one used.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class Image;
class Scene;
class Text;

class LoadScreen : public Component {
    LURNO_COMPONENT(LoadScreen)
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kFadeOutWait = 0.03f;
    static constexpr float kFadeInWait = 0.02f;
    // The canvas parts, by object name.
    static constexpr std::string_view kPercentName = "LoadingPercent";
    static constexpr std::string_view kPanelName = "LoadingScreen";
    static constexpr std::string_view kCircleName = "LoadingCircle";
    static constexpr std::string_view kBlackTransitionName = "LoadingBlackTransition";
    static constexpr std::string_view kTitleTextName = "LoadingTitleText";

    static inline Handle<LoadScreen> instance;
    static inline Handle<Text> percentLoaded;
    static inline Handle<GameObject> loadingPanel;
    static inline Handle<GameObject> loadingCircle;
    static inline Handle<Image> blackTransition;
    static inline Handle<GameObject> loadingTitleText;

    // Fades out and loads `sceneName` through the current scene's loading canvas. Without one
    // (a scene built without it) the scene is loaded at once, with a log line.
    static void LoadScene(std::string_view sceneName);
    Sequence LoadAsyncOperation(std::string sceneName);
    Sequence BlackTransitionatOpeningScene();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(Scene& scene);
    void FindParts();
    static void SetBlackAlpha(float alpha);
    // Whether the black transition stops taps from reaching the scene below it.
    static void SetBlackBlocksTaps(bool blocks);

    Subscription sceneLoaded_;
    SequenceHandle fadeIn_;
};

}  // namespace lurno
