/*
 * Encodes RGBA pixels to PNG bytes in memory through libpng's simplified API, in two calls: one to
 * learn the size, one to fill a buffer of that size. Each failure is logged and returns an empty
 * vector.
 */
#include "engine/store/PngImage.h"

#include <png.h>

#include "engine/core/Log.h"

namespace lurno {

std::vector<uint8_t> PngImage::EncodeRgba(uint32_t width, uint32_t height,
                                          std::span<const uint8_t> rgba) {
    // Widening before multiplying matters: in 32 bits, 65536 x 65536 would wrap to 0 and match an
    // empty span.
    if (width == 0 || height == 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("PngImage: {} bytes are not a {} x {} RGBA picture", rgba.size(), width, height);
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call only measures.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        Log::Error("PngImage: cannot encode a {} x {} picture: {}", width, height, image.message);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    // The row stride of 0 tells libpng that rows are tightly packed.
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        Log::Error("PngImage: cannot encode a {} x {} picture: {}", width, height, image.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace lurno
