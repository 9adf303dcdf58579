/*
 * Supplies the name tables and builds the profile keys that depend on a map, car, quest, tier,
 * garage or action. The tables are constexpr arrays, so the spans handed out stay valid for the
 * whole run and copy nothing. The builders only join text: no store is read and no name is checked
 * against a table. Writer and reader must form a key the same way, and a change to any piece
 * leaves values saved under the old key unread.
 */
#include "game/profile/ProfileKeys.h"

#include <array>
#include <cassert>

namespace lurno {
namespace {

using namespace std::string_view_literals;

// The sv suffix makes the array element a string_view; with plain literals it would be const
// char*, and the array would not convert to the span CarNames returns.
constexpr std::array kCarNames = {
    "Aventador_withDoor"sv, "Sahin_withDoor"sv,      "Passat_withDoor"sv,
    "Camaro_withDoor"sv,    "M3-E46_withDoor"sv,     "Land-Cruiser-200_withDoor"sv,
    "Skyline_withDoor"sv,   "Scirocco_withDoor"sv,   "GranTurismo_withDoor"sv,
    "Veyron_withDoor"sv,    "Mustang-GT_withDoor"sv, "S600_withDoor"sv,
    "Chiron_withDoor"sv,    "Megane-RS_withDoor"sv,  "i8_withDoor"sv,
};

constexpr std::array kMapNames = {ProfileKeys::kDesert, ProfileKeys::kForest, ProfileKeys::kCity,
                                  ProfileKeys::kDesert2, ProfileKeys::kSnowyMountains};

// The two are stored differently: LevelRewards writes the first as the integer 1 or 2 and the
// second as a bool.
constexpr std::array kMultiplierKeys = {ProfileKeys::kDriftPointMultiplyLevel,
                                        ProfileKeys::kVideoAdsRewardMultiply};

constexpr std::array kClothCategories = {
    ProfileKeys::kBeards, ProfileKeys::kBottoms, ProfileKeys::kEyewears,   ProfileKeys::kGloves,
    ProfileKeys::kHairs,  ProfileKeys::kMasks,   ProfileKeys::kMoustaches, ProfileKeys::kShoes,
    ProfileKeys::kTops,   ProfileKeys::kHats};

constexpr std::array kDecalCategories = {"BODY"sv,     "BASICS"sv, "SHAPES"sv,  "ALPHABETS"sv,
                                         "NUMBERS"sv,  "CURVES"sv, "STRIPES"sv, "PATTERNS"sv,
                                         "CLIPARTS"sv, "FLAGS"sv};

// A quest's counter key is also the base of its tier and rung keys, which are not listed here.
// kTotalStarCount is raised by Achievement::ClaimRewards, so claiming a tier of any quest moves
// that counter too.
constexpr std::array kQuestKeys = {
    ProfileKeys::kQuestPhoneBatteryCount,    ProfileKeys::kQuestPaintCount,
    ProfileKeys::kQuestDressUpCount,         ProfileKeys::kQuestMiniGameTotalScoreCount,
    ProfileKeys::kQuestBuyCarCount,          ProfileKeys::kTotalStarCount,
    ProfileKeys::kQuestPlayedMapCount,       ProfileKeys::kQuestUsePortalCount,
    ProfileKeys::kQuestLevelUpCount,         ProfileKeys::kQuestWatchVideoCount,
    ProfileKeys::kQuestTotalPlayedTimeCount, ProfileKeys::kQuestWinRaceCount,
    ProfileKeys::kQuestWinTournamentCount,   ProfileKeys::kQuestParkingLevelCount,
};

}  // namespace

std::span<const std::string_view> ProfileKeys::CarNames() {
    return kCarNames;
}
std::span<const std::string_view> ProfileKeys::MapNames() {
    return kMapNames;
}
std::span<const std::string_view> ProfileKeys::MultiplierKeys() {
    return kMultiplierKeys;
}
std::span<const std::string_view> ProfileKeys::ClothCategories() {
    return kClothCategories;
}
std::span<const std::string_view> ProfileKeys::DecalCategories() {
    return kDecalCategories;
}
std::span<const std::string_view> ProfileKeys::QuestKeys() {
    return kQuestKeys;
}

std::string ProfileKeys::StarCountKey(std::string_view map) {
    return std::string(map) + std::string(kStarCountSuffix);
}

std::string ProfileKeys::RacingRoadRewardKey(int road) {
    return std::string(kRacingRoadRewardPrefix) + std::to_string(road);
}

// LevelRewards passes the row number here, not the player's level: row 3, which needs level 10,
// gives "LevelReward_3".
std::string ProfileKeys::LevelRewardKey(int level) {
    return std::string(kLevelRewardPrefix) + std::to_string(level);
}

std::string ProfileKeys::QuestRewardKey(std::string_view quest, int tier) {
    // Matches the three tiers of Achievement. The assert is gone when NDEBUG is defined, and
    // another tier number would then simply form a key of its own.
    assert(tier >= 0 && tier <= 2 && "a quest has reward tiers 0, 1 and 2 only");
    return std::string(quest) + std::string(kQuestRewardInfix) + std::to_string(tier);
}

// Takes no tier, so all tiers of a quest share one flag and the bell rings for the quest, not for
// each tier.
std::string ProfileKeys::QuestRungKey(std::string_view quest) {
    return std::string(quest) + std::string(kQuestRungSuffix);
}

std::string ProfileKeys::QuestMapKey(std::string_view map) {
    return std::string(kQuestMapPrefix) + std::string(map);
}

// The key names the pair, so a category recorded for one car says nothing about another car.
std::string ProfileKeys::DecalPurchaseKey(std::string_view category, std::string_view car) {
    return std::string(category) + std::string(kPurchasedInInfix) + std::string(car);
}

std::string ProfileKeys::KeyBindingKey(std::string_view action) {
    return std::string(kKeyBindingPrefix) + std::string(action);
}

std::string ProfileKeys::PadBindingKey(std::string_view action) {
    return std::string(kPadBindingPrefix) + std::string(action);
}

std::string ProfileKeys::GarageSelectedCarKey(int garage) {
    return std::string(kGarageSelectedCarPrefix) + std::to_string(garage) +
           std::string(kGarageSelectedCarSuffix);
}

// Kept per car; no separator is added here, so one appears only if the suffix itself carries it.
std::string ProfileKeys::MetallicKey(std::string_view car) {
    return std::string(car) + std::string(kMetallicSuffix);
}

std::string ProfileKeys::GlossinessKey(std::string_view car) {
    return std::string(car) + std::string(kGlossinessSuffix);
}

}  // namespace lurno
