// Duolane's taps: the right half of the screen moves the blue car, the left half the red one.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class PlayerInputManager : public Component {
    LURNO_COMPONENT(PlayerInputManager)
public:
    void TouchInput(bool blueSide);
};

}  // namespace lurno
