/*
 * Links the garage's offer panel to the advert manager: the panel shows the amount, the button
 * asks under kRequesterName, and the manager calls EarnedReward on the receiver with that name.
 */
#include "game/adverts/AdvertRewardButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/adverts/AdvertManager.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/BalanceFormat.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {

int32_t AdvertRewardButton::RewardAmount() {
    return BoolPrefs::GetBool(ProfileKeys::kVideoAdsRewardMultiply) ? kMultipliedReward : kReward;
}

void AdvertRewardButton::OpenCloseRewardVideoPanel(bool shown) {
    SoundEffects::PlaySound("click");
    // The amount is written on opening and closing alike; an unset label or panel is skipped.
    if (rewardMoney_Text) {
        rewardMoney_Text->text = std::to_string(RewardAmount());
    }
    if (rewardVideoPanel) {
        rewardVideoPanel->SetActive(shown);
    }
}

void AdvertRewardButton::ShowRewardedVideo() {
    AdvertManager::ShowRewarded(kRequesterName);
}

void AdvertRewardButton::EarnedReward() {
    // Read once, so that both calls below get the same amount: with the multiplier on, 1250 goes
    // to each.
    const int32_t amount = RewardAmount();
    Wallet::Add(ProfileKeys::kPMoney, amount);
    Progression::AwardExperience(ProfileKeys::kPMoney, amount);
    if (PMoneyText) {
        PMoneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kPMoney));
    }
    Wallet::Add(ProfileKeys::kQuestWatchVideoCount, 1);
    if (rewardVideoPanel) {
        rewardVideoPanel->SetActive(false);
    }
}

}  // namespace lurno
