/*
 * Packs colours and int arrays into Base64 text and reads them, and bool arrays, back. Writing
 * goes through WriteWords; float and int reading goes through ReadWords, which takes its block
 * from ReadBlock, while GetBoolArray calls ReadBlock itself and checks its own layout. Values
 * travel as raw 32-bit words and are bit-cast at the edges, so floats and negative ints keep their
 * exact bits. Readers check the block's size before they touch a byte, then its type code.
 */
#include "game/profile/ArrayPrefs.h"

#include <bit>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Base64.h"
#include "engine/store/PrefsStore.h"

namespace lurno {
namespace {

enum class TypeCode : uint8_t { Float = 0, Int = 1, Bool = 2 };

constexpr size_t kWordSize = 4;
// Type byte and element count in front of the packed bits.
constexpr size_t kBoolHeaderSize = 5;

void LogCorrupt(std::string_view key) {
    Log::Error("Corrupt preference file for {}", key);
}

// The caller makes sure that four bytes exist from `at`. Each byte is widened before its shift,
// since a byte of 128 or more, promoted to int, would reach the sign bit at 24.
uint32_t WordAt(const std::vector<uint8_t>& block, size_t at) {
    return static_cast<uint32_t>(block[at]) | static_cast<uint32_t>(block[at + 1]) << 8 |
           static_cast<uint32_t>(block[at + 2]) << 16 | static_cast<uint32_t>(block[at + 3]) << 24;
}

// The decoded block of `key`; nothing when the key is missing or its text is not Base64.
std::optional<std::vector<uint8_t>> ReadBlock(std::string_view key) {
    const std::string text = PrefsStore::GetString(key);
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> block = Base64::Decode(text);
    if (!block) {
        LogCorrupt(key);
    }
    return block;
}

// The 4-byte elements of a float or int block, empty after logging when the block is not one.
std::vector<uint32_t> ReadWords(std::string_view key, TypeCode code, std::string_view kindName) {
    const std::optional<std::vector<uint8_t>> block = ReadBlock(key);
    if (!block) {
        return {};
    }
    // One type byte plus whole words: 13 bytes hold three elements, 1 byte an empty array. For an
    // empty block size() - 1 wraps to the largest size_t, which leaves remainder 3, so it is
    // refused before byte 0 is read.
    if ((block->size() - 1) % kWordSize != 0) {
        LogCorrupt(key);
        return {};
    }
    if ((*block)[0] != static_cast<uint8_t>(code)) {
        Log::Error("{} is not {} array", key, kindName);
        return {};
    }
    std::vector<uint32_t> words;
    words.reserve(block->size() / kWordSize);
    for (size_t at = 1; at < block->size(); at += kWordSize) {
        words.push_back(WordAt(*block, at));
    }
    return words;
}

void WriteWords(std::string_view key, TypeCode code, std::span<const uint32_t> words) {
    std::vector<uint8_t> block;
    block.reserve(1 + words.size() * kWordSize);
    block.push_back(static_cast<uint8_t>(code));
    for (uint32_t word : words) {
        // Lowest byte first, the order WordAt reads: 258 is written as 2, 1, 0, 0.
        for (int shift = 0; shift < 32; shift += 8) {
            block.push_back(static_cast<uint8_t>(word >> shift));
        }
    }
    PrefsStore::SetString(key, Base64::Encode(block));
}

}  // namespace

void ArrayPrefs::SetColor(std::string_view key, const glm::vec4& color) {
    const uint32_t words[] = {std::bit_cast<uint32_t>(color.r), std::bit_cast<uint32_t>(color.g),
                              std::bit_cast<uint32_t>(color.b), std::bit_cast<uint32_t>(color.a)};
    WriteWords(key, TypeCode::Float, words);
}

glm::vec4 ArrayPrefs::GetColor(std::string_view key) {
    const std::vector<uint32_t> words = ReadWords(key, TypeCode::Float, "a float");
    if (words.size() < 4) {
        // An empty result is a missing key, a stored empty array or an error already logged, so
        // only one to three channels are reported here.
        if (!words.empty()) {
            Log::Error("{} holds {} colour channels, not four", key, words.size());
        }
        return glm::vec4(0.0f);
    }
    return glm::vec4(std::bit_cast<float>(words[0]), std::bit_cast<float>(words[1]),
                     std::bit_cast<float>(words[2]), std::bit_cast<float>(words[3]));
}

void ArrayPrefs::SetIntArray(std::string_view key, std::span<const int32_t> values) {
    std::vector<uint32_t> words;
    words.reserve(values.size());
    for (int32_t value : values) {
        words.push_back(std::bit_cast<uint32_t>(value));
    }
    WriteWords(key, TypeCode::Int, words);
}

std::vector<int32_t> ArrayPrefs::GetIntArray(std::string_view key) {
    std::vector<int32_t> values;
    for (uint32_t word : ReadWords(key, TypeCode::Int, "an int")) {
        values.push_back(std::bit_cast<int32_t>(word));
    }
    return values;
}

std::vector<bool> ArrayPrefs::GetBoolArray(std::string_view key) {
    const std::optional<std::vector<uint8_t>> block = ReadBlock(key);
    if (!block) {
        return {};
    }
    if (block->size() < kBoolHeaderSize) {
        LogCorrupt(key);
        return {};
    }
    if ((*block)[0] != static_cast<uint8_t>(TypeCode::Bool)) {
        Log::Error("{} is not a boolean array", key);
        return {};
    }
    const auto count = static_cast<int32_t>(WordAt(*block, 1));
    const size_t storedBits = (block->size() - kBoolHeaderSize) * 8;
    // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation. Two
    // bytes after the header give 16 bits: a count of 11 passes and leaves five bits unused, 17 is
    // refused.
    if (count < 0 || static_cast<size_t>(count) > storedBits) {
        LogCorrupt(key);
        return {};
    }
    std::vector<bool> values(static_cast<size_t>(count));
    for (size_t i = 0; i < values.size(); ++i) {
        // Element 10 is bit 2 of byte 6: five header bytes plus 10 / 8.
        values[i] = ((*block)[kBoolHeaderSize + i / 8] >> (i % 8)) & 1;
    }
    return values;
}

}  // namespace lurno
