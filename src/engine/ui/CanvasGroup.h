// Fades and locks a whole branch of the interface: the alphas of all groups above an element
// multiply, and any group that is not interactable (or does not block pointers) makes the
// elements below it ignore pointers.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class CanvasGroup : public Component {
    LURNO_COMPONENT(CanvasGroup)
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace lurno
