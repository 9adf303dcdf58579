#include "game/profile/Progression.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/Wallet.h"

namespace lurno {

void Progression::AwardExperience(std::string_view currencyKey, int32_t amount) {
    int32_t experience = 0;
    if (currencyKey == "Money") {
        experience = amount / kMoneyPerExperience;
    } else if (currencyKey == "PMoney") {
        experience = amount / kGoldPerExperience;
    } else {
        Log::Warning("Progression: no experience for the currency \"{}\"", currencyKey);
    }
    if (experience != 0) {
        Wallet::Add("TotalExp", experience);
        Wallet::Add("LevelExp", experience);
    }
    ApplyLevelUps();
}

void Progression::ApplyLevelUps() {
    int64_t levelExp = PrefsStore::GetInt("LevelExp");
    int64_t level = PrefsStore::GetInt("Level");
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
        PrefsStore::SetInt("LevelExp", static_cast<int32_t>(levelExp));
        PrefsStore::SetInt("Level", static_cast<int32_t>(level));
    }
}

}  // namespace lurno
