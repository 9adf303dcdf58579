/*
 * Replaces the stored window size only with a finite, positive one, so layout code never reads
 * zero or NaN from Size().
 */
#include "engine/ui/UiScreen.h"

#include <cmath>

#include "engine/core/Log.h"

namespace lurno {

void UiScreen::SetSize(glm::vec2 pixels) {
    if (!(std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x > 0.0f &&
          pixels.y > 0.0f)) {
        Log::Error("UiScreen: ignored the window size {} x {}", pixels.x, pixels.y);
        return;
    }
    size_ = pixels;
}

}  // namespace lurno
