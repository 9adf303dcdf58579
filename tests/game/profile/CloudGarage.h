// A garage scene for cloud-save tests, registered as "Garage" over the game's own: the usual
// scene parts, a "City" button that leaves through the loading screen, and a SaveSystem with
// its new-or-load panel "CloudGamePanel" (pages "LoadOrNew" with "LoadGame" and "NewGame",
// "ConfirmNew" with "Yes" and "No"), hidden until the save system shows it.
#pragma once

#include <string>

#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/flow/LoadScreen.h"
#include "game/profile/SaveSystem.h"

namespace lurno::test {

inline void RegisterCloudGarage() {
    SceneManager::Register("Garage", [](SceneBuilder& builder) {
        builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
        builder.Step([](Scene& scene) {
            GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
            UiBuilder::MakeButton(canvas, "City", "City", [] { LoadScreen::LoadScene("City"); });
            SaveSystem& save = scene.CreateObject("SaveSystem").AddComponent<SaveSystem>();
            Handle<SaveSystem> handle = save;
            GameObject& panel = canvas.CreateChild("CloudGamePanel");
            GameObject& ask = panel.CreateChild("LoadOrNew");
            GameObject& confirm = panel.CreateChild("ConfirmNew");
            for (auto [page, name] : {std::pair{&ask, "LoadGame"}, std::pair{&ask, "NewGame"},
                                      std::pair{&confirm, "Yes"}, std::pair{&confirm, "No"}}) {
                UiBuilder::MakeButton(*page, name, name, [handle, button = std::string(name)] {
                    if (SaveSystem* system = handle.Get()) {
                        system->CloudButton(button);
                    }
                });
            }
            confirm.SetActive(false);
            panel.SetActive(false);
            save.cloudGame_Panel = panel;
        });
    });
}

}  // namespace lurno::test
