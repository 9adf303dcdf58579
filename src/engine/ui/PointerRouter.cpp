#include "engine/ui/PointerRouter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiQuery.h"

namespace lurno {

bool PointerRouter::Press(GameObject& target, int pointerId) {
    GameObject* owner = nullptr;
    PointerHandler* handler = UiQuery::FindHandler(target, &owner);
    if (handler == nullptr || !UiQuery::IsInteractable(target)) {
        return false;
    }
    pressed_[pointerId] = Handle<GameObject>(owner);
    handler->OnPointerDown(PointerEventData{pointerId, {}});
    return true;
}

void PointerRouter::Release(GameObject* over, int pointerId) {
    auto found = pressed_.find(pointerId);
    if (found == pressed_.end()) {
        return;
    }
    GameObject* pressedOwner = found->second.Get();
    pressed_.erase(found);
    if (pressedOwner == nullptr) {
        return;  // the pressed element is gone
    }
    PointerHandler* handler = UiQuery::FindHandler(*pressedOwner);
    if (handler == nullptr) {
        return;
    }
    const PointerEventData event{pointerId, {}};
    handler->OnPointerUp(event);
    GameObject* overOwner = nullptr;
    if (over != nullptr && UiQuery::FindHandler(*over, &overOwner) == handler &&
        overOwner == pressedOwner && UiQuery::IsInteractable(*pressedOwner)) {
        handler->OnPointerClick(event);
    }
}

bool PointerRouter::IsPressed(int pointerId) {
    auto found = pressed_.find(pointerId);
    return found != pressed_.end() && found->second;
}

void PointerRouter::Clear() {
    pressed_.clear();
}

}  // namespace lurno
