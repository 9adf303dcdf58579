/*
 * Stores a target's size, clamped so that zero or negative requests still give one pixel.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace lurno {

namespace {
constexpr int kMaxSize = 8192;
}

RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)) {}

}  // namespace lurno
