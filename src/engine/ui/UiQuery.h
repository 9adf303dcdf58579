// Questions about interface elements as a player sees them: is this visible, can it be touched.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace lurno {

class GameObject;
class PointerHandler;

class UiQuery {
public:
    // The product of the alphas of every canvas group on the object and above it.
    static float GroupAlpha(const GameObject& object);
    // Active in the hierarchy, not faded out by a canvas group, and, when the object draws
    // (has a Graphic), that graphic is enabled and not fully transparent.
    static bool IsVisible(const GameObject& object);
    // Visible, no canvas group above blocks it, and its pointer handler (if it is a button or a
    // slider) is interactable.
    static bool IsTappable(const GameObject& object);
    // Can take a pointer where it lies, seen or not (a transparent image is a touch area):
    // active, under no canvas group that is not interactable, does not block pointers or is
    // faded out, and its nearest pointer handler (if any) is interactable.
    static bool AcceptsPointer(const GameObject& object);
    // The nearest pointer handler on the object or above it, or null.
    static PointerHandler* FindHandler(const GameObject& object, GameObject** owner = nullptr);
    // The nearest handler that takes drags on the object or above it, or null.
    static PointerHandler* FindDragHandler(const GameObject& object, GameObject** owner = nullptr);
    // The topmost element under a screen point (pixels, origin lower-left), or null. Canvases
    // are searched from the highest sortingOrder down; within one, later siblings and children
    // come before earlier siblings and parents, as they are drawn over them. An element counts
    // when its Graphic is enabled and a raycast target, its rectangle holds the point (only the
    // filled part of a filled Image), every RectMask2D above it holds the point too, and no
    // canvas group above it lets pointers through (blocksRaycasts off or alpha 0).
    static GameObject* Raycast(glm::vec2 screen);
    // The first visible, interactable object of that name with a pointer handler, in hierarchy
    // order over the loaded scenes (active scene first); null when there is none.
    static GameObject* FindTappable(std::string_view name);
    // The first object of that name in hierarchy order over the loaded scenes, inactive ones
    // included; null when there is none.
    static GameObject* FindAny(std::string_view name);
};

}  // namespace lurno
