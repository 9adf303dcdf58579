/*
 * Adds to a stored 32-bit integer in 64-bit arithmetic and clamps before writing back, so
 * 2147483647 plus 1 stays 2147483647.
 */
#include "game/profile/Wallet.h"

#include <algorithm>
#include <limits>

#include "engine/store/PrefsStore.h"

namespace lurno {

void Wallet::Add(std::string_view key, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(PrefsStore::GetInt(key)) + amount;
    PrefsStore::SetInt(
        key, static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max())));
}

}  // namespace lurno
