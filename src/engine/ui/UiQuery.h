// Questions about interface elements as a player sees them: is this visible, can it be touched.
#pragma once

#include <string_view>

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
    static bool IsInteractable(const GameObject& object);
    // The nearest pointer handler on the object or above it, or null.
    static PointerHandler* FindHandler(const GameObject& object, GameObject** owner = nullptr);
    // The first visible, interactable object of that name with a pointer handler, in hierarchy
    // order over the loaded scenes (active scene first); null when there is none.
    static GameObject* FindTappable(std::string_view name);
    // The first object of that name in hierarchy order over the loaded scenes, inactive ones
    // included; null when there is none.
    static GameObject* FindAny(std::string_view name);
};

}  // namespace lurno
