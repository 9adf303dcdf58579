/*
 * Converts between bytes and Base64 text, using one alphabet string for both directions. Encoding
 * indexes the string directly, while decoding uses a reverse table built from it at compile time,
 * so the two cannot drift apart. Both work through a 24-bit group: three bytes on one side, four
 * 6-bit digits on the other.
 */
#include "engine/store/Base64.h"

#include <array>

namespace lurno {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Digit values stop at 63, so this marker cannot be mistaken for one.
constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> kValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(kInvalid);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    }
    return values;
}();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // The integer division rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte 0x4D gives group 0x4D0000, digits 19
        // and 16, hence "TQ==".
        const uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // The length is a non-zero multiple of four here, so the second-to-last character exists.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            // Padding is skipped only in the last block's tail; an "=" elsewhere is looked up and
            // found invalid.
            const uint8_t value = j < digits ? kValues[static_cast<uint8_t>(text[i + j])] : 0;
            if (value == kInvalid) {
                return std::nullopt;
            }
            group = (group << 6) | value;
        }
        // Padded-out bits must be zero, so every byte block has exactly one text.
        const uint32_t unused = padding == 2 ? 0xFFFF : padding == 1 ? 0xFF : 0;
        // "TR==" decodes to group 0x4D1000; its low 16 bits are not zero, so it is refused
        // although "TQ==" passes.
        if (last && (group & unused) != 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (digits > 2) {
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        }
        if (digits > 3) {
            bytes.push_back(static_cast<uint8_t>(group));
        }
    }
    return bytes;
}

}  // namespace lurno
