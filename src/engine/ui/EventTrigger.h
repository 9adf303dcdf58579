// Hands pointer events on its element to bound handlers, for widgets whose behaviour lives in
// another component (an on-screen steering wheel, a drag-to-aim button). Drags are taken only
// while a drag handler is bound, so a trigger with just a press handler inside a scroll view
// lets the view scroll.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class EventTrigger : public Component, public PointerHandler {
    LURNO_COMPONENT(EventTrigger)
    HandlerList<const PointerEventData&> onPointerDown;
    HandlerList<const PointerEventData&> onPointerUp;
    HandlerList<const PointerEventData&> onPointerClick;
    HandlerList<const PointerEventData&> onBeginDrag;
    HandlerList<const PointerEventData&> onDrag;
    HandlerList<const PointerEventData&> onEndDrag;

    bool isInteractable() const override { return isActiveAndEnabled(); }
    bool HandlesDrag() const override {
        return onBeginDrag.Count() + onDrag.Count() + onEndDrag.Count() > 0;
    }
    void OnPointerDown(const PointerEventData& event) override { onPointerDown.Invoke(event); }
    void OnPointerUp(const PointerEventData& event) override { onPointerUp.Invoke(event); }
    void OnPointerClick(const PointerEventData& event) override { onPointerClick.Invoke(event); }
    void OnBeginDrag(const PointerEventData& event) override { onBeginDrag.Invoke(event); }
    void OnDrag(const PointerEventData& event) override { onDrag.Invoke(event); }
    void OnEndDrag(const PointerEventData& event) override { onEndDrag.Invoke(event); }
};

}  // namespace lurno
