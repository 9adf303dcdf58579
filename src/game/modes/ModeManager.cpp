/*
 * Flips the mode that a button's name selects and rewrites the button's status text to match. The
 * flags are static, so they carry the choice to later code until a new instance wakes and clears
 * them.
 */
#include "game/modes/ModeManager.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundEffects.h"

namespace lurno {

void ModeManager::Awake() {
    Reset();
}

void ModeManager::ActivePassiveModes(GameObject& button) {
    // Points at the chosen flag, so one path below serves both modes; it stays null for an unknown
    // name.
    bool* mode = nullptr;
    std::string_view sound;
    if (button.name() == kPortalButton) {
        mode = &portalMode;
        sound = kPortalSound;
    } else if (button.name() == kSurfButton) {
        mode = &surfMode;
        sound = kSurfSound;
    }
    LURNO_FAIL_IF(mode == nullptr, "ModeManager: \"{}\" is no mode's button", button.name());
    *mode = !*mode;
    if (*mode) {
        SoundEffects::PlaySound(sound);
    }
    GameObject* status = button.GetChild(0);
    Text* text = status != nullptr ? status->GetComponent<Text>() : nullptr;
    LURNO_FAIL_IF(text == nullptr, "ModeManager: \"{}\" has no status text", button.name());
    text->text = std::string(*mode ? kActive : kPassive);
    text->color = *mode ? kActiveColor : kPassiveColor;
}

}  // namespace lurno
