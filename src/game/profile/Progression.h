// Experience and levels. Every place that moves money or gold in play changes the balance itself
// and then calls AwardExperience with the currency and the amount moved; experience is what
// raises the level. Levels can rise anywhere, but level rewards are granted by the garage
// menu's refresh (LevelRewards).
//
// Nothing here can fail: an unknown currency gives no experience (logged) and still applies
// pending level-ups; totals that would leave the 32-bit range stop at its ends; a negative
// "Level" (a damaged profile) is logged and left as it is, with no level-ups.
#pragma once

#include <cstdint>
#include <string_view>

namespace lurno {

class Progression {
public:
    static constexpr int32_t kMoneyPerExperience = 100;
    static constexpr int32_t kGoldPerExperience = 2;

    // Experience a level needs before the next one: 500 x level + 7500.
    static int64_t LevelSpan(int64_t level) { return 500 * level + 7500; }

    // "Money": amount / 100 experience; "PMoney": amount / 2 (fractions dropped). Adds it to
    // "TotalExp" and "LevelExp", then applies level-ups. A negative amount lowers experience by
    // the same rule.
    static void AwardExperience(std::string_view currencyKey, int32_t amount);
    // While "LevelExp" covers the span of the current "Level", takes the span off and raises
    // the level; several levels may be gained in one call.
    static void ApplyLevelUps();
};

}  // namespace lurno
