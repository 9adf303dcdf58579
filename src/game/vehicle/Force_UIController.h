// The stunt-force drag button: a finger down on it opens the direction ring of the driving
// panel (Vexo_MobileButtons::ForceButtonEventDown), lifting it fires or cancels the drag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class Vexo_MobileButtons;

class Force_UIController : public Component, public PointerHandler {
    LURNO_COMPONENT(Force_UIController)
    Handle<Vexo_MobileButtons> mobileButtons;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace lurno
