// PNG encoding of 8-bit RGBA pictures, for images the game hands to the platform (the cover of
// a saved game). Encoding cannot fail for well-formed input; a size that does not match the
// pixels logs one line and gives no bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lurno {

class PngImage {
public:
    // `rgba` holds width x height pixels, row by row from the top, four bytes each.
    static std::vector<uint8_t> EncodeRgba(uint32_t width, uint32_t height,
                                           std::span<const uint8_t> rgba);
};

}  // namespace lurno
