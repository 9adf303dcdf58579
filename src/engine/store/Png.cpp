#include "engine/store/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace lurno {

namespace {

// The simplified libpng API keeps its longjmp inside the library and reports failures in
// image.message, so a hostile file can only ever produce an error string here.
std::string MessageOf(const png_image& image, const char* fallback) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string(fallback);
}

}  // namespace

PngResult Png::Decode(std::span<const std::uint8_t> bytes) {
    PngResult result;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        result.error = "not a PNG file";
        return result;
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        result.error = MessageOf(image, "unreadable PNG header");
        return result;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    result.image.width = static_cast<int>(image.width);
    result.image.height = static_cast<int>(image.height);
    result.image.channels = alpha ? 4 : 3;
    result.image.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, result.image.pixels.data(), 0, nullptr) == 0) {
        result.error = MessageOf(image, "truncated or corrupt PNG data");
        result.image = {};
        png_image_free(&image);
        return result;
    }
    return result;
}

PngResult Png::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {{}, "cannot open " + file.string()};
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    PngResult result = Decode(bytes);
    if (!result.ok()) {
        result.error = file.string() + ": " + result.error;
    }
    return result;
}

std::vector<std::uint8_t> Png::Encode(const PngImage& source) {
    const bool sizeOk = source.width > 0 && source.height > 0 &&
                        (source.channels == 3 || source.channels == 4) &&
                        source.pixels.size() == static_cast<size_t>(source.width) *
                                                    static_cast<size_t>(source.height) *
                                                    static_cast<size_t>(source.channels);
    if (!sizeOk) {
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = source.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, source.pixels.data(), 0, nullptr) ==
        0) {
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, source.pixels.data(), 0,
                                  nullptr) == 0) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool Png::Save(const PngImage& image, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("Png: cannot encode {}: {} x {} with {} channels and {} bytes", file.string(),
                   image.width, image.height, image.channels, image.pixels.size());
        return false;
    }
    return AtomicFile::Write(file, std::as_bytes(std::span(bytes)));
}

}  // namespace lurno
