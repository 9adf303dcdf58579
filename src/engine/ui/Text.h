// A text element. UTF-8.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace lurno {

// Ordered row by row from the top: the value divided by 3 gives the row and the remainder the
// column, so MiddleCenter, 4, is row 1, column 1.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    LURNO_COMPONENT(Text)
    std::string text;
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
};

}  // namespace lurno
