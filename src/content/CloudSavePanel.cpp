#include "content/CloudSavePanel.h"

#include <string>
#include <utility>

#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/profile/SaveSystem.h"

namespace lurno {

void CloudSavePanel::Add(Scene& scene, GameObject& canvas) {
    SaveSystem& save = scene.CreateObject("SaveSystem").AddComponent<SaveSystem>();
    Handle<SaveSystem> handle = save;
    GameObject& panel = canvas.CreateChild("CloudGamePanel");
    // The save system shows its pages by position: child 0 asks, child 1 confirms.
    GameObject& ask = panel.CreateChild("LoadOrNew");
    GameObject& confirm = panel.CreateChild("ConfirmNew");
    const std::pair<GameObject*, const char*> questions[] = {
        {&ask, "A saved game was found. Load it?"},
        {&confirm, "Start over? The saved game will be replaced."}};
    for (auto [page, question] : questions) {
        UiBuilder::Panel(*page, "Backdrop", {0.0f, 0.0f, 0.0f, 0.75f});
        UiBuilder::Label(*page, "Question", question, 36.0f);
    }
    const std::pair<GameObject*, const char*> buttons[] = {
        {&ask, "LoadGame"}, {&ask, "NewGame"}, {&confirm, "Yes"}, {&confirm, "No"}};
    for (auto [page, name] : buttons) {
        UiBuilder::MakeButton(*page, name, name, [handle, button = std::string(name)] {
            if (SaveSystem* system = handle.Get()) {
                system->CloudButton(button);
            }
        });
    }
    confirm.SetActive(false);
    panel.SetActive(false);
    save.cloudGame_Panel = panel;
}

}  // namespace lurno
