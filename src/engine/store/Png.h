// PNG files for painted body textures, photos and screenshots. Decoding never trusts the file:
// a corrupt, truncated or oversized PNG gives an error result naming what went wrong, never a
// crash, and nothing is allocated for what a file only claims to hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace lurno {

// 8-bit pixels, rows top to bottom, 3 (RGB) or 4 (RGBA) bytes per pixel.
struct PngImage {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;
};

struct PngResult {
    PngImage image;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class Png {
public:
    // The largest side of an image the game reads, in pixels. Body textures are 1024 x 1024;
    // photos and screenshots have the screen's size, which this leaves room for.
    static constexpr std::uint32_t kMaxSide = 8192;

    // Any PNG (palette, grey, 16-bit, interlaced) comes back as RGB or RGBA 8-bit. An error,
    // with no pixels, when the file is not a PNG, is damaged, claims more bytes than it holds,
    // is wider or taller than kMaxSide, or does not fit in memory.
    [[nodiscard]] static PngResult Decode(std::span<const std::uint8_t> bytes);
    // Decode of a file's bytes; the error names the file. A file larger than any PNG of the
    // largest image is refused unread.
    [[nodiscard]] static PngResult Load(const std::filesystem::path& file);
    // Empty on an image whose size or pixel count does not add up.
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const PngImage& image);
    // Written through a temporary file and renamed into place. False (after a log line) when
    // the image is invalid or the file cannot be written.
    [[nodiscard]] static bool Save(const PngImage& image, const std::filesystem::path& file);
};

}  // namespace lurno
