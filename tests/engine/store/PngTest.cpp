/*
 * Exercises PNG encoding and decoding in memory and through files. Generated gradients must
 * survive a round trip, while truncated, corrupted and inconsistent input must end in an error or
 * an empty result. A small builder writes chunks with correct checksums but false sizes, and the
 * resulting files are decoded twice: once for their error texts, and once in a child process with
 * limited memory.
 */
#include "engine/store/Png.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

// Builds interleaved rows whose channels vary differently, so swapped channels or axes show up in
// a comparison. Any channel count other than 4 yields three bytes per pixel.
PngImage Gradient(int width, int height, int channels) {
    PngImage image{width, height, channels, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Dividing by the width keeps the value below 255: x = 39 of 40 gives 248.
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

// The 37-pixel RGB rows take 111 bytes, which is not a multiple of four, so row padding slipping
// into the pixels would be noticed.
INSTANTIATE_TEST_SUITE_P(Shapes, PngRoundTripTest,
                         ::testing::Values(RoundTrip{1, 1, 3}, RoundTrip{37, 19, 3},
                                           RoundTrip{1, 1, 4}, RoundTrip{64, 33, 4}));

TEST(PngTest, TruncatedFilesAreRejectedAtEveryLength) {
    const std::vector<std::uint8_t> bytes = Png::Encode(Gradient(40, 30, 4));
    // Cuts inside the signature, the header and the image data. (A file cut only inside its
    // closing marker still holds every pixel and is accepted.)
    for (size_t length : {size_t{0}, size_t{7}, size_t{8}, size_t{20}, size_t{33}, bytes.size() / 2,
                          bytes.size() - 13}) {
        // Length 33 is the 8-byte signature plus the 25-byte IHDR chunk. Taking 13 bytes off the
        // end removes the 12-byte IEND chunk and one checksum byte of the chunk before it.
        const PngResult result = Png::Decode(std::span(bytes.data(), length));
        EXPECT_FALSE(result.ok()) << "length " << length;
        EXPECT_TRUE(result.image.pixels.empty());
    }
}

TEST(PngTest, CorruptDataGivesAnErrorNotACrash) {
    std::vector<std::uint8_t> bytes = Png::Encode(Gradient(40, 30, 3));
    // Past the header: the image data and its checksums.
    for (size_t i = 40; i < bytes.size(); i += 3) {
        // XOR with a non-zero mask changes the byte whatever it held.
        bytes[i] ^= 0x5a;
    }
    const PngResult result = Png::Decode(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());

    // Ten bytes are more than a signature needs, so the content is refused here and not the
    // length.
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'};
    EXPECT_EQ(Png::Decode(text).error, "not a PNG file");
}

TEST(PngTest, InconsistentImagesAreNotEncoded) {
    EXPECT_TRUE(Png::Encode(PngImage{0, 4, 4, {}}).empty());
    // Eight bytes do fit 2 x 2 with two channels, so the channel count alone is at fault. The next
    // case has valid channels but 15 bytes instead of 16.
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

    // The signature is valid and what follows is no chunk, so the failure comes after the
    // signature check. The temporary stream closes at the end of this statement, before the file
    // is loaded.
    std::ofstream(folder.Path() / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nrest";
    const PngResult broken = Png::Load(folder.Path() / "broken.png");
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error.find("broken.png"), std::string::npos);
    EXPECT_FALSE(Png::Load(folder.Path() / "missing.png").ok());
}

// Crafted files: a valid signature and header, and chunks that claim what they do not hold.
class PngBytes {
public:
    PngBytes() : bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'} {}

    // A chunk with `data`, whose length field says `claimed` bytes (the data's own size when 0).
    PngBytes& Chunk(std::string_view type, const std::vector<std::uint8_t>& data,
                    std::uint32_t claimed = 0) {
        Append32(claimed != 0 ? claimed : static_cast<std::uint32_t>(data.size()));
        // The checksum covers the type and the data but not the length field, so its range starts
        // here.
        const size_t typeAt = bytes.size();
        bytes.insert(bytes.end(), type.begin(), type.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        // The checksum matches the bytes really present even when the length is false, leaving the
        // length as the only lie. It is computed before the append, which may move the buffer the
        // span points into.
        Append32(Crc(std::span(bytes).subspan(typeAt)));
        return *this;
    }
    PngBytes& Header(std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> data;
        for (std::uint32_t value : {width, height}) {
            // PNG stores integers with the highest byte first: 8193 becomes 00 00 20 01.
            for (int shift = 24; shift >= 0; shift -= 8) {
                data.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        }
        // 8-bit RGBA, deflate, no filter, not interlaced.
        data.insert(data.end(), {8, 6, 0, 0, 0});
        return Chunk("IHDR", data);
    }

    std::vector<std::uint8_t> bytes;

private:
    void Append32(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    static std::uint32_t Crc(std::span<const std::uint8_t> data) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::uint8_t byte : data) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit) {
                // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial
                // is applied only when the bit shifted out was 1.
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
        }
        return ~crc;
    }
};

// Deflate data of one empty block: a stream that holds nothing.
const std::vector<std::uint8_t> kEmptyStream = {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};

struct Crafted {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;  // a part of the error
};

// Each chain works on a temporary builder, whose bytes are copied into the result before it is
// destroyed. In the expected texts, the 7 bytes left after the tEXt header are 3 of data and 4 of
// checksum, and 268435456 is 8192 x 8192 x 4.
std::vector<Crafted> CraftedFiles() {
    return {
        {"a header of 30000 x 30000",
         PngBytes().Header(30000, 30000).Chunk("IDAT", kEmptyStream).Chunk("IEND", {}).bytes,
         "30000 x 30000 is larger than the game reads (8192 x 8192)"},
        {"one side beyond the largest",
         PngBytes().Header(Png::kMaxSide + 1, 1).Chunk("IDAT", kEmptyStream).bytes,
         "8193 x 1 is larger"},
        {"a text chunk claiming 1.2 GB",
         PngBytes().Header(1, 1).Chunk("tEXt", {'a', 0, 'b'}, 1200000000).bytes,
         "the tEXt chunk claims 1200000000 bytes, but the file holds 7 more"},
        {"a compressed text chunk claiming 1.2 GB",
         PngBytes().Header(1, 1).Chunk("zTXt", {'a', 0, 0, 0x78, 0x9c}, 1200000000).bytes,
         "the zTXt chunk claims 1200000000 bytes"},
        {"the largest image from a few bytes of pixel data",
         PngBytes()
             .Header(Png::kMaxSide, Png::kMaxSide)
             .Chunk("IDAT", kEmptyStream)
             .Chunk("IEND", {})
             .bytes,
         "its 8 bytes of pixel data cannot hold the 268435456 bytes the header claims"},
        {"image data claiming more than a chunk may hold",
         PngBytes().Header(1, 1).Chunk("IDAT", kEmptyStream, 0xFFFFFFFFu).bytes,
         "the IDAT chunk claims 4294967295 bytes"},
    };
}

TEST(PngTest, ClaimsBeyondTheFileOrTheLargestImageAreRefusedBeforeAllocating) {
    for (const Crafted& crafted : CraftedFiles()) {
        SCOPED_TRACE(crafted.name);
        EXPECT_LT(crafted.bytes.size(), 200u) << "a crafted file stays tiny";
        const PngResult result = Png::Decode(crafted.bytes);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(crafted.error), std::string::npos) << result.error;
        EXPECT_TRUE(result.image.pixels.empty());
    }
}

TEST(PngTest, TheLargestSideIsRead) {
    // The limit is inclusive: this side is accepted, while the crafted header one pixel wider is
    // refused. A single RGB row keeps the picture at 24576 bytes.
    const PngImage wide = Gradient(static_cast<int>(Png::kMaxSide), 1, 3);
    const PngResult result = Png::Decode(Png::Encode(wide));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.image.pixels, wide.pixels);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(PngTest, CraftedFilesDecodeUnderAPhonesMemoryLimit) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
    }
    // The memory limit applies to a whole process and would hamper later tests, so a child takes
    // it on. Its exit code is its only report: 2 when the limit cannot be set, 3 when a crafted
    // file is accepted, 4 when an exception gets out.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Less than the 3.6 GB the largest header asked for before a pixel was read.
        constexpr rlim_t kLimit = rlim_t{1} << 30;
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_AS, &limit) != 0) {
            // _exit ends the child at once, without running the exit handlers or flushing the
            // output buffers inherited from the parent.
            _exit(2);
        }
        // Nothing may escape the decoder: in the game, an exception here ends the frame.
        try {
            for (const Crafted& crafted : CraftedFiles()) {
                if (Png::Decode(crafted.bytes).ok()) {
                    _exit(3);
                }
            }
        } catch (...) {
            _exit(4);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal, as after a crash, has no exit code to examine.
    ASSERT_TRUE(WIFEXITED(status)) << "the decoding process died with status " << status;
    EXPECT_NE(WEXITSTATUS(status), 4) << "an allocation failure escaped the decoder";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PngTest, AFileLargerThanAnyImageIsRefusedUnread) {
    test::TempFolder folder;
    const auto file = folder.Path() / "Aventador_withDoor_Texture.png";
    // Sparse: no disk space, and nothing to read if the size is heeded.
    { std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n"; }
    // Extends the file to 1 TiB behind its valid signature. The shift needs the wide type, as 1 <<
    // 40 does not fit a 32-bit int.
    std::filesystem::resize_file(file, uintmax_t{1} << 40);
    const PngResult result = Png::Load(file);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("larger than any image the game reads"), std::string::npos)
        << result.error;
}

}  // namespace
}  // namespace lurno
