/*
 * Forwards presses and releases of its button to the linked Vexo_MobileButtons panel, and does
 * nothing while the handle yields no panel.
 */
#include "game/vehicle/Force_UIController.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/Vexo_MobileButtons.h"

namespace lurno {

void Force_UIController::OnPointerDown(const PointerEventData& event) {
    if (Vexo_MobileButtons* panel = mobileButtons.Get()) {
        // The pointer id goes along with the press only; the release call carries none.
        panel->ForceButtonEventDown(event.pointerId);
    }
}

void Force_UIController::OnPointerUp(const PointerEventData& /*event*/) {
    if (Vexo_MobileButtons* panel = mobileButtons.Get()) {
        panel->ForceButtonEventUp();
    }
}

void Force_UIController::RemapReferences(const CloneMap& map) {
    map.Remap(mobileButtons);
}

}  // namespace lurno
