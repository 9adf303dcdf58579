// How balances read on screen: digits grouped by three with dots ("1.250.000"), a minus sign in
// front of negative amounts, and a plain "0" for nothing.
#pragma once

#include <cstdint>
#include <string>

namespace lurno {

class BalanceFormat {
public:
    static std::string Format(int64_t amount);
};

}  // namespace lurno
