#include "game/profile/BalanceFormat.h"

namespace lurno {

std::string BalanceFormat::Format(int64_t amount) {
    // Unsigned so that the most negative amount has a magnitude too.
    uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : amount;
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    if (amount < 0) {
        grouped.push_back('-');
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back('.');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

}  // namespace lurno
