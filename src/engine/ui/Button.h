// A button: releasing a press on it calls the handlers bound to `onClick`, when interactable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class Button : public Component, public PointerHandler {
    LURNO_COMPONENT(Button)
    bool interactable = true;
    HandlerList<> onClick;

    bool isInteractable() const override { return interactable && isActiveAndEnabled(); }
    void OnPointerClick(const PointerEventData& /*event*/) override {
        if (isInteractable()) {
            onClick.Invoke();
        }
    }
};

}  // namespace lurno
