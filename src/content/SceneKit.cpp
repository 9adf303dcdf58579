#include "content/SceneKit.h"

#include "content/UiBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/EventSystemChecker.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"

namespace lurno {

void SceneKit::AddCommon(Scene& scene) {
    scene.CreateObject("EventSystemChecker").AddComponent<EventSystemChecker>();
    GameObject& sounds = scene.CreateObject("SoundEffects");
    SoundEffects& player = sounds.AddComponent<SoundEffects>();
    player.audioSource = &sounds.AddComponent<AudioSource>();
    AddNotice(scene);
    AddLoadingCanvas(scene);
}

void SceneKit::AddLoadingCanvas(Scene& scene) {
    GameObject& canvas = UiBuilder::Canvas(scene, "LoadScreenCanvas", 100);
    canvas.AddComponent<LoadScreen>();
    GameObject& panel = canvas.CreateChild("LoadingScreen");
    // Drawn first, so the title, circle and percentage show over the black.
    Image& black = UiBuilder::Panel(panel, "LoadingBlackTransition", {0.0f, 0.0f, 0.0f, 0.0f});
    black.raycastTarget = true;
    UiBuilder::Label(panel, "LoadingTitleText", "LOADING", 48.0f);
    Image& circle = UiBuilder::Panel(panel, "LoadingCircle", {0.95f, 0.55f, 0.1f, 1.0f});
    circle.sprite = "LoadingCircle";
    circle.type = Image::Type::Filled;
    circle.fillMethod = Image::FillMethod::Radial360;
    circle.fillAmount = 0.75f;
    UiBuilder::Label(panel, "LoadingPercent", "0%", 36.0f);
    panel.SetActive(false);
}

void SceneKit::AddNotice(Scene& scene) {
    GameObject& canvas = UiBuilder::Canvas(scene, "NoticeCanvas", 90);
    Text& text = UiBuilder::Label(canvas, "TextNote", "", 30.0f);
    text.gameObject().AddComponent<TextNote>();
}

}  // namespace lurno
