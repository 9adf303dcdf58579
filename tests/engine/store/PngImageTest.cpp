/*
 * Checks the RGBA encoder against libpng's own reader, so that a mistake in encoding cannot be
 * hidden by a matching one in decoding. Patterned pictures of several sizes go through both and
 * must return unchanged. Pixel buffers that do not match the stated size must give an empty
 * result.
 */
#include "engine/store/PngImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace lurno::test {
namespace {

// The pixels a PNG decodes to, as RGBA; nothing when it does not decode.
std::optional<std::vector<uint8_t>> Decode(const std::vector<uint8_t>& png, uint32_t& width,
                                           uint32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        return std::nullopt;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format: 3 x 2 in RGBA
    // takes 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    width = image.width;
    height = image.height;
    return pixels;
}

TEST(PngImageTest, PixelsComeBackAsTheyWentIn) {
    struct Case {
        uint32_t width;
        uint32_t height;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{10, 10}, Case{17, 5}}) {
        std::vector<uint8_t> pixels(c.width * c.height * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // 37 is odd, so 256 successive bytes all differ, and alpha varies along with the
            // colours.
            pixels[i] = static_cast<uint8_t>(i * 37 + 11);
        }
        const std::vector<uint8_t> png = PngImage::EncodeRgba(c.width, c.height, pixels);
        // Stops the test here if the result is too short for the eight-byte signature read below.
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
                  (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
        uint32_t width = 0;
        uint32_t height = 0;
        const auto decoded = Decode(png, width, height);
        ASSERT_TRUE(decoded.has_value()) << c.width << "x" << c.height;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(*decoded, pixels) << c.width << "x" << c.height;
    }
}

TEST(PngImageTest, PixelsThatDoNotFitTheSizeGiveNothing) {
    Log::SetQuiet(true);
    const std::vector<uint8_t> pixels(4 * 4 * 4 - 1, 0);
    EXPECT_TRUE(PngImage::EncodeRgba(4, 4, pixels).empty());
    // Here the empty buffer does match 0 x 4, so the zero width itself must be refused.
    EXPECT_TRUE(PngImage::EncodeRgba(0, 4, {}).empty());
    Log::SetQuiet(false);
    EXPECT_TRUE(Log::Contains("PngImage: 63 bytes are not a 4 x 4 RGBA picture"));
}

}  // namespace
}  // namespace lurno::test
