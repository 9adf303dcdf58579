// The root of an interface tree. Canvases draw in `sortingOrder`, higher on top.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class Canvas : public Component {
    LURNO_COMPONENT(Canvas)
    int sortingOrder = 0;
};

}  // namespace lurno
