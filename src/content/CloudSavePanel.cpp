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
    // The offer comes on a device's first visit whether or not the cloud holds a save.
    const std::pair<GameObject*, const char*> questions[] = {
        {&ask, "Continue from your cloud save, or start a new game?"},
        {&confirm, "Start a new game? A cloud save will be replaced."}};
    // Named after their page, so that a script can read either question.
    for (auto [page, question] : questions) {
        UiBuilder::Panel(*page, page->name() + "Backdrop", {0.0f, 0.0f, 0.0f, 0.75f});
        UiBuilder::Label(*page, page->name() + "Question", question, 36.0f);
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
