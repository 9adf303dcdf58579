/*
 * Forwards the frame's touches to the PointerRouter by phase, and tells whether a finger is held
 * on the interface.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiQuery.h"

namespace lurno {

void EventSystem::ProcessTouches() {
    for (const Touch& touch : Input::touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerRouter::PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                PointerRouter::PointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerRouter::PointerUp(touch.fingerId, touch.position);
                break;
            case TouchPhase::Canceled:
                // No position is passed: the router finishes at the last one it recorded.
                PointerRouter::PointerCancel(touch.fingerId);
                break;
        }
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (PointerRouter::IsOverInterface(pointerId)) {
        return true;
    }
    // The raycast is only for touches in their first frame, so a finger that went down on the 3D
    // view and later slides over an element still answers false.
    const Touch* touch = Input::FindTouch(pointerId);
    return touch != nullptr && touch->phase == TouchPhase::Began &&
           UiQuery::Raycast(touch->position) != nullptr;
}

}  // namespace lurno
