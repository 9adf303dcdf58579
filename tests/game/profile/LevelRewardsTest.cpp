/*
 * Checks the rewards a player collects by level, paid into the profile as money, gold, a drift
 * multiplier, a video multiplier flag and the "NoADS" value. Refresh walks the rows the level has
 * reached, pays those whose LevelReward flag is not set, and sets it, so a second call pays
 * nothing. Its result keeps two things apart: how many rows are reached, and whether this call
 * granted one.
 */
#include "game/profile/LevelRewards.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

using LevelRewardsTest = TempProfileTest;

struct Wallet {
    int32_t money;
    int32_t gold;
    int32_t drift;
    bool videoMultiplier;
    int32_t noAds;
};

Wallet ReadWallet() {
    return {PrefsStore::GetInt("Money"), PrefsStore::GetInt("PMoney"),
            PrefsStore::GetInt("DriftPointMultiplyLevel"),
            BoolPrefs::GetBool("VideoADS_RewardMultiply"), PrefsStore::GetInt("NoADS")};
}

TEST_F(LevelRewardsTest, EachLevelReachesItsRowsAndGrantsThemOnce) {
    struct Case {
        int32_t level;
        int reachedRows;
        Wallet wallet;
    };
    // Wallets are running totals: row 3 pays 1250000 at level 10, and row 6 adds 3500000 at level
    // 24 to make 4750000. Levels 2, 9 and 33 sit just below a threshold, and 99 lies beyond the
    // last one.
    const Case cases[] = {
        {0, 0, {0, 0, 0, false, 0}},           {2, 0, {0, 0, 0, false, 0}},
        {3, 1, {0, 3500, 0, false, 0}},        {7, 2, {0, 3500, 1, false, 0}},
        {9, 2, {0, 3500, 1, false, 0}},        {10, 3, {1250000, 3500, 1, false, 0}},
        {14, 4, {1250000, 3500, 2, false, 0}}, {19, 5, {1250000, 3500, 2, true, 0}},
        {24, 6, {4750000, 3500, 2, true, 0}},  {29, 7, {4750000, 18500, 2, true, 0}},
        {33, 7, {4750000, 18500, 2, true, 0}}, {34, 8, {4750000, 18500, 2, true, 1}},
        {99, 8, {4750000, 18500, 2, true, 1}},
    };
    for (const Case& c : cases) {
        // Flags from the previous case would stop the grants, so each level starts from an empty
        // profile.
        PrefsStore::DeleteAll();
        const LevelRewards::Result first = LevelRewards::Refresh(c.level);
        EXPECT_EQ(first.reachedRows, c.reachedRows) << "level " << c.level;
        EXPECT_EQ(first.granted, c.reachedRows > 0) << "level " << c.level;
        for (int refresh = 0; refresh < 2; ++refresh) {
            const Wallet w = ReadWallet();
            EXPECT_EQ(w.money, c.wallet.money) << "level " << c.level << " refresh " << refresh;
            EXPECT_EQ(w.gold, c.wallet.gold) << "level " << c.level << " refresh " << refresh;
            EXPECT_EQ(w.drift, c.wallet.drift) << "level " << c.level;
            EXPECT_EQ(w.videoMultiplier, c.wallet.videoMultiplier) << "level " << c.level;
            EXPECT_EQ(w.noAds, c.wallet.noAds) << "level " << c.level;
            const LevelRewards::Result again = LevelRewards::Refresh(c.level);
            EXPECT_FALSE(again.granted) << "level " << c.level;
            EXPECT_EQ(again.reachedRows, c.reachedRows) << "granted rows still count as reached";
        }
        // Rows count from 1, and a flag beyond the reached rows must stay unset, or that reward
        // would be skipped later.
        for (int row = 1; row <= LevelRewards::kRowCount; ++row) {
            EXPECT_EQ(BoolPrefs::GetBool(ProfileKeys::LevelRewardKey(row)), row <= c.reachedRows)
                << "level " << c.level << " row " << row;
        }
    }
}

TEST_F(LevelRewardsTest, ReachingLevelFourteenAtOnceEndsWithTheSecondDriftLevel) {
    LevelRewards::Refresh(14);
    EXPECT_EQ(PrefsStore::GetInt("DriftPointMultiplyLevel"), 2) << "row 2 before row 4";
    EXPECT_TRUE(BoolPrefs::GetBool("SetReached14LevelReached14Level")) << "milestone sent once";
}

TEST_F(LevelRewardsTest, AFlaggedRowIsSkippedButTheWalkGoesOn) {
    // A restored profile carries the flags of rows already taken on another device.
    BoolPrefs::SetBool(ProfileKeys::LevelRewardKey(1), true);
    BoolPrefs::SetBool(ProfileKeys::LevelRewardKey(3), true);
    const LevelRewards::Result result = LevelRewards::Refresh(10);
    EXPECT_TRUE(result.granted);
    EXPECT_EQ(result.reachedRows, 3);
    // Rows 1 and 3 are flagged, so their 3500 and 1250000 are not paid again; only row 2 pays, and
    // all three still count as reached.
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 0);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 0);
    EXPECT_EQ(PrefsStore::GetInt("DriftPointMultiplyLevel"), 1);
}

TEST_F(LevelRewardsTest, RewardsAddToBalancesWithoutWrapping) {
    PrefsStore::SetInt("Money", 2147000000);
    // Row 3 would bring 2147000000 up to 2148250000, past the largest int32_t, so the balance
    // stops at 2147483647; a wrapped sum would turn negative.
    LevelRewards::Refresh(10);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 2147483647);
}

}  // namespace
}  // namespace lurno::test
