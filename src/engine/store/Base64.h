// Standard Base64 (RFC 4648 section 4: the "+/" alphabet, "=" padding, no line breaks), the
// text form of the byte blocks the profile keeps in string values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lurno {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Nothing when `text` is not canonical Base64: a length that is not a multiple of four, a
    // character outside the alphabet (whitespace included), padding anywhere but at the end or
    // more than two "=", or non-zero bits in the padded-out part of the last character.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace lurno
