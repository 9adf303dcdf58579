// The shop panel's follow rewards: each button opens one of the game's social pages and, 4 s
// later, pays 1750 gold once for that page (whether or not the player follows it). Its flag
// ("Instagram", "Youtube") keeps a second press from paying again; the page still opens.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace lurno {

class RealShop : public Component {
    LURNO_COMPONENT(RealShop)
public:
    static constexpr int32_t kFollowReward = 1750;
    static constexpr float kRewardDelaySeconds = 4.0f;

    // Scene settings: the page addresses.
    std::string instagramAddress;
    std::string youtubeAddress;

    void INSTAGRAM();
    void YOUTUBE();

private:
    Sequence FollowReward(std::string address, std::string flag);
};

}  // namespace lurno
