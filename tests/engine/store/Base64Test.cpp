#include "engine/store/Base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lurno::test {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Vector {
    std::vector<uint8_t> bytes;
    std::string text;
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const std::vector<Vector> vectors = {
        // RFC 4648 section 10.
        {Bytes(""), ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        // The last two letters of the alphabet, and bytes with the high bit set.
        {{0xFB, 0xFF, 0xBF}, "+/+/"},
        {{0x00, 0x00, 0x80, 0x3F}, "AACAPw=="},
        {{0xFF}, "/w=="},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(Base64::Encode(v.bytes), v.text);
        EXPECT_EQ(Base64::Decode(v.text), v.bytes) << v.text;
    }
}

TEST(Base64Test, RejectsMalformedText) {
    for (std::string_view text : {
             // Length not a multiple of four.
             "Zg",
             "Zg=",
             "Zm9vY",
             "Z",
             // Padding misplaced or too long.
             "A===",
             "====",
             "=Zg=",
             "Z=g=",
             "Zg==Zm8=",
             "Zm9v====",
             // Characters outside the alphabet, whitespace and the URL-safe letters included.
             " Zg=",
             "Zm9 ",
             "Zm9v\nYmF",
             "Zm-v",
             "Zm_v",
             "Zm9v\xC3\xA9Zg",
             // Bits beyond the data in the last character must be zero.
             "Zh==",
             "Zm9=",
         }) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4)).has_value());
}

TEST(Base64Test, EveryAcceptedTextIsTheEncodingOfWhatItDecodesTo) {
    // Random texts over the alphabet, padding and a few strangers: decoding never crashes, and
    // whatever it accepts is canonical.
    constexpr std::string_view kPool =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/===-_ \n\xFF";
    std::mt19937 random(2024);
    int accepted = 0;
    for (int trial = 0; trial < 200000; ++trial) {
        std::string text(std::uniform_int_distribution<size_t>(0, 12)(random), ' ');
        for (char& c : text) {
            c = kPool[std::uniform_int_distribution<size_t>(0, kPool.size() - 1)(random)];
        }
        if (const auto bytes = Base64::Decode(text)) {
            ++accepted;
            EXPECT_EQ(Base64::Encode(*bytes), text);
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST(Base64Test, AllByteValuesRoundTrip) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256 * 3 + 1; ++i) {
        bytes.push_back(static_cast<uint8_t>(i * 7));
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
}

}  // namespace
}  // namespace lurno::test
