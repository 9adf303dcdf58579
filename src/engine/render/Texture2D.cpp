/*
 * Keeps a texture's bytes in one array, addressed as (y * width + x) * 4, and converts them to and
 * from PNG images. The constructor sizes the array, and the other functions rely on that size
 * staying as it is. Pixel edits leave the version alone, so a batch of SetPixel() calls needs one
 * Apply() at its end.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/Png.h"

namespace lurno {

namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// With sizes of at least 1 there is always a texel for GetPixel() to clamp to.
Texture2D::Texture2D(int width, int height, bool mipmaps)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), mipmaps_(mipmaps) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
    // A write outside the texture is dropped, not moved to the edge as a read is.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    for (int i = 0; i < 4; ++i) {
        p[i] = ToByte(color[i]);
    }
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const PngImage& image, bool mipmaps) {
    auto texture = std::make_shared<Texture2D>(image.width, image.height, mipmaps);
    const size_t channels = static_cast<size_t>(image.channels);
    // Checked before any copying, so the loops below don't run on an image with too few bytes; the
    // texture is still white here.
    if ((channels != 3 && channels != 4) ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * channels) {
        Log::Warning("Texture2D: an image of {} x {} with {} channels has {} bytes; white instead",
                     image.width, image.height, image.channels, image.pixels.size());
        return texture;
    }
    for (int y = 0; y < image.height; ++y) {
        // Row order is flipped: in an image 4 high, texture row 0 comes from image row 3.
        const std::uint8_t* row =
            &image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width * channels];
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* out = &texture->pixels_[(static_cast<size_t>(y) * image.width + x) * 4];
            const std::uint8_t* in = row + static_cast<size_t>(x) * channels;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = channels == 4 ? in[3] : 255;
        }
    }
    return texture;
}

PngImage Texture2D::ToImage(bool withAlpha) const {
    PngImage image{width_, height_, withAlpha ? 4 : 3, {}};
    image.pixels.reserve(static_cast<size_t>(width_) * height_ * image.channels);
    // Walks from the top row down, undoing the flip in FromImage().
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            image.pixels.insert(image.pixels.end(), p, p + image.channels);
        }
    }
    return image;
}

}  // namespace lurno
