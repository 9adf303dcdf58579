// Scales a canvas from the resolution its layout was designed for to the window. Put it on the
// object that holds the Canvas. Without one a canvas unit is one pixel.
//
// ScaleWithScreenSize blends the width ratio and the height ratio of the window to the
// reference resolution geometrically: matchWidthOrHeight 0 follows the width, 1 the height,
// 0.5 stays between them whatever the aspect.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace lurno {

class CanvasScaler : public Component {
    LURNO_COMPONENT(CanvasScaler)
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The layout's design size in canvas units.
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 = match width, 1 = match height; clamped to 0..1.
    float matchWidthOrHeight = 0.0f;
    // Pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1.0f;

    // Pixels per canvas unit for a window of `screen` pixels. A reference resolution or scale
    // factor that is not positive logs once per scaler and gives 1.
    float ScaleFactorFor(glm::vec2 screen) const;

private:
    mutable bool warned_ = false;
};

}  // namespace lurno
