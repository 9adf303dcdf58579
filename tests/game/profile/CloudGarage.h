// A garage scene for cloud-save tests, registered as "Garage" over the game's own: the usual
// scene parts, a "City" button that leaves through the loading screen, and the garage's cloud
// save with its new-or-load panel, without the rest of the garage's menus.
#pragma once

#include "content/CloudSavePanel.h"
#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/flow/LoadScreen.h"

namespace lurno::test {

inline void RegisterCloudGarage() {
    SceneManager::Register("Garage", [](SceneBuilder& builder) {
        builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
        builder.Step([](Scene& scene) {
            GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
            UiBuilder::MakeButton(canvas, "City", "City", [] { LoadScreen::LoadScene("City"); });
            CloudSavePanel::Add(scene, canvas);
        });
    });
}

}  // namespace lurno::test
