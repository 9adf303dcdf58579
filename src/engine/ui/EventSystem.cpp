#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"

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
                PointerRouter::PointerCancel(touch.fingerId);
                break;
        }
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    return PointerRouter::IsOverInterface(pointerId);
}

}  // namespace lurno
