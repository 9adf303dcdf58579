/*
 * Turns a window size into pixels per canvas unit, either a fixed factor or a blend of the
 * window-to-reference ratios. Settings that are not positive fall back to 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lurno {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (scaleFactor > 0.0f && std::isfinite(scaleFactor)) {
            return scaleFactor;
        }
        if (!warned_) {
            warned_ = true;
            Log::Error("CanvasScaler: scale factor {} on \"{}\" is not positive; using 1",
                       scaleFactor, gameObject().name());
        }
        return 1.0f;
    }
    // Written as a negated test so that NaN sizes land here too. A zero-sized window must not get
    // past this, as log2 of 0 is minus infinity.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        if (!warned_) {
            warned_ = true;
            Log::Error(
                "CanvasScaler: reference resolution {} x {} on \"{}\" is not positive; "
                "using scale 1",
                referenceResolution.x, referenceResolution.y, gameObject().name());
        }
        return 1.0f;
    }
    // Blending the logarithms keeps a 0.5 match symmetric: doubling the width and halving the
    // height leaves the scale unchanged.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // With a 1280 x 720 reference, a 2560 x 720 window gives logs 1 and 0: match 0 returns 2,
    // match 1 returns 1, and 0.5 returns about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace lurno
