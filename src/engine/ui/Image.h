// An image element: a sprite (by resource name; empty draws a plain rectangle) tinted by its
// colour, optionally drawn only in part (`fillAmount` along `fillMethod`).
#pragma once

#include <string>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace lurno {

class Image : public Graphic {
    LURNO_COMPONENT(Image)
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0 to 1, used when type is Filled.
    float fillAmount = 1.0f;
    // When set, the image shows the latest picture a camera drew into this target in place of
    // its sprite (a live camera view).
    RenderTextureRef liveTexture;
};

}  // namespace lurno
