// Colours and arrays in the profile. Each is one string value: the Base64 text of a byte block
// whose first byte says what it holds (0 floats, 1 ints, 2 bools), followed by little-endian
// 4-byte elements, or for bools a 4-byte count and the bits packed lowest first.
//
// A value that cannot be decoded logs an error naming the key and reads as an empty array or
// the zero colour; the rest of the profile is unaffected. A missing key is not an error.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace lurno {

class ArrayPrefs {
public:
    // Stored as the float array [r, g, b, a].
    static void SetColor(std::string_view key, const glm::vec4& color);
    // The first four elements of the float array, or (0, 0, 0, 0) when it has fewer.
    static glm::vec4 GetColor(std::string_view key);

    static void SetIntArray(std::string_view key, std::span<const int32_t> values);
    static std::vector<int32_t> GetIntArray(std::string_view key);

    static std::vector<bool> GetBoolArray(std::string_view key);
};

}  // namespace lurno
