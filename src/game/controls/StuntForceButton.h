// The stunt-force drag button: a finger down on it opens the direction ring of the driving
// panel (DrivingControls::ForceButtonEventDown), lifting it fires or cancels the drag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class DrivingControls;

class StuntForceButton : public Component, public PointerHandler {
    LURNO_COMPONENT(StuntForceButton)
    Handle<DrivingControls> mobileButtons;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace lurno
