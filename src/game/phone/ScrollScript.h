// Two background images that scroll down together each time ScrollBg is called (`speed` canvas
// units a second of game time).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class RectTransform;

class ScrollScript : public Component {
    LURNO_COMPONENT(ScrollScript)
public:
    Handle<RectTransform> background1;
    Handle<RectTransform> background2;
    float speed = 0.0f;

    void ScrollBg();
};

}  // namespace lurno
