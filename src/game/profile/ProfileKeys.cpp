#include "game/profile/ProfileKeys.h"

#include <array>
#include <cassert>

namespace lurno {
namespace {

using namespace std::string_view_literals;

constexpr std::array kCarNames = {
    "Aventador_withDoor"sv, "Sahin_withDoor"sv,      "Passat_withDoor"sv,
    "Camaro_withDoor"sv,    "M3-E46_withDoor"sv,     "Land-Cruiser-200_withDoor"sv,
    "Skyline_withDoor"sv,   "Scirocco_withDoor"sv,   "GranTurismo_withDoor"sv,
    "Veyron_withDoor"sv,    "Mustang-GT_withDoor"sv, "S600_withDoor"sv,
    "Chiron_withDoor"sv,    "Megane-RS_withDoor"sv,  "i8_withDoor"sv,
};

constexpr std::array kMapNames = {"Desert"sv, "Forest"sv, "City"sv, "Desert2"sv,
                                  "SnowyMountains"sv};

constexpr std::array kMultiplierKeys = {"DriftPointMultiplyLevel"sv, "VideoADS_RewardMultiply"sv};

constexpr std::array kClothCategories = {"Beards"sv, "Bottoms"sv, "Eyewears"sv,   "Gloves"sv,
                                         "Hairs"sv,  "Masks"sv,   "Moustaches"sv, "Shoes"sv,
                                         "Tops"sv,   "Hats"sv};

constexpr std::array kDecalCategories = {"BODY"sv,     "BASICS"sv, "SHAPES"sv,  "ALPHABETS"sv,
                                         "NUMBERS"sv,  "CURVES"sv, "STRIPES"sv, "PATTERNS"sv,
                                         "CLIPARTS"sv, "FLAGS"sv};

constexpr std::array kQuestKeys = {
    "QuestPhoneBatteryCount"sv,       "QuestPaintCount"sv,           "QuestDressUpCount"sv,
    "QuestMiniGameTotalScoreCount"sv, "QuestBuyCarCount"sv,          "TotalStarCount"sv,
    "QuestPlayedMapCount"sv,          "QuestUsePortalCount"sv,       "QuestLevelUpCount"sv,
    "QuestWatchVideoCount"sv,         "QuestTotalPlayedTimeCount"sv, "QuestWinRaceCount"sv,
    "QuestWinTournamentCount"sv,      "QuestParkingLevelCount"sv,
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
    return std::string(map) + "_HadStarCount";
}

std::string ProfileKeys::RacingRoadRewardKey(int road) {
    return "ExtraRewardRacingRoad" + std::to_string(road);
}

std::string ProfileKeys::LevelRewardKey(int level) {
    return "LevelReward_" + std::to_string(level);
}

std::string ProfileKeys::QuestRewardKey(std::string_view quest, int tier) {
    assert(tier >= 0 && tier <= 2 && "a quest has reward tiers 0, 1 and 2 only");
    return std::string(quest) + "_Reward" + std::to_string(tier);
}

std::string ProfileKeys::DecalPurchaseKey(std::string_view category, std::string_view car) {
    return std::string(category) + "_isPurchasedin" + std::string(car);
}

}  // namespace lurno
