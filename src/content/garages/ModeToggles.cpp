/*
 * Builds a row of two equal buttons that share one newly made mode manager. A click hands the
 * pressed button's own object to that manager, which is how one handler serves both modes. Nothing
 * here stores the mode: the labels only show the passive state at the start.
 */
#include "content/garages/ModeToggles.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/ModeManager.h"

namespace lurno {

namespace {

constexpr float kHeight = 64.0f;

void AddToggle(GameObject& parent, ModeManager& modes, std::string_view name,
               std::string_view label, glm::vec2 at, float width) {
    GameObject& toggle = parent.CreateChild(std::string(name));
    UiBuilder::Place(toggle, {0.0f, 1.0f}, at, {width, kHeight});
    Image& background = toggle.AddComponent<Image>();
    background.color = UiTheme::kSurfaceRaised;
    UiBuilder::Round(background);
    Button& button = toggle.AddComponent<Button>();
    // Handles rather than references are captured, because the click comes long after this
    // function returns; if either object is gone by then, the click does nothing.
    button.onClick.AddListener(
        [owner = Handle<ModeManager>(&modes), self = Handle<GameObject>(&toggle)] {
            ModeManager* manager = owner.Get();
            GameObject* pressed = self.Get();
            if (manager != nullptr && pressed != nullptr) {
                manager->ActivePassiveModes(*pressed);
            }
        });
    // Created before the title so that it stays the toggle's child 0.
    Text& status = UiBuilder::Label(toggle, std::string(name) + "Status", ModeManager::kPassive,
                                    UiTheme::kSmallSize);
    UiBuilder::Place(status.gameObject(), {0.5f, 0.0f}, {0.0f, 5.0f}, {width, 24.0f});
    status.color = ModeManager::kPassiveColor;
    Text& title = UiBuilder::Label(toggle, "Text", label, UiTheme::kBodySize);
    UiBuilder::Place(title.gameObject(), {0.5f, 1.0f}, {0.0f, -4.0f}, {width, 32.0f});
}

}  // namespace

// Each call creates another manager, so call it once per scene.
void ModeToggles::Add(Scene& scene, GameObject& parent, glm::vec2 corner, float width) {
    ModeManager& modes = scene.CreateObject("ModeManager").AddComponent<ModeManager>();
    // With a gap of 10, a width of 410 would give two halves of 200.
    const float half = 0.5f * (width - UiTheme::kGap);
    AddToggle(parent, modes, ModeManager::kPortalButton, "Portal mode", corner, half);
    AddToggle(parent, modes, ModeManager::kSurfButton, "Surf mode",
              corner + glm::vec2(half + UiTheme::kGap, 0.0f), half);
}

}  // namespace lurno
