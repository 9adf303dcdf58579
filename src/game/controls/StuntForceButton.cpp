/*
 * Forwards presses and releases on the button to the DrivingControls panel, and does nothing while
 * no panel is linked.
 */
#include "game/controls/StuntForceButton.h"

#include "engine/core/GameObject.h"
#include "game/controls/DrivingControls.h"

namespace lurno {

void StuntForceButton::OnPointerDown(const PointerEventData& event) {
    if (DrivingControls* panel = mobileButtons.Get()) {
        panel->ForceButtonEventDown(event.pointerId);
    }
}

void StuntForceButton::OnPointerUp(const PointerEventData& /*event*/) {
    // The finger's id goes over on the press alone; the release passes none.
    if (DrivingControls* panel = mobileButtons.Get()) {
        panel->ForceButtonEventUp();
    }
}

void StuntForceButton::RemapReferences(const CloneMap& map) {
    map.Remap(mobileButtons);
}

}  // namespace lurno
