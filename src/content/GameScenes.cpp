#include "content/GameScenes.h"

#include <string>

#include "content/CloudSavePanel.h"
#include "content/GaragePanels.h"
#include "content/InterfaceSounds.h"
#include "content/MapProgression.h"
#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/DefaultScene.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LoadScreen.h"
#include "game/profile/CrashReporting.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/PushNotifications.h"

namespace lurno {
namespace {

// The push service's application identifier for this build.
constexpr const char* kPushServiceKey = "lurno-desktop";

GameObject& MenuCanvas(Scene& scene, std::string_view title) {
    GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
    UiBuilder::Panel(canvas, "Background", {0.07f, 0.08f, 0.11f, 1.0f}).raycastTarget = false;
    UiBuilder::Label(canvas, "Title", title, 54.0f);
    return canvas;
}

void LoadThroughScreen(GameObject& parent, std::string_view target, std::string_view label) {
    UiBuilder::MakeButton(parent, std::string(target), label,
                          [name = std::string(target)] { LoadScreen::LoadScene(name); });
}

void BuildBoot(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, "LURNO");
        Text& percent = UiBuilder::Label(canvas, "percentLoaded", "0%", 36.0f);
        Slider& slider = UiBuilder::MakeSlider(canvas, "LoadingSlider", 0.0f, 100.0f);
        DefaultScene& boot = scene.CreateObject("Boot").AddComponent<DefaultScene>();
        boot.percentLoaded = &percent;
        boot.LoadingSlider = &slider;
        GameObject& services = scene.CreateObject("Services");
        services.AddComponent<CrashReporting>();
        services.AddComponent<PushNotifications>().settings.pushServiceKey = kPushServiceKey;
    });
}

void BuildCharacters(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, "Choose your driver");
        LoadThroughScreen(canvas, "Garage", "Play");
    });
}

void BuildGarageMenu(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, "Choose a garage");
        LevelLoader& loader = canvas.AddComponent<LevelLoader>();
        for (std::string_view garage : {"Garage", "Garage2"}) {
            UiBuilder::MakeButton(
                canvas, std::string(garage), garage,
                [&loader, name = std::string(garage)] { loader.LoadLevel(name); });
        }
    });
}

void BuildGarage(SceneBuilder& builder, std::string_view title) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([title = std::string(title)](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, title);
        GameObject& maps = canvas.CreateChild("MapList");
        for (std::string_view map : ProfileKeys::MapNames()) {
            LoadThroughScreen(maps, map, map);
        }
        LoadThroughScreen(canvas, "GarageMenu", "Garages");
        LoadThroughScreen(canvas, "Characters", "Driver");
        GaragePanels::Add(scene, canvas, maps);
        CloudSavePanel::Add(scene, canvas);
    });
}

void BuildMap(SceneBuilder& builder, std::string_view name) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([name = std::string(name)](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, name);
        UiBuilder::MakeButton(canvas, "BackToGarage", "Garage", [] {
            const std::string garage = PrefsStore::GetString("SelectedGarageName");
            LoadScreen::LoadScene(garage.empty() ? "Garage" : garage);
        });
        MapProgression::Add(scene);
    });
}

}  // namespace

void GameScenes::Register() {
    InterfaceSounds::Register();
    SceneManager::Register(std::string(kBootScene), BuildBoot);
    SceneManager::Register("Characters", BuildCharacters);
    SceneManager::Register("GarageMenu", BuildGarageMenu);
    SceneManager::Register("Garage", [](SceneBuilder& b) { BuildGarage(b, "Garage"); });
    SceneManager::Register("Garage2", [](SceneBuilder& b) { BuildGarage(b, "Second garage"); });
    for (std::string_view map : ProfileKeys::MapNames()) {
        SceneManager::Register(std::string(map), [map](SceneBuilder& b) { BuildMap(b, map); });
    }
}

}  // namespace lurno
