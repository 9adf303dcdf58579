/*
 * Reads the two mode flags once at the start, shows one note for their combination and turns on
 * the matching parts. A flag changed later has no effect here.
 */
#include "game/modes/ModeSystem.h"

#include "engine/core/GameObject.h"
#include "game/flow/TextNote.h"
#include "game/modes/ModeManager.h"
#include "game/modes/PortalSystem.h"

namespace lurno {

void ModeSystem::Start() {
    const bool surf = ModeManager::surfMode;
    const bool portal = ModeManager::portalMode;
    // Tested first, since either single-mode branch would also match when both are on.
    if (surf && portal) {
        TextNote::TextNotification(kBothModesNote, kBothModesSeconds);
    } else if (portal) {
        TextNote::TextNotification(kPortalNote, kPortalSeconds);
    } else if (surf) {
        TextNote::TextNotification(kSurfNote, kSurfSeconds);
    } else {
        TextNote::TextNotification(kNoModeNote, kNoModeSeconds);
    }
    // Separate tests rather than an else chain, so both parts come on together.
    if (portal) {
        if (PortalSystem* portals = portalSystem.Get()) {
            portals->SetEnabled(true);
        }
    }
    if (surf) {
        if (GameObject* surface = water.Get()) {
            surface->SetActive(true);
        }
    }
}

}  // namespace lurno
