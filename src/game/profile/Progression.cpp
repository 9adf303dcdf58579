#include "game/profile/Progression.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Wallet.h"

namespace lurno {

void Progression::AwardExperience(std::string_view currencyKey, int32_t amount) {
    int32_t experience = 0;
    if (currencyKey == ProfileKeys::kMoney) {
        experience = amount / kMoneyPerExperience;
    } else if (currencyKey == ProfileKeys::kPMoney) {
        experience = amount / kGoldPerExperience;
    } else {
        Log::Warning("Progression: no experience for the currency \"{}\"", currencyKey);
    }
    if (experience != 0) {
        Wallet::Add(ProfileKeys::kTotalExp, experience);
        Wallet::Add(ProfileKeys::kLevelExp, experience);
    }
    ApplyLevelUps();
}

void Progression::ApplyLevelUps() {
    int64_t levelExp = PrefsStore::GetInt(ProfileKeys::kLevelExp);
    int64_t level = PrefsStore::GetInt(ProfileKeys::kLevel);
    if (level < 0) {
        // Spans of negative levels shrink below zero: the loop would run for billions of
        // levels and overflow. Such a value is damage; leave it for the player to see.
        Log::Warning("Progression: \"Level\" holds {}; no level-ups applied", level);
        return;
    }
    const int64_t startLevel = level;
    // Stops at the top of the integer range; no real play gets near it.
    while (level < std::numeric_limits<int32_t>::max() && levelExp >= LevelSpan(level)) {
        levelExp -= LevelSpan(level);
        ++level;
    }
    if (level != startLevel) {
        PrefsStore::SetInt(ProfileKeys::kLevelExp, static_cast<int32_t>(levelExp));
        PrefsStore::SetInt(ProfileKeys::kLevel, static_cast<int32_t>(level));
    }
}

}  // namespace lurno
