// Adds to an integer profile value (a balance or a counter) without wrapping: a sum past the
// 32-bit range stops at its end, so a long-lived profile can never flip to a negative balance.
#pragma once

#include <cstdint>
#include <string_view>

namespace lurno {

class Wallet {
public:
    static void Add(std::string_view key, int64_t amount);
};

}  // namespace lurno
