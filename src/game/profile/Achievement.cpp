/*
 * Draws one quest panel from its profile counter and pays out its tiers. checkQuest, run each time
 * the panel is enabled, moves reached tiers from 0 to 1 and shows the claim button; ClaimRewards
 * moves them from 1 to 2 and hides it. The two meet in the tier states kept in the profile, so a
 * tier is paid only after a checkQuest has marked it. hasTierToClaim only reads, so asking it
 * changes neither the panel nor the profile.
 */
#include "game/profile/Achievement.h"

#include <algorithm>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/BalanceFormat.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {
namespace {

const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kGold{255.0f / 255.0f, 240.0f / 255.0f, 94.0f / 255.0f, 1.0f};

void ShowRewardText(Handle<Text>& text, bool shown) {
    if (text) {
        text->gameObject().SetActive(shown);
    }
}

}  // namespace

void Achievement::OnEnable() {
    checkQuest();
}

int Achievement::DisplayedTier(int32_t counter) const {
    for (int tier = 0; tier < kTierCount; ++tier) {
        // A counter equal to a goal has met it: with goals 10, 50 and 100, a counter of 10 shows
        // tier 1 and 120 stays on tier 2.
        if (counter < goalNumber[tier]) {
            return tier;
        }
    }
    return kTierCount - 1;
}

int Achievement::TierState(int tier) const {
    return PrefsStore::GetInt(ProfileKeys::QuestRewardKey(questSavingName, tier));
}

bool Achievement::hasTierToClaim() const {
    if (questSavingName.empty()) {
        return false;
    }
    const int32_t counter = PrefsStore::GetInt(questSavingName);
    for (int tier = 0; tier < kTierCount; ++tier) {
        const int state = TierState(tier);
        // State 0 with the goal met counts too, since the step to 1 waits for checkQuest; a
        // claimed tier (2) matches neither test.
        if (state == 1 || (state == 0 && counter >= goalNumber[tier])) {
            return true;
        }
    }
    return false;
}

void Achievement::checkQuest() {
    LURNO_FAIL_IF(questSavingName.empty(), "Achievement: the panel \"{}\" has no quest counter",
                  gameObject().name());
    for (auto& star : stars) {
        if (star) {
            star->color = kGrey;
        }
    }
    const int32_t counter = PrefsStore::GetInt(questSavingName);
    questCounter = counter;
    // Stops at the first unmet goal, so the goals have to ascend for the later tiers to be found.
    for (int tier = 0; tier < kTierCount && counter >= goalNumber[tier]; ++tier) {
        if (stars[tier]) {
            stars[tier]->color = kGold;
        }
        // Only state 0 is raised; without the test a claimed tier would become claimable again at
        // the next refresh.
        if (TierState(tier) == 0) {
            PrefsStore::SetInt(ProfileKeys::QuestRewardKey(questSavingName, tier), 1);
        }
    }
    const int shown = DisplayedTier(counter);
    const int32_t goal = goalNumber[shown];
    if (processCounterText) {
        processCounterText->text = std::to_string(counter) + "/" + std::to_string(goal);
    }
    if (processSlider) {
        processSlider->maxValue = static_cast<float>(goal);
        processSlider->SetValue(static_cast<float>(counter));
    }
    if (questText) {
        std::string sentence = questSentence;
        // Only the first "(0)" is replaced; a sentence without one is shown as it is.
        if (const size_t at = sentence.find("(0)"); at != std::string::npos) {
            sentence.replace(at, 3, std::to_string(goal));
        }
        questText->text = sentence;
    }
    if (rewardText) {
        rewardText->text = std::to_string(rewards[shown]);
    }
    bool claimable = false;
    bool allClaimed = true;
    // Read back after the marking loop, so tiers marked in this same call already bring up the
    // button.
    for (int tier = 0; tier < kTierCount; ++tier) {
        const int state = TierState(tier);
        claimable = claimable || state == 1;
        allClaimed = allClaimed && state == 2;
    }
    if (claimable && claimButton) {
        claimButton->SetActive(true);
    }
    if (allClaimed) {
        ShowRewardText(rewardText, false);
    }
}

void Achievement::ClaimRewards() {
    // 64 bits wide because three int32 rewards can add up to more than an int32 holds; the wallet
    // gets the full sum, experience at most the int32 maximum.
    int64_t sum = 0;
    for (int tier = 0; tier < kTierCount; ++tier) {
        if (TierState(tier) == 1) {
            Wallet::Add(ProfileKeys::kTotalStarCount, 1);
            // Moving the tier to 2 is what keeps a second claim from paying it again.
            PrefsStore::SetInt(ProfileKeys::QuestRewardKey(questSavingName, tier), 2);
            sum += rewards[tier];
        }
    }
    if (TierState(kTierCount - 1) == 2) {
        ShowRewardText(rewardText, false);
    }
    Wallet::Add(ProfileKeys::kPMoney, sum);
    Progression::AwardExperience(
        ProfileKeys::kPMoney,
        static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
    SoundEffects::PlaySound("CoinBag");
    const std::string scene = SceneManager::ActiveSceneName();
    if ((scene == "Garage" || scene == "Garage2") && PMoneyText) {
        PMoneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kPMoney));
    }
    if (claimButton) {
        claimButton->SetActive(false);
    }
}

}  // namespace lurno
