// The fixed catalogue of the profile: the cars, maps, wardrobe and decal categories and quest
// counters, whose order is also the order of the save blob, and the functions that compose the
// per-item keys. A car name is at once the car's scene object, its "owned" key and the stem of
// its paint keys; a map name is a scene name.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lurno {

class ProfileKeys {
public:
    static std::span<const std::string_view> CarNames();
    static std::span<const std::string_view> MapNames();
    // "DriftPointMultiplyLevel" holds an int, "VideoADS_RewardMultiply" a bool.
    static std::span<const std::string_view> MultiplierKeys();
    static std::span<const std::string_view> ClothCategories();
    static std::span<const std::string_view> DecalCategories();
    static std::span<const std::string_view> QuestKeys();

    // map + "_HadStarCount": stars taken in that map.
    static std::string StarCountKey(std::string_view map);
    // "ExtraRewardRacingRoad" + road (1 to 3): that road's race win bonus.
    static std::string RacingRoadRewardKey(int road);
    // "LevelReward_" + level (1 to 8): that level's reward was granted.
    static std::string LevelRewardKey(int level);
    // quest + "_Reward" + tier (0 to 2): 0 not achieved, 1 achieved, 2 claimed.
    static std::string QuestRewardKey(std::string_view quest, int tier);
    // category + "_isPurchasedin" + car: that decal category was bought for that car.
    static std::string DecalPurchaseKey(std::string_view category, std::string_view car);
};

}  // namespace lurno
