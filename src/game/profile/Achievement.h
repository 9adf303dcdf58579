// One quest panel of the phone's quest list. The quest is a counter in the profile with three
// tiers, each a goal and a gold reward; reaching a goal makes its tier claimable and claiming
// pays its gold and one star. The panel refreshes itself whenever it is shown.
//
// Tier state (QuestRewardKey(quest, tier)) only moves forward: 0 not achieved, 1 claimable,
// 2 claimed. Panel parts the scene leaves empty are skipped; a panel without a counter key logs
// once per refresh and shows nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class Image;
class Slider;
class Text;

class Achievement : public Component {
    LURNO_COMPONENT(Achievement)
public:
    static constexpr int kTierCount = 3;

    // Scene settings.
    std::string questSavingName;                   // the counter key
    std::array<int32_t, kTierCount> goalNumber{};  // ascending
    std::array<int32_t, kTierCount> rewards{};     // gold per tier
    std::string questSentence;                     // "(0)" stands for the displayed goal
    std::array<Handle<Image>, kTierCount> stars;
    Handle<Slider> processSlider;
    Handle<Text> processCounterText;
    Handle<Text> questText;
    Handle<Text> rewardText;
    // The garage's gold balance, redrawn after a claim there.
    Handle<Text> PMoneyText;
    Handle<GameObject> claimButton;

    int32_t questCounter = 0;

    // Marks reached tiers claimable and redraws the panel against the first goal not met (the
    // last one when all are met).
    void checkQuest();
    // Claim button: pays every claimable tier at once (gold with experience, one star each) and
    // hides the button, even when nothing was claimable.
    void ClaimRewards();

    // The tier the panel shows for a counter: the first whose goal is above it, else the last.
    int DisplayedTier(int32_t counter) const;
    int TierState(int tier) const;
    // Some tier can be claimed now: marked claimable, or its goal met since the panel was last
    // drawn (the panel marks it when it is next shown). False without a counter key.
    bool hasTierToClaim() const;

protected:
    void OnEnable() override;
};

}  // namespace lurno
