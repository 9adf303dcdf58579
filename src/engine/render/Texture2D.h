// Textures: RGBA8 pixels kept on the CPU, uploaded by the renderer when Apply() marks them
// changed. Shared by reference count (TextureRef); the GPU copy lives as long as the last
// reference. Pixel rows run bottom to top, so (0, 0) is the lower-left texel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

namespace lurno {

struct PngImage;

class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    // Sizes below 1 are raised to 1. Starts opaque white.
    Texture2D(int width, int height, bool mipmaps = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmaps() const { return mipmaps_; }
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;

    // Colours in 0..1; coordinates outside the texture are clamped to its edge.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    // Four bytes per texel, bottom row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }

    // Makes the pixel edits visible to the renderer on its next frame.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

    // Converts between texture rows (bottom first) and image rows (top first). An image whose
    // bytes do not match its size gives a white texture of its size, after a log line.
    static std::shared_ptr<Texture2D> FromImage(const PngImage& image, bool mipmaps = true);
    PngImage ToImage(bool withAlpha = true) const;

private:
    int width_;
    int height_;
    bool mipmaps_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

using TextureRef = std::shared_ptr<Texture2D>;

}  // namespace lurno
