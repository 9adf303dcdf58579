// The PNG decoder, which reads painted body textures and photos from the data folder and cover
// images from the cloud. An image that decodes is whole and within the game's limits.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/store/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::Png;
    const lurno::PngResult result = Png::Decode(std::span<const uint8_t>(data, size));
    if (!result.ok()) {
        FUZZ_CHECK(result.image.pixels.empty(), "a failed decode kept pixels");
        return 0;
    }
    const lurno::PngImage& image = result.image;
    FUZZ_CHECK(image.width >= 1 && image.height >= 1, "an empty image decoded");
    FUZZ_CHECK(static_cast<uint32_t>(image.width) <= Png::kMaxSide &&
                   static_cast<uint32_t>(image.height) <= Png::kMaxSide,
               "an image beyond the largest side decoded");
    FUZZ_CHECK(image.channels == 3 || image.channels == 4, "not RGB or RGBA");
    FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) *
                                          static_cast<size_t>(image.height) *
                                          static_cast<size_t>(image.channels),
               "the pixels do not fill the image");
    return 0;
}
