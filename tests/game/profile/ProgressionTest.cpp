/*
 * Checks how earned currency becomes experience and levels, and how balances are shown.
 * AwardExperience converts an amount by its currency, adds the result to "TotalExp" and
 * "LevelExp", then applies level-ups, each of which takes the span of the current level out of
 * "LevelExp" and raises "Level" by one. Tests plant a standing in the profile, make one call and
 * read it back. The last test covers the digit grouping of BalanceFormat on its own.
 */
#include "game/profile/Progression.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/profile/BalanceFormat.h"

namespace lurno::test {
namespace {

using ProgressionTest = TempProfileTest;

struct Standing {
    int32_t level;
    int32_t levelExp;
    int32_t totalExp;
};

void Put(const Standing& s) {
    PrefsStore::SetInt("Level", s.level);
    PrefsStore::SetInt("LevelExp", s.levelExp);
    PrefsStore::SetInt("TotalExp", s.totalExp);
}

Standing Read() {
    return {PrefsStore::GetInt("Level"), PrefsStore::GetInt("LevelExp"),
            PrefsStore::GetInt("TotalExp")};
}

TEST_F(ProgressionTest, AwardExperienceConvertsAndLevelsUp) {
    struct Case {
        const char* what;
        const char* currency;
        int32_t amount;
        Standing before;
        Standing after;
    };
    // A hundred money or two gold make one experience, fractions dropped: 3 gold give 1. In the
    // two-level case 7999 + 9000 = 16999, and taking off 8000 and 8500 leaves 499 at level 3.
    // Level 0 spans 7500, so 750000 money lifts a fresh profile exactly to level 1.
    const Case cases[] = {
        {"map unlock", "Money", 250000, {1, 0, 0}, {1, 2500, 2500}},
        {"gold purchase of 3", "PMoney", 3, {1, 0, 0}, {1, 1, 1}},
        {"money below one experience", "Money", 99, {1, 10, 10}, {1, 10, 10}},
        {"exactly one level", "Money", 800000, {1, 0, 0}, {2, 0, 8000}},
        {"two levels in one call", "PMoney", 18000, {1, 7999, 7999}, {3, 499, 16999}},
        {"many levels in one call", "Money", 100000000, {1, 0, 0}, {50, 20000, 1000000}},
        {"fresh profile before the first garage", "Money", 750000, {0, 0, 0}, {1, 0, 7500}},
        {"negative amount lowers experience", "PMoney", -200, {2, 300, 8300}, {2, 200, 8200}},
        {"other currency still applies waiting level-ups",
         "Gems",
         5000,
         {1, 8100, 8100},
         {2, 100, 8100}},
    };
    for (const Case& c : cases) {
        Put(c.before);
        Progression::AwardExperience(c.currency, c.amount);
        const Standing got = Read();
        EXPECT_EQ(got.level, c.after.level) << c.what;
        EXPECT_EQ(got.levelExp, c.after.levelExp) << c.what;
        EXPECT_EQ(got.totalExp, c.after.totalExp) << c.what;
    }
}

TEST_F(ProgressionTest, LevelSpanUsesTheLevelBeforeEachRise) {
    // 8000 for level 1, 8500 for level 2, 9000 for level 3: 25499 leaves 1 short of level 4.
    Put({1, 25499, 0});
    Progression::ApplyLevelUps();
    EXPECT_EQ(Read().level, 3);
    EXPECT_EQ(Read().levelExp, 8999);
    Put({1, 25500, 0});
    Progression::ApplyLevelUps();
    EXPECT_EQ(Read().level, 4);
    EXPECT_EQ(Read().levelExp, 0);
}

TEST_F(ProgressionTest, TotalsStopAtTheIntegerRange) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    // The high level makes the spans huge, about 500 million each, so even a full counter is used
    // up in a few level-ups.
    Put({1000000, top - 10, top - 10});
    Progression::AwardExperience("PMoney", top);
    EXPECT_EQ(PrefsStore::GetInt("TotalExp"), top);
    EXPECT_GE(PrefsStore::GetInt("LevelExp"), 0) << "a wrapped total would turn negative";
}

TEST_F(ProgressionTest, ADamagedNegativeLevelIsLeftAloneAndSaidOnce) {
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    // Both carry enough experience to rise if the usual span were worked out for them, so an
    // unchanged level comes from its being negative. 2147483000 also leaves room for the one
    // experience that 100 money earns.
    for (const Standing damaged : {Standing{-1, 9000, 9000}, Standing{lowest, 2147483000, 0}}) {
        Put(damaged);
        Log::ClearHistory();
        // Quiet mode still records to the history, which the Contains check below relies on.
        Log::SetQuiet(true);
        Progression::AwardExperience("Money", 100);
        Log::SetQuiet(false);
        EXPECT_EQ(Read().level, damaged.level);
        EXPECT_EQ(Read().levelExp, damaged.levelExp + 1) << "the experience is still earned";
        EXPECT_TRUE(Log::Contains("Progression: \"Level\" holds " + std::to_string(damaged.level)));
    }
}

TEST(BalanceFormatTest, GroupsDigitsByThreeWithDots) {
    struct Case {
        int64_t amount;
        const char* shown;
    };
    // The lowest int64_t has no positive counterpart, so its sign cannot be dropped by plain
    // negation.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {42, "42"},
        {500, "500"},
        {2500, "2.500"},
        {12345, "12.345"},
        {500000, "500.000"},
        {1250000, "1.250.000"},
        {35000000, "35.000.000"},
        {123456789, "123.456.789"},
        {2147483647, "2.147.483.647"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1.000"},
        {-2147483648LL, "-2.147.483.648"},
        {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceFormat::Format(c.amount), c.shown) << c.amount;
    }
}

}  // namespace
}  // namespace lurno::test
