// The progression parts of the garage scenes, all on the garage's "Canvas": the level display
// ("LevelCountText", "TotalExpText", "ExpSlider"), the balances ("MoneyText", "PMoneyText"), the
// level reward panel ("LevelRewardPanel" with "LevelRewardOpenClose" and "LevelReward1".."8"),
// the star count under each map button ("<map>/StarPanel/<map>StarCount"), the advert reward offer
// ("RewardVideoOpen", "RewardVideoPanel", "WatchVideo", "CloseRewardVideo"), the follow
// rewards ("INSTAGRAM", "YOUTUBE"), the quest phone, the advert manager, the review prompt
// and the "Menu" that drives them.
#pragma once

#include <string_view>

namespace lurno {

class GameObject;
class Menu;
class Scene;

class GaragePanels {
public:
    static constexpr std::string_view kLeaderboardId = "TotalExperience";
    static constexpr std::string_view kAdvertUnitId = "garage-rewarded-video";
    static constexpr std::string_view kPhotoPageAddress = "https://lurno.example/photos";
    static constexpr std::string_view kVideoPageAddress =
        "https://lurno.example/videos?sub_confirmation=1";
    static constexpr float kMapPictureRoom = 80.0f;

    // `mapList` holds one button per map, named after the map's scene; its heading goes beside
    // it, under the same parent. Each button becomes a card with the map's picture
    // ("MapPicture", MapCards) at its left end; its other parts start kMapPictureRoom from its
    // left edge.
    // The returned menu has its progression parts set; the garage builder sets the rest.
    static Menu& Add(Scene& scene, GameObject& canvas, GameObject& mapList);
};

}  // namespace lurno
