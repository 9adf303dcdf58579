// Delivers pointer presses and releases to interface elements. Real touches (after the hit
// test) and the automation runner's taps take this same path.
#pragma once

#include <map>

#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class PointerRouter {
public:
    // Pointer `pointerId` goes down on `target`: its nearest handler gets OnPointerDown.
    // Returns false (nothing happens) when the target has no handler or is not interactable.
    static bool Press(GameObject& target, int pointerId = 0);
    // Pointer `pointerId` goes up over `over` (or over nothing): the pressed handler gets
    // OnPointerUp, and OnPointerClick when released over the same handler.
    static void Release(GameObject* over, int pointerId = 0);
    static bool IsPressed(int pointerId = 0);
    // Forgets every press (a scene change releases nothing by itself).
    static void Clear();

private:
    static inline std::map<int, Handle<GameObject>> pressed_;
};

}  // namespace lurno
