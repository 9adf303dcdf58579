/*
 * Checks the CPU side of a texture: reading and writing pixels, the version that tells of changes,
 * and conversion from and to images. Texture rows count from the bottom and image rows from the
 * top, so both conversions flip them.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Png.h"

namespace lurno {
namespace {

TEST(TextureTest, PixelsReadBackWhatWasSetAndEdgesClamp) {
    Texture2D texture(4, 3);
    EXPECT_EQ(texture.GetPixel(2, 1), glm::vec4(1.0f));
    texture.SetPixel(3, 2, {1.0f, 0.0f, 0.5f, 0.25f});
    const glm::vec4 read = texture.GetPixel(3, 2);
    // The slack is one step of an 8-bit channel, as 0.5 x 255 = 127.5 has no exact byte.
    EXPECT_NEAR(read.b, 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(read.a, 0.25f, 1.0f / 255.0f);
    // Reading outside clamps to the nearest texel, here (3, 2), while writing outside changes
    // nothing.
    EXPECT_EQ(texture.GetPixel(99, 99), read);
    texture.SetPixel(-1, 0, {0, 0, 0, 0});  // ignored
    EXPECT_EQ(texture.GetPixel(0, 0), glm::vec4(1.0f));
    texture.SetPixel(0, 0, {2.0f, -1.0f, 0.0f, 1.0f});  // clamped
    EXPECT_EQ(texture.GetPixel(0, 0), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST(TextureTest, ApplyMarksTheTextureChanged) {
    Texture2D texture(2, 2);
    const auto before = texture.version();
    texture.SetPixel(0, 0, {0, 0, 0, 1});
    // Writing pixels alone leaves the version as it was, so several writes can be announced by one
    // Apply.
    EXPECT_EQ(texture.version(), before);
    texture.Apply();
    EXPECT_GT(texture.version(), before);
}

TEST(TextureTest, ImagesConvertWithTheirRowsFlipped) {
    // Image rows run top first: its first pixel is the texture's upper-left texel.
    PngImage image{2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}};
    const TextureRef texture = Texture2D::FromImage(image);
    EXPECT_EQ(texture->GetPixel(0, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(0, 0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(texture->ToImage(false).pixels, image.pixels);
    const PngImage withAlpha = texture->ToImage(true);
    EXPECT_EQ(withAlpha.channels, 4);
    // The source has no alpha, so the fourth byte, the first pixel's alpha, is filled in as
    // opaque.
    EXPECT_EQ(withAlpha.pixels[3], 255);
}

TEST(TextureTest, AnImageWithTooFewBytesGivesAWhiteTextureAndALogLine) {
    Log::ClearHistory();
    // A 3 x 2 image with 4 channels needs 24 bytes and gets 5. The texture still takes the stated
    // size.
    const TextureRef texture =
        Texture2D::FromImage(PngImage{3, 2, 4, std::vector<std::uint8_t>(5)});
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->GetPixel(2, 1), glm::vec4(1.0f));
    EXPECT_TRUE(Log::Contains("Texture2D: an image of 3 x 2"));
}

}  // namespace
}  // namespace lurno
