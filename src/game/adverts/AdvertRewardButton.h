// The garage's gold-for-an-advert offer: a panel that offers 500 gold (1250 once the advert
// multiplier level reward is reached), a button that asks for an advert, and the reward itself
// when the advert was watched to the end.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/adverts/AdvertRewardReceiver.h"

namespace lurno {

class GameObject;
class Text;

class AdvertRewardButton : public Component, public AdvertRewardReceiver {
    LURNO_COMPONENT(AdvertRewardButton)
public:
    static constexpr std::string_view kRequesterName = "AdvertRewardButton";
    static constexpr int32_t kReward = 500;
    static constexpr int32_t kMultipliedReward = 1250;

    Handle<GameObject> rewardVideoPanel;
    Handle<Text> rewardMoney_Text;
    // The garage's gold balance, redrawn after the reward.
    Handle<Text> PMoneyText;

    // 1250 when "VideoADS_RewardMultiply" is on, else 500.
    static int32_t RewardAmount();

    void OpenCloseRewardVideoPanel(bool shown);
    void ShowRewardedVideo();

    std::string_view RequesterName() const override { return kRequesterName; }
    // Gold with experience, one more watched video for its quest, and the panel closes.
    void EarnedReward() override;
};

}  // namespace lurno
