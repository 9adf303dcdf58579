#include "content/CloudSavePanel.h"

#include <string>
#include <utility>

#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
    const glm::vec2 centre{0.5f, 0.5f};
    // The question sits in the free middle of the garage, between its side columns, and
    // leaves the rest of the garage open to touch: a player may answer it later.
    const glm::vec2 dialog{500.0f, 250.0f};
    UiBuilder::Place(panel, centre, {0.0f, -30.0f}, dialog);
    // Named after their page, so that a script can read either question.
    for (auto [page, question] : questions) {
        UiBuilder::Fill(*page);
        Image& backdrop = UiBuilder::Panel(*page, page->name() + "Backdrop", UiTheme::kSurface);
        backdrop.sprite = UiSprites::Rounded(dialog, UiTheme::kRadius);
        Image& edge = UiBuilder::Icon(*page, page->name() + "Edge", "", UiTheme::kAccent,
                                      {dialog.x - 40.0f, 4.0f});
        UiBuilder::Place(edge.gameObject(), {0.5f, 1.0f}, {0.0f, 0.0f}, {dialog.x - 40.0f, 4.0f});
        Text& text =
            UiBuilder::Label(*page, page->name() + "Question", question, UiTheme::kHeadingSize);
        UiBuilder::Place(text.gameObject(), centre, {0.0f, 45.0f}, {440.0f, 110.0f});
    }
    struct Choice {
        GameObject* page;
        const char* name;
        const char* label;
        float x;
        bool accent;
    };
    const Choice choices[] = {{&ask, "LoadGame", "Load it", 115.0f, true},
                              {&ask, "NewGame", "New game", -115.0f, false},
                              {&confirm, "Yes", "Start over", 115.0f, true},
                              {&confirm, "No", "Keep it", -115.0f, false}};
    const glm::vec2 size{210.0f, 60.0f};
    for (const Choice& choice : choices) {
        Button& button = UiBuilder::MakeButton(
            *choice.page, choice.name, choice.label,
            [handle, name = std::string(choice.name)] {
                if (SaveSystem* system = handle.Get()) {
                    system->CloudButton(name);
                }
            },
            size);
        UiBuilder::Place(button.gameObject(), centre, {choice.x, -68.0f}, size);
        if (choice.accent) {
            UiBuilder::Accent(button);
        }
    }
    confirm.SetActive(false);
    panel.SetActive(false);
    save.cloudGame_Panel = panel;
}

}  // namespace lurno
