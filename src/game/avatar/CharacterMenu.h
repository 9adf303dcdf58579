// The avatar choice screen, in its first form: choosing the avatar ("SelectChar") and the
// boot's shortcut past this screen once an avatar was chosen. The wardrobe joins it later.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class CharacterMenu : public Component {
    LURNO_COMPONENT(CharacterMenu)
public:
    // Set by the garage menu when it sends the player here, so the screen stays open.
    static inline bool isComeOtherScene = false;
    static inline bool isFirstSelection = false;

    // Confirms the avatar and goes on to the garage choice or the chosen garage.
    void SelectChar();

protected:
    void Awake() override;
};

}  // namespace lurno
