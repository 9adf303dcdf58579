#include "engine/store/Png.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

PngImage Gradient(int width, int height, int channels) {
    PngImage image{width, height, channels, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>(x * 255 / width));
            image.pixels.push_back(static_cast<std::uint8_t>(y * 255 / height));
            image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) & 0xff));
            if (channels == 4) {
                image.pixels.push_back(static_cast<std::uint8_t>((x + y) * 4 & 0xff));
            }
        }
    }
    return image;
}

struct RoundTrip {
    int width, height, channels;
};

class PngRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PngRoundTripTest, DecodesWhatItEncoded) {
    const RoundTrip shape = GetParam();
    const PngImage original = Gradient(shape.width, shape.height, shape.channels);
    const std::vector<std::uint8_t> bytes = Png::Encode(original);
    ASSERT_FALSE(bytes.empty());
    const PngResult decoded = Png::Decode(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image.width, shape.width);
    EXPECT_EQ(decoded.image.height, shape.height);
    EXPECT_EQ(decoded.image.channels, shape.channels);
    EXPECT_EQ(decoded.image.pixels, original.pixels);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PngRoundTripTest,
                         ::testing::Values(RoundTrip{1, 1, 3}, RoundTrip{37, 19, 3},
                                           RoundTrip{1, 1, 4}, RoundTrip{64, 33, 4}));

TEST(PngTest, TruncatedFilesAreRejectedAtEveryLength) {
    const std::vector<std::uint8_t> bytes = Png::Encode(Gradient(40, 30, 4));
    // Cuts inside the signature, the header and the image data. (A file cut only inside its
    // closing marker still holds every pixel and is accepted.)
    for (size_t length : {size_t{0}, size_t{7}, size_t{8}, size_t{20}, size_t{33}, bytes.size() / 2,
                          bytes.size() - 13}) {
        const PngResult result = Png::Decode(std::span(bytes.data(), length));
        EXPECT_FALSE(result.ok()) << "length " << length;
        EXPECT_TRUE(result.image.pixels.empty());
    }
}

TEST(PngTest, CorruptDataGivesAnErrorNotACrash) {
    std::vector<std::uint8_t> bytes = Png::Encode(Gradient(40, 30, 3));
    // Past the header: the image data and its checksums.
    for (size_t i = 40; i < bytes.size(); i += 3) {
        bytes[i] ^= 0x5a;
    }
    const PngResult result = Png::Decode(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());

    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'};
    EXPECT_EQ(Png::Decode(text).error, "not a PNG file");
}

TEST(PngTest, InconsistentImagesAreNotEncoded) {
    EXPECT_TRUE(Png::Encode(PngImage{0, 4, 4, {}}).empty());
    EXPECT_TRUE(Png::Encode(PngImage{2, 2, 2, std::vector<std::uint8_t>(8)}).empty());
    EXPECT_TRUE(Png::Encode(PngImage{2, 2, 4, std::vector<std::uint8_t>(15)}).empty());
}

TEST(PngTest, SavesAndLoadsFiles) {
    test::TempFolder folder;
    const auto file = folder.Path() / "shot.png";
    const PngImage original = Gradient(12, 9, 4);
    ASSERT_TRUE(Png::Save(original, file));
    const PngResult loaded = Png::Load(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.image.pixels, original.pixels);

    std::ofstream(folder.Path() / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nrest";
    const PngResult broken = Png::Load(folder.Path() / "broken.png");
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error.find("broken.png"), std::string::npos);
    EXPECT_FALSE(Png::Load(folder.Path() / "missing.png").ok());
}

}  // namespace
}  // namespace lurno
