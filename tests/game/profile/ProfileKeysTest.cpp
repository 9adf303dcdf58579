/*
 * Pins the texts under which the profile stores its values: the catalogue lists, the composed keys
 * and the single constants. Expected texts are typed out as literals, so a change to a key in the
 * game code shows up here instead of being followed. Names from the lists go into composed keys,
 * for example a car name into the decal, metallic and glossiness keys and a map name into the star
 * count key, so one altered name changes several keys at once.
 */
#include "game/profile/ProfileKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lurno::test {
namespace {

// Copies the views into owned strings so a list can be compared with a vector of literals, with
// length, order and spelling checked together.
std::vector<std::string> Strings(std::span<const std::string_view> list) {
    return {list.begin(), list.end()};
}

// The order matters beyond taste: it is the order of the entries in the save blob.
TEST(ProfileKeysTest, ListsHoldTheirEntriesInOrder) {
    // A car's name is itself a key in the save blob, and it is also the tail of that car's key in
    // each decal category. The fifteen names thus account for 15 + 10 * 15 = 165 of its entries,
    // and moving one name shifts entries in both groups.
    EXPECT_EQ(
        Strings(ProfileKeys::CarNames()),
        (std::vector<std::string>{"Aventador_withDoor", "Sahin_withDoor", "Passat_withDoor",
                                  "Camaro_withDoor", "M3-E46_withDoor", "Land-Cruiser-200_withDoor",
                                  "Skyline_withDoor", "Scirocco_withDoor", "GranTurismo_withDoor",
                                  "Veyron_withDoor", "Mustang-GT_withDoor", "S600_withDoor",
                                  "Chiron_withDoor", "Megane-RS_withDoor", "i8_withDoor"}));
    // Each map name serves as a key of its own and as the stem of others: "Desert2" also gives
    // "Desert2_HadStarCount" and "QuestMapDesert2".
    EXPECT_EQ(Strings(ProfileKeys::MapNames()),
              (std::vector<std::string>{"Desert", "Forest", "City", "Desert2", "SnowyMountains"}));
    // The two differ in kind: the first is saved as an int and the second as a bool, so code
    // walking this list cannot read both the same way.
    EXPECT_EQ(Strings(ProfileKeys::MultiplierKeys()),
              (std::vector<std::string>{"DriftPointMultiplyLevel", "VideoADS_RewardMultiply"}));
    // The blob holds these categories as plain int keys, straight after the level.
    EXPECT_EQ(Strings(ProfileKeys::ClothCategories()),
              (std::vector<std::string>{"Beards", "Bottoms", "Eyewears", "Gloves", "Hairs", "Masks",
                                        "Moustaches", "Shoes", "Tops", "Hats"}));
    // Ten categories joined with fifteen cars make the 150 purchase keys of the blob.
    EXPECT_EQ(Strings(ProfileKeys::DecalCategories()),
              (std::vector<std::string>{"BODY", "BASICS", "SHAPES", "ALPHABETS", "NUMBERS",
                                        "CURVES", "STRIPES", "PATTERNS", "CLIPARTS", "FLAGS"}));
    // Each of these fourteen counters is followed in the blob by its reward keys for tiers 0 to 2,
    // which makes 14 * 4 = 56 entries. "TotalStarCount" stands in this list and among the
    // balances, so the blob carries it twice.
    EXPECT_EQ(Strings(ProfileKeys::QuestKeys()),
              (std::vector<std::string>{
                  "QuestPhoneBatteryCount", "QuestPaintCount", "QuestDressUpCount",
                  "QuestMiniGameTotalScoreCount", "QuestBuyCarCount", "TotalStarCount",
                  "QuestPlayedMapCount", "QuestUsePortalCount", "QuestLevelUpCount",
                  "QuestWatchVideoCount", "QuestTotalPlayedTimeCount", "QuestWinRaceCount",
                  "QuestWinTournamentCount", "QuestParkingLevelCount"}));
}

TEST(ProfileKeysTest, ComposersConcatenateWithNothingBetween) {
    // Separators such as the underscore in "LevelReward_8" belong to the fixed part of a key, and
    // some keys have none, as in "QuestMapDesert2". Numbers are written in decimal without
    // padding, which is why both 8 and 10 are tried. Tiers of quest rewards start at 0, while
    // level rows start at 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ProfileKeys::StarCountKey("SnowyMountains"), "SnowyMountains_HadStarCount"},
        {ProfileKeys::RacingRoadRewardKey(1), "ExtraRewardRacingRoad1"},
        {ProfileKeys::RacingRoadRewardKey(3), "ExtraRewardRacingRoad3"},
        {ProfileKeys::LevelRewardKey(8), "LevelReward_8"},
        {ProfileKeys::LevelRewardKey(10), "LevelReward_10"},
        {ProfileKeys::QuestRewardKey("QuestPaintCount", 2), "QuestPaintCount_Reward2"},
        {ProfileKeys::QuestRewardKey("TotalStarCount", 0), "TotalStarCount_Reward0"},
        {ProfileKeys::DecalPurchaseKey("FLAGS", "i8_withDoor"), "FLAGS_isPurchasedini8_withDoor"},
        {ProfileKeys::QuestRungKey("QuestWinRaceCount"), "QuestWinRaceCount_isDingalinged"},
        {ProfileKeys::QuestMapKey("Desert2"), "QuestMapDesert2"},
        {ProfileKeys::GarageSelectedCarKey(1), "Garage1SelectedCar"},
        {ProfileKeys::GarageSelectedCarKey(2), "Garage2SelectedCar"},
        // A fresh profile's "UsingGarage" is 0: the spawner then reads a key nobody writes.
        {ProfileKeys::GarageSelectedCarKey(0), "Garage0SelectedCar"},
        {ProfileKeys::MetallicKey("Skyline_withDoor"), "Skyline_withDoor_Metallic"},
        {ProfileKeys::GlossinessKey("Skyline_withDoor"), "Skyline_withDoor_Glossiness"},
    };
    for (const auto& [composed, expected] : cases) {
        EXPECT_EQ(composed, expected);
    }
}

// The stored texts are the player's profile: a constant that drifts by one character reads
// every value of that key as never written.
TEST(ProfileKeysTest, EveryKeyHoldsItsStoredTextAndNoTwoShareOne) {
    // Several stored texts do not match the constant's name letter for letter, such as
    // "OneTimeShowinFirstPlay", "AudiouSource_StartOptions" and "isSelectedNeworLoad". They must
    // stay as they are, since tidying one would look up a key that existing profiles do not have.
    const std::vector<std::pair<std::string_view, std::string_view>> keys = {
        {ProfileKeys::kMoney, "Money"},
        {ProfileKeys::kPMoney, "PMoney"},
        {ProfileKeys::kTotalExp, "TotalExp"},
        {ProfileKeys::kLevelExp, "LevelExp"},
        {ProfileKeys::kLevel, "Level"},
        {ProfileKeys::kLevelStart1, "LevelStart1"},
        {ProfileKeys::kStartMoney, "StartMoney"},
        {ProfileKeys::kNoAds, "NoADS"},
        {ProfileKeys::kSetLevel, "SetLevel"},
        {ProfileKeys::kSetPurchasedPart, "SetPurchasedPart"},
        {ProfileKeys::kSetCompletedContent, "SetCompletedContent"},
        {ProfileKeys::kSetReached14Level, "SetReached14Level"},
        {ProfileKeys::kQuestPhoneBatteryCount, "QuestPhoneBatteryCount"},
        {ProfileKeys::kQuestPaintCount, "QuestPaintCount"},
        {ProfileKeys::kQuestDressUpCount, "QuestDressUpCount"},
        {ProfileKeys::kQuestMiniGameTotalScoreCount, "QuestMiniGameTotalScoreCount"},
        {ProfileKeys::kQuestBuyCarCount, "QuestBuyCarCount"},
        {ProfileKeys::kTotalStarCount, "TotalStarCount"},
        {ProfileKeys::kQuestPlayedMapCount, "QuestPlayedMapCount"},
        {ProfileKeys::kQuestUsePortalCount, "QuestUsePortalCount"},
        {ProfileKeys::kQuestLevelUpCount, "QuestLevelUpCount"},
        {ProfileKeys::kQuestWatchVideoCount, "QuestWatchVideoCount"},
        {ProfileKeys::kQuestTotalPlayedTimeCount, "QuestTotalPlayedTimeCount"},
        {ProfileKeys::kQuestWinRaceCount, "QuestWinRaceCount"},
        {ProfileKeys::kQuestWinTournamentCount, "QuestWinTournamentCount"},
        {ProfileKeys::kQuestParkingLevelCount, "QuestParkingLevelCount"},
        {ProfileKeys::kQuestJumpCount, "QuestJumpCount"},
        {ProfileKeys::kGarage2, "Garage2"},
        {ProfileKeys::kSelectedGarageName, "SelectedGarageName"},
        {ProfileKeys::kIsSelectedGarage, "isSelectedGarage"},
        {ProfileKeys::kCharacterSelected, "CharacterSelected"},
        {ProfileKeys::kFirstPlayGameGarage, "FirstPlayGame_Garage"},
        {ProfileKeys::kOneTimeShowInFirstPlay, "OneTimeShowinFirstPlay"},
        {ProfileKeys::kUsingGarage, "UsingGarage"},
        {ProfileKeys::kIsEverEnterCarInGarage, "isEverEnterCarinGarage"},
        {ProfileKeys::kIsEverEnterCarInGarage2, "isEverEnterCarinGarage2"},
        {ProfileKeys::kDesert, "Desert"},
        {ProfileKeys::kForest, "Forest"},
        {ProfileKeys::kCity, "City"},
        {ProfileKeys::kDesert2, "Desert2"},
        {ProfileKeys::kSnowyMountains, "SnowyMountains"},
        {ProfileKeys::kExtraRewardParking, "ExtraRewardParking"},
        {ProfileKeys::kExtraRewardTournament, "ExtraRewardTournament"},
        {ProfileKeys::kTournamentPart, "TournamentPart"},
        {ProfileKeys::kDriftPointMultiplyLevel, "DriftPointMultiplyLevel"},
        {ProfileKeys::kVideoAdsRewardMultiply, "VideoADS_RewardMultiply"},
        {ProfileKeys::kFirstClothes, "FirstClothes"},
        {ProfileKeys::kGlobalVolume, "Global_Volume"},
        {ProfileKeys::kMusicVolume, "musicVolume"},
        {ProfileKeys::kIsMusicPlay, "isMusicPlay"},
        {ProfileKeys::kOrderMusic, "orderMusic"},
        {ProfileKeys::kInputSelectInt, "InputSelect_int"},
        {ProfileKeys::kMusicStart, "MusicStart"},
        {ProfileKeys::kAudioSourceStartOptions, "AudiouSource_StartOptions"},
        {ProfileKeys::kYoutube, "Youtube"},
        {ProfileKeys::kInstagram, "Instagram"},
        {ProfileKeys::kIapCounter, "IAPCounter"},
        {ProfileKeys::kIapMaxCount, "IAPMaxCount"},
        {ProfileKeys::kSave, "Save"},
        {ProfileKeys::kSaveGameCounter, "SaveGameCounter"},
        {ProfileKeys::kHasSavedGameInCloud, "HasSavedGameinCloud"},
        {ProfileKeys::kCheckedFirstTimeSavedGame, "CheckedFirstTimeSavedGame"},
        {ProfileKeys::kIsClickedLoadButton, "isClickedLoadButton"},
        {ProfileKeys::kIsSelectedNewOrLoad, "isSelectedNeworLoad"},
    };
    std::set<std::string_view> seen;
    for (const auto& [key, stored] : keys) {
        EXPECT_EQ(key, stored);
        // Two constants with the same text would overwrite each other's value; insert reports
        // false for the second one.
        EXPECT_TRUE(seen.insert(key).second) << key << " is used for two keys";
        // The save blob separates its pieces with ':'.
        EXPECT_EQ(key.find(':'), std::string_view::npos) << key;
    }
}

}  // namespace
}  // namespace lurno::test
