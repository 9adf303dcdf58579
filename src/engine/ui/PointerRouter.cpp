/*
 * Follows each pointer from press to release and turns positions into handler calls. PointerDown
 * records who was pressed and who could take a drag; PointerMove starts the drag past the
 * threshold and may take the press away; PointerUp and PointerCancel end in Finish, which raises
 * up, then possibly click, then end drag. Press and Release feed the same records from a target
 * object instead of a position. Moves and releases of an id without a record do nothing.
 */
#include "engine/ui/PointerRouter.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"

namespace lurno {
namespace {

// The handler of `owner` as FindHandler sees it (the owner holds it itself).
PointerHandler* HandlerOf(GameObject* owner) {
    return owner != nullptr ? UiQuery::FindHandler(*owner) : nullptr;
}

PointerHandler* DragHandlerOf(GameObject* owner) {
    return owner != nullptr ? UiQuery::FindDragHandler(*owner) : nullptr;
}

// The rectangle that places `object` on screen, when it is on a canvas.
const RectTransform* PlacedRect(const GameObject& object) {
    const auto* rect = object.GetComponentInParent<RectTransform>();
    return rect != nullptr && rect->canvas() != nullptr ? rect : nullptr;
}

}  // namespace

PointerEventData PointerRouter::Event(int pointerId, const Pointer& pointer, glm::vec2 delta) {
    return PointerEventData{pointerId, pointer.position, delta, pointer.pressPosition};
}

PointerRouter::Pointer& PointerRouter::Begin(int pointerId, glm::vec2 screen) {
    // A second down without an up cancels the old press first, so its handler still gets
    // OnPointerUp.
    if (pointers_.contains(pointerId)) {
        PointerCancel(pointerId);
    }
    Pointer& pointer = pointers_[pointerId];
    pointer.pressPosition = screen;
    pointer.position = screen;
    return pointer;
}

bool PointerRouter::PointerDown(int pointerId, glm::vec2 screen) {
    Pointer& pointer = Begin(pointerId, screen);
    GameObject* hit = UiQuery::Raycast(screen);
    if (hit == nullptr) {
        return false;
    }
    // Set before looking for a handler, so a finger on a plain graphic also counts as over the
    // interface.
    pointer.overInterface = true;
    GameObject* owner = nullptr;
    PointerHandler* handler = UiQuery::FindHandler(*hit, &owner);
    GameObject* dragOwner = nullptr;
    // Recorded before the press is checked, so a press that is refused below can still turn into a
    // drag.
    if (UiQuery::FindDragHandler(*hit, &dragOwner) != nullptr) {
        pointer.dragCandidate = Handle<GameObject>(dragOwner);
    }
    if (handler == nullptr || !UiQuery::AcceptsPointer(*owner)) {
        return false;
    }
    // Stored before the handler runs, so IsPressed and PressedObject already know the press inside
    // OnPointerDown.
    pointer.pressed = Handle<GameObject>(owner);
    handler->OnPointerDown(Event(pointerId, pointer));
    return true;
}

void PointerRouter::PointerMove(int pointerId, glm::vec2 screen) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) {
        return;
    }
    Pointer& pointer = found->second;
    const glm::vec2 delta = screen - pointer.position;
    if (delta == glm::vec2(0.0f)) {
        return;
    }
    pointer.position = screen;
    if (!pointer.isDragging) {
        GameObject* candidate = pointer.dragCandidate.Get();
        // Measured from the press and not from the last move, so many small moves add up to a
        // drag.
        if (candidate == nullptr || glm::length(screen - pointer.pressPosition) < kDragThreshold) {
            return;
        }
        PointerHandler* dragHandler = DragHandlerOf(candidate);
        // Leaves isDragging false, so the next move tries again.
        if (dragHandler == nullptr || !UiQuery::AcceptsPointer(*candidate)) {
            return;
        }
        pointer.isDragging = true;
        pointer.dragging = pointer.dragCandidate;
        // A drag taken by another handler (a list under its button) ends the press: the
        // button comes up and will not click.
        GameObject* pressed = pointer.pressed.Get();
        // When the pressed object takes the drag itself, the press stays and a click can still
        // follow on release.
        if (pressed != nullptr && pressed != candidate) {
            if (PointerHandler* handler = HandlerOf(pressed)) {
                handler->OnPointerUp(Event(pointerId, pointer, delta));
            }
            pointer.pressed = {};
            pointer.eligibleForClick = false;
        }
        dragHandler->OnBeginDrag(Event(pointerId, pointer, delta));
    }
    // Looked up afresh because OnBeginDrag may have removed the object. The move that starts a
    // drag raises both calls with the same delta.
    if (PointerHandler* dragHandler = DragHandlerOf(pointer.dragging.Get())) {
        dragHandler->OnDrag(Event(pointerId, pointer, delta));
    }
}

void PointerRouter::PointerUp(int pointerId, glm::vec2 screen) {
    if (!pointers_.contains(pointerId)) {
        return;
    }
    // Delivers the last stretch first, so a flick whose distance only shows at release still
    // drags. The raycast comes after it, since drag handlers may have moved what lies under the
    // pointer.
    PointerMove(pointerId, screen);
    Finish(pointerId, UiQuery::Raycast(screen), screen, true);
}

void PointerRouter::PointerCancel(int pointerId) {
    auto found = pointers_.find(pointerId);
    if (found != pointers_.end()) {
        Finish(pointerId, nullptr, found->second.position, false);
    }
}

void PointerRouter::Finish(int pointerId, GameObject* over, glm::vec2 screen, bool allowClick) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) {
        return;
    }
    // Copied and erased before any handler runs: a handler that calls back sees the pointer as up,
    // and can press the same id again without its new record being lost.
    Pointer pointer = found->second;
    pointers_.erase(found);
    pointer.position = screen;
    const PointerEventData event = Event(pointerId, pointer);
    GameObject* pressed = pointer.pressed.Get();
    if (PointerHandler* handler = HandlerOf(pressed)) {
        handler->OnPointerUp(event);
        // The release may land on a child of the pressed object, as long as it resolves to the
        // same handler and owner.
        GameObject* overOwner = nullptr;
        // The up handler may have destroyed or disabled things: look again before clicking.
        if (allowClick && pointer.eligibleForClick && over != nullptr &&
            UiQuery::FindHandler(*over, &overOwner) == handler && overOwner == pressed &&
            (pointer.unplaced ? UiQuery::IsTappable(*pressed)
                              : UiQuery::AcceptsPointer(*pressed))) {
            handler->OnPointerClick(event);
        }
    }
    // Runs for cancels too, so a handler that saw the drag begin can clean up.
    if (pointer.isDragging) {
        if (PointerHandler* dragHandler = DragHandlerOf(pointer.dragging.Get())) {
            dragHandler->OnEndDrag(event);
        }
    }
}

bool PointerRouter::Press(GameObject& target, int pointerId) {
    GameObject* owner = nullptr;
    PointerHandler* handler = UiQuery::FindHandler(target, &owner);
    if (handler == nullptr || !UiQuery::IsTappable(target)) {
        return false;
    }
    // A target on a canvas is pressed at its centre through PointerDown, just like a finger.
    if (const RectTransform* rect = PlacedRect(target)) {
        const glm::vec2 centre = rect->ScreenRect().center();
        GameObject* hit = UiQuery::Raycast(centre);
        GameObject* hitOwner = nullptr;
        if (hit == nullptr || UiQuery::FindHandler(*hit, &hitOwner) != handler ||
            hitOwner != owner) {
            return false;  // covered by another element, as a finger would find it
        }
        return PointerDown(pointerId, centre);
    }
    // Without a place on screen there is no raycast, and no drag candidate is set, so moves cannot
    // start a drag.
    Pointer& pointer = Begin(pointerId, {});
    pointer.overInterface = true;
    pointer.unplaced = true;
    pointer.pressed = Handle<GameObject>(owner);
    handler->OnPointerDown(Event(pointerId, pointer));
    return true;
}

void PointerRouter::Release(GameObject* over, int pointerId) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) {
        return;
    }
    if (over == nullptr) {
        // Clicks are allowed here, but a null target rules them out: the handler only gets the up.
        Finish(pointerId, nullptr, found->second.position, true);
        return;
    }
    if (const RectTransform* rect = PlacedRect(*over)) {
        // Goes through PointerMove on the way, so releasing over a distant object can start a
        // drag.
        PointerUp(pointerId, rect->ScreenRect().center());
        return;
    }
    Finish(pointerId, over, found->second.position, true);
}

bool PointerRouter::IsPressed(int pointerId) {
    auto found = pointers_.find(pointerId);
    // Turns false when a drag takes the press away, while IsOverInterface stays true until the
    // pointer is finished.
    return found != pointers_.end() && found->second.pressed;
}

GameObject* PointerRouter::PressedObject(int pointerId) {
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() ? found->second.pressed.Get() : nullptr;
}

bool PointerRouter::IsOverInterface(int pointerId) {
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.overInterface;
}

void PointerRouter::Clear() {
    // Drops the records silently: unlike PointerCancel, no handler hears of it.
    pointers_.clear();
}

}  // namespace lurno
