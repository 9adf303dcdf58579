#include "game/profile/ProfileKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lurno::test {
namespace {

std::vector<std::string> Strings(std::span<const std::string_view> list) {
    return {list.begin(), list.end()};
}

// The order matters beyond taste: it is the order of the entries in the save blob.
TEST(ProfileKeysTest, ListsHoldTheirEntriesInOrder) {
    EXPECT_EQ(
        Strings(ProfileKeys::CarNames()),
        (std::vector<std::string>{"Aventador_withDoor", "Sahin_withDoor", "Passat_withDoor",
                                  "Camaro_withDoor", "M3-E46_withDoor", "Land-Cruiser-200_withDoor",
                                  "Skyline_withDoor", "Scirocco_withDoor", "GranTurismo_withDoor",
                                  "Veyron_withDoor", "Mustang-GT_withDoor", "S600_withDoor",
                                  "Chiron_withDoor", "Megane-RS_withDoor", "i8_withDoor"}));
    EXPECT_EQ(Strings(ProfileKeys::MapNames()),
              (std::vector<std::string>{"Desert", "Forest", "City", "Desert2", "SnowyMountains"}));
    EXPECT_EQ(Strings(ProfileKeys::MultiplierKeys()),
              (std::vector<std::string>{"DriftPointMultiplyLevel", "VideoADS_RewardMultiply"}));
    EXPECT_EQ(Strings(ProfileKeys::ClothCategories()),
              (std::vector<std::string>{"Beards", "Bottoms", "Eyewears", "Gloves", "Hairs", "Masks",
                                        "Moustaches", "Shoes", "Tops", "Hats"}));
    EXPECT_EQ(Strings(ProfileKeys::DecalCategories()),
              (std::vector<std::string>{"BODY", "BASICS", "SHAPES", "ALPHABETS", "NUMBERS",
                                        "CURVES", "STRIPES", "PATTERNS", "CLIPARTS", "FLAGS"}));
    EXPECT_EQ(Strings(ProfileKeys::QuestKeys()),
              (std::vector<std::string>{
                  "QuestPhoneBatteryCount", "QuestPaintCount", "QuestDressUpCount",
                  "QuestMiniGameTotalScoreCount", "QuestBuyCarCount", "TotalStarCount",
                  "QuestPlayedMapCount", "QuestUsePortalCount", "QuestLevelUpCount",
                  "QuestWatchVideoCount", "QuestTotalPlayedTimeCount", "QuestWinRaceCount",
                  "QuestWinTournamentCount", "QuestParkingLevelCount"}));
}

TEST(ProfileKeysTest, ComposersConcatenateWithNothingBetween) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ProfileKeys::StarCountKey("SnowyMountains"), "SnowyMountains_HadStarCount"},
        {ProfileKeys::RacingRoadRewardKey(1), "ExtraRewardRacingRoad1"},
        {ProfileKeys::RacingRoadRewardKey(3), "ExtraRewardRacingRoad3"},
        {ProfileKeys::LevelRewardKey(8), "LevelReward_8"},
        {ProfileKeys::LevelRewardKey(10), "LevelReward_10"},
        {ProfileKeys::QuestRewardKey("QuestPaintCount", 2), "QuestPaintCount_Reward2"},
        {ProfileKeys::QuestRewardKey("TotalStarCount", 0), "TotalStarCount_Reward0"},
        {ProfileKeys::DecalPurchaseKey("FLAGS", "i8_withDoor"), "FLAGS_isPurchasedini8_withDoor"},
    };
    for (const auto& [composed, expected] : cases) {
        EXPECT_EQ(composed, expected);
    }
}

}  // namespace
}  // namespace lurno::test
