// Clips the element's children to its rectangle: the renderer draws only what lies inside it,
// and pointers outside it pass through to whatever lies below. Scroll views put one on their
// viewport.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class RectMask2D : public Component {
    LURNO_COMPONENT(RectMask2D)
};

}  // namespace lurno
