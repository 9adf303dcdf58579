// Delivers pointers to interface elements: press, release, click, begin drag, drag, end drag,
// for several pointers at once. Real touches (hit-tested at their position) and the automation
// runner's taps (at the tapped element's screen centre) take this same path.
//
// An element without a RectTransform has no place on screen; pressing it by name delivers the
// events to it directly, without a hit test.
#pragma once

#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class GameObject;

class PointerRouter {
public:
    // Pixels a pointer must move from where it went down before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // Pointer `pointerId` goes down at `screen`: the topmost element there (UiQuery::Raycast)
    // is pressed when its nearest handler can be touched. Returns whether a handler was
    // pressed. A pointer already down is released first (without a click).
    static bool PointerDown(int pointerId, glm::vec2 screen);
    // Moves a pointer that is down; begins, continues a drag. Unknown pointers are ignored.
    static void PointerMove(int pointerId, glm::vec2 screen);
    // Lifts a pointer at `screen`: OnPointerUp, OnPointerClick when it is over the pressed
    // handler, OnEndDrag when it was dragging.
    static void PointerUp(int pointerId, glm::vec2 screen);
    // Lifts a pointer without a click (the touch was cancelled).
    static void PointerCancel(int pointerId);

    // Pointer `pointerId` goes down on `target`, at its screen centre: its nearest handler gets
    // OnPointerDown. Returns false (nothing happens) when the target has no handler, is not
    // interactable, or something else lies on top of it there.
    static bool Press(GameObject& target, int pointerId = 0);
    // Pointer `pointerId` goes up over `over` (at its centre) or over nothing: the pressed
    // handler gets OnPointerUp, and OnPointerClick when released over the same handler.
    static void Release(GameObject* over, int pointerId = 0);
    static bool IsPressed(int pointerId = 0);
    // The object whose handler pointer `pointerId` pressed, or null.
    static GameObject* PressedObject(int pointerId = 0);
    // True while pointer `pointerId` is down and went down over an interface element, handler
    // or not (touches that began on the interface are not the 3D view's).
    static bool IsOverInterface(int pointerId);
    // Forgets every pointer (a scene change releases nothing by itself).
    static void Clear();

private:
    struct Pointer {
        Handle<GameObject> pressed;        // owner of the pressed handler
        Handle<GameObject> dragCandidate;  // owner of the handler that would take a drag
        Handle<GameObject> dragging;       // owner of the handler taking the drag
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        bool overInterface = false;
        // Pressed by name without a place on screen: it must stay visible to click.
        bool unplaced = false;
        bool eligibleForClick = true;
        bool isDragging = false;
    };
    static Pointer& Begin(int pointerId, glm::vec2 screen);
    static void Finish(int pointerId, GameObject* over, glm::vec2 screen, bool allowClick);
    static PointerEventData Event(int pointerId, const Pointer& pointer, glm::vec2 delta = {});

    static inline std::map<int, Pointer> pointers_;
};

}  // namespace lurno
