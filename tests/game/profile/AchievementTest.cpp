/*
 * Drives quest panels and the phone's bell together over a small scene built in code, with
 * PrefsStore as the state they share. A quest's counter is saved under the quest's own name, and
 * each of its three tiers has a saved state: 0 for not reached, 1 for claimable, 2 for claimed.
 * checkQuest moves met tiers from 0 to 1 and redraws the panel, and ClaimRewards pays the tiers at
 * 1 and moves them to 2, so a check has to come before a claim. The bell counts the quests with
 * something to claim at intervals, which is why its tests let seconds pass.
 */
#include "game/profile/Achievement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/InterfaceSounds.h"
#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/PhoneNotification.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

// The star colour of a reached tier. The tests compare it with ==, so the panel has to arrive at
// exactly the same floats; writing the channels as fractions of 255 keeps them equal.
const glm::vec4 kGold{1.0f, 240.0f / 255.0f, 94.0f / 255.0f, 1.0f};

// The counter's name serves both as the panel's object name and as its key in PrefsStore, so the
// fixture can reach the panel and its saved counter by the same string.
void MakePanel(GameObject& list, const std::string& counter) {
    GameObject& panel = list.CreateChild(counter);
    Achievement& quest = panel.AddComponent<Achievement>();
    quest.questSavingName = counter;
    quest.goalNumber = {5, 20, 50};
    quest.rewards = {100, 200, 300};
    // The (0) is a placeholder that the panel replaces with the goal on show, so a goal of 20
    // reads "Do it 20 times".
    quest.questSentence = "Do it (0) times";
    for (int tier = 0; tier < 3; ++tier) {
        quest.stars[tier] = &UiBuilder::Panel(panel, "Star" + std::to_string(tier), {});
    }
    quest.processSlider = &UiBuilder::MakeSlider(panel, "Slider", 0.0f, 1.0f);
    quest.processCounterText = &UiBuilder::Label(panel, "Counter", "");
    quest.questText = &UiBuilder::Label(panel, "Sentence", "");
    quest.rewardText = &UiBuilder::Label(panel, "Reward", "");
    // The gold text hangs on the list rather than on the panel, so its name carries the counter to
    // stay unique among the panels.
    quest.PMoneyText = &UiBuilder::Label(list, "Gold" + counter, "");
    GameObject& claim = panel.CreateChild("Claim");
    claim.SetActive(false);
    quest.claimButton = &claim;
}

// A phone with two quest panels ("QuestA", "QuestB", goals 5/20/50, rewards 100/200/300) in a
// hidden list, and the bell, in a scene named `sceneName`.
class QuestTest : public FlowTest {
protected:
    void TearDown() override {
        // Dropping the device services also drops their vibration count, which lets tests expect 0
        // at the start.
        DeviceServices::Install(nullptr);
        FlowTest::TearDown();
    }

    // The scene's name is a parameter because claiming behaves differently by scene: in "Garage"
    // the gold balance is redrawn at once, in "City" it is not. The sounds are optional because
    // only one test needs a ding that takes time to play.
    void LoadPhone(const std::string& sceneName = "QuestScene", bool listShown = false,
                   bool withSounds = false) {
        // The builder runs later, during Load, so both options are captured by value.
        SceneManager::Register(sceneName, [listShown, withSounds](SceneBuilder& builder) {
            builder.Step([listShown, withSounds](Scene& scene) {
                if (withSounds) {
                    InterfaceSounds::Register();
                    SceneKit::AddCommon(scene);
                }
                GameObject& phone = scene.CreateObject("Phone");
                GameObject& list = phone.CreateChild("Achievements");
                list.SetActive(listShown);
                MakePanel(list, "QuestA");
                MakePanel(list, "QuestB");
                PhoneNotification& bell = phone.AddComponent<PhoneNotification>();
                bell.achievementPanel = &list;
                bell.notificationBell = &phone.CreateChild("Bell");
                bell.notificationBell2 = &phone.CreateChild("Bell2");
                bell.notificationNumber = &UiBuilder::Label(*bell.notificationBell, "N", "");
                bell.notificationNumber2 = &UiBuilder::Label(*bell.notificationBell2, "N2", "");
            });
        });
        Load(sceneName);
        Step(2);  // Start, then the bell's first count
    }
    // The search includes inactive objects, since the panels sit in a hidden list. The name must
    // exist, because the result is dereferenced unchecked.
    static Achievement& Quest(const std::string& name) {
        return *SceneManager::ActiveScene()->Find(name, true)->GetComponent<Achievement>();
    }
    static int State(const std::string& quest, int tier) {
        return PrefsStore::GetInt(ProfileKeys::QuestRewardKey(quest, tier));
    }
    // Find sees only active objects, so this is true only while the badge is on show.
    static bool BellShown() { return SceneManager::Find("Bell") != nullptr; }
    // The text is found even while the bell is hidden and may then be an old number, so check
    // BellShown first.
    static std::string BellNumber() {
        return SceneManager::ActiveScene()->Find("N", true)->GetComponent<Text>()->text;
    }
    static int Vibrations() {
        // The cast is valid only while the installed service is the local one, so a test that
        // installs another kind cannot use this helper.
        return static_cast<LocalDeviceServices&>(DeviceServices::Current()).vibrations();
    }
};

// Reaching a goal exactly is enough: 5 makes tier 0 claimable and moves the display on to "5/20".
// At 49 two tiers are met and the panel aims for 50. Past the last goal it stays there, so 60
// shows "60/50".
TEST_F(QuestTest, TiersBecomeClaimableAsTheCounterMeetsTheirGoals) {
    struct Case {
        int32_t counter;
        int states[3];
        const char* progress;
        float goal;
        const char* sentence;
        const char* reward;
        int goldStars;
        bool claimShown;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, "0/5", 5, "Do it 5 times", "100", 0, false},
        {4, {0, 0, 0}, "4/5", 5, "Do it 5 times", "100", 0, false},
        {5, {1, 0, 0}, "5/20", 20, "Do it 20 times", "200", 1, true},
        {49, {1, 1, 0}, "49/50", 50, "Do it 50 times", "300", 2, true},
        {60, {1, 1, 1}, "60/50", 50, "Do it 50 times", "300", 3, true},
    };
    LoadPhone();
    for (const Case& c : cases) {
        for (int tier = 0; tier < 3; ++tier) {
            // Tier states only move forward when checked, so they are set back to 0 to make each
            // case independent of the one before it.
            PrefsStore::SetInt(ProfileKeys::QuestRewardKey("QuestA", tier), 0);
        }
        PrefsStore::SetInt("QuestA", c.counter);
        Achievement& quest = Quest("QuestA");
        quest.claimButton->SetActive(false);
        quest.checkQuest();
        for (int tier = 0; tier < 3; ++tier) {
            EXPECT_EQ(State("QuestA", tier), c.states[tier]) << c.counter << " tier " << tier;
            EXPECT_EQ(quest.stars[tier]->color == kGold, tier < c.goldStars) << c.counter;
        }
        EXPECT_EQ(quest.questCounter, c.counter);
        EXPECT_EQ(quest.processCounterText->text, c.progress);
        EXPECT_EQ(quest.questText->text, c.sentence);
        EXPECT_EQ(quest.rewardText->text, c.reward);
        // The slider's end has to match the goal in the text, so the number after the slash is
        // parsed: "5/20" gives 20.
        EXPECT_FLOAT_EQ(
            quest.processSlider->maxValue,
            std::stof(std::string(c.progress).substr(std::string(c.progress).find('/') + 1)));
        EXPECT_EQ(quest.claimButton->activeSelf(), c.claimShown) << c.counter;
    }
}

// A counter of 60 meets all three goals, so one claim pays 100 + 200 + 300 = 600 gold and three
// stars. The second round repeats the check with the counter still at 60, which must not move a
// tier from 2 back to 1, or the reward would be paid again.
TEST_F(QuestTest, ClaimingPaysEveryClaimableTierAtOnceAndNeverTwice) {
    LoadPhone("Garage");
    PrefsStore::SetInt("QuestA", 60);
    Achievement& quest = Quest("QuestA");
    quest.checkQuest();
    quest.ClaimRewards();
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 600);
    EXPECT_EQ(PrefsStore::GetInt("TotalExp"), 300);
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 3);
    EXPECT_EQ(quest.PMoneyText->text, "600") << "the garage shows the new gold at once";
    EXPECT_FALSE(quest.claimButton->activeSelf());
    EXPECT_FALSE(quest.rewardText->gameObject().activeSelf());

    quest.checkQuest();
    quest.ClaimRewards();
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 600) << "claimed tiers stay claimed";
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 3);
    for (int tier = 0; tier < 3; ++tier) {
        EXPECT_EQ(State("QuestA", tier), 2);
    }
    EXPECT_EQ(quest.processCounterText->text, "60/50") << "the last goal stays on show";
    EXPECT_FALSE(quest.rewardText->gameObject().activeSelf());
    EXPECT_FALSE(quest.claimButton->activeSelf());
}

TEST_F(QuestTest, ClaimingTierByTierKeepsTheRewardTextUntilTheLast) {
    LoadPhone("City");
    Achievement& quest = Quest("QuestA");
    PrefsStore::SetInt("QuestA", 5);
    quest.checkQuest();
    quest.ClaimRewards();
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 100);
    EXPECT_EQ(quest.PMoneyText->text, "") << "outside the garages no balance is redrawn";
    EXPECT_TRUE(quest.rewardText->gameObject().activeSelf());
    // Tier 0 is already claimed, so this claim adds only tier 1's 200 to the 100 paid before.
    PrefsStore::SetInt("QuestA", 20);
    quest.checkQuest();
    EXPECT_EQ(State("QuestA", 0), 2);
    EXPECT_EQ(State("QuestA", 1), 1);
    quest.ClaimRewards();
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 300);
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 2);
}

TEST_F(QuestTest, ClaimingWithNothingClaimableOnlyHidesTheButton) {
    LoadPhone();
    Achievement& quest = Quest("QuestB");
    // The button is forced on to reach a claim with no tier in state 1, which has to hide it again
    // without paying.
    quest.claimButton->SetActive(true);
    quest.ClaimRewards();
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 0);
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 0);
    EXPECT_FALSE(quest.claimButton->activeSelf());
}

TEST_F(QuestTest, AShownPanelRefreshesItself) {
    PrefsStore::SetInt("QuestA", 7);
    LoadPhone();
    PrefsStore::SetInt("QuestA", 21);
    // No frame runs before the checks, so the refresh has to happen as the list is switched on.
    // The counter of 21 meets the goals 5 and 20, which leaves 50 as the one shown.
    SceneManager::ActiveScene()->Find("Achievements", true)->SetActive(true);
    EXPECT_EQ(Quest("QuestA").processCounterText->text, "21/50");
    EXPECT_EQ(State("QuestA", 1), 1);
}

TEST_F(QuestTest, TheBellRingsOncePerQuestAndCountsEachTimeAGoalIsReached) {
    // The panels were last drawn against the first goal (5) while the phone was closed.
    PrefsStore::SetInt("QuestA", 2);
    LoadPhone();
    EXPECT_FALSE(BellShown());
    EXPECT_EQ(Vibrations(), 0);

    PrefsStore::SetInt("QuestA", 5);
    // Three seconds are long enough for the bell's next count to take place.
    StepSeconds(3.0f);
    ASSERT_TRUE(BellShown());
    EXPECT_EQ(BellNumber(), "1");
    EXPECT_TRUE(BoolPrefs::GetBool("QuestA_isDingalinged"));
    EXPECT_EQ(Vibrations(), 1);

    PrefsStore::SetInt("QuestB", 9);
    StepSeconds(3.0f);
    EXPECT_EQ(BellNumber(), "2");
    EXPECT_EQ(Vibrations(), 2);

    // Claim tier 0 of A; the panel now shows the next goal (20), so the bell waits for it.
    Quest("QuestA").checkQuest();
    Quest("QuestA").ClaimRewards();
    Quest("QuestB").checkQuest();
    Quest("QuestB").ClaimRewards();
    StepSeconds(3.0f);
    EXPECT_FALSE(BellShown());

    // The quest counts again because its second goal is met, but its saved _isDingalinged mark
    // remains, so the badge returns without a vibration.
    PrefsStore::SetInt("QuestA", 20);
    StepSeconds(3.0f);
    ASSERT_TRUE(BellShown());
    EXPECT_EQ(BellNumber(), "1");
    EXPECT_EQ(Vibrations(), 2) << "a quest's bell sounds once in its lifetime";
}

// What the badge shows when the phone starts over a profile in each state. A panel draws
// itself against the first goal not yet met, so a quest already claimable then must be told
// from its tiers, not from what its panel shows.
TEST_F(QuestTest, TheBellCountsAQuestWithATierToClaimFromTheMomentThePhoneStarts) {
    struct Case {
        const char* profile;
        int32_t counter;
        int states[3];
        bool counts;
    };
    const Case cases[] = {
        {"below the first goal", 4, {0, 0, 0}, false},
        {"the first goal just met", 5, {0, 0, 0}, true},
        {"the first tier already claimable", 7, {1, 0, 0}, true},
        {"a claimable tier over a counter set lower since", 3, {1, 0, 0}, true},
        {"two goals met, none claimed", 20, {0, 0, 0}, true},
        {"the first tier claimed, the next goal not met", 19, {2, 0, 0}, false},
        {"the first tier claimed, the next goal met", 20, {2, 0, 0}, true},
        {"every tier claimed", 80, {2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // Clearing the store also removes the mark that a quest has already rung, so the bell can
        // ring afresh in each case.
        PrefsStore::DeleteAll();
        PrefsStore::SetInt("QuestA", c.counter);
        for (int tier = 0; tier < 3; ++tier) {
            PrefsStore::SetInt(ProfileKeys::QuestRewardKey("QuestA", tier), c.states[tier]);
        }
        // The device services live on through the loop, so the ring is measured as a difference.
        // The count is read before LoadPhone because the bell's first count happens inside it.
        const int vibrationsBefore = Vibrations();
        LoadPhone();
        ASSERT_EQ(BellShown(), c.counts);
        EXPECT_EQ(SceneManager::ActiveScene()->Find("Bell2", true)->activeSelf(), c.counts);
        if (c.counts) {
            EXPECT_EQ(BellNumber(), "1");
            EXPECT_EQ(Vibrations(), vibrationsBefore + 1) << "the first count rings the bell";
        }
    }
}

TEST_F(QuestTest, TheBadgeStaysUntilTheQuestIsClaimedWhateverThePanelShows) {
    PrefsStore::SetInt("QuestA", 2);
    LoadPhone();
    PrefsStore::SetInt("QuestA", 5);
    StepSeconds(3.0f);
    ASSERT_TRUE(BellShown());

    // Looking at the list redraws the panel against the next goal (20) without claiming.
    GameObject& list = *SceneManager::ActiveScene()->Find("Achievements", true);
    // Showing the list moves tier 0 from 0 to 1 and the display from "2/5" to "5/20". A bell that
    // compared the counter with the goal on display would now see 5 against 20 and drop the badge
    // too early.
    list.SetActive(true);
    list.SetActive(false);
    ASSERT_EQ(Quest("QuestA").processCounterText->text, "5/20");
    StepSeconds(3.0f);
    ASSERT_TRUE(BellShown()) << "tier 0 is still waiting to be claimed";
    EXPECT_EQ(BellNumber(), "1");

    Quest("QuestA").ClaimRewards();
    StepSeconds(3.0f);
    EXPECT_FALSE(BellShown());
}

TEST_F(QuestTest, TheBellWaitsForASoundEffectToEndBeforeRingingForTheNextQuest) {
    LoadPhone("QuestScene", false, true);
    PrefsStore::SetInt("QuestA", 5);
    PrefsStore::SetInt("QuestB", 5);
    StepSeconds(3.0f);
    // The badge counts both quests straight away; only the ring is held back. The quest left
    // silent keeps its mark unset, and that is how a later count knows it still has to ring.
    EXPECT_EQ(BellNumber(), "2");
    EXPECT_EQ(Vibrations(), 1) << "the second quest's ding would play over the first";
    EXPECT_TRUE(BoolPrefs::GetBool("QuestA_isDingalinged"));
    EXPECT_FALSE(BoolPrefs::GetBool("QuestB_isDingalinged"));

    StepSeconds(3.0f);
    EXPECT_EQ(Vibrations(), 2);
    EXPECT_TRUE(BoolPrefs::GetBool("QuestB_isDingalinged"));
}

TEST_F(QuestTest, AFullyClaimedQuestNeverCounts) {
    // A counter of 80 meets each of the goals, so only the claimed state can keep the badge hidden
    // here.
    PrefsStore::SetInt("QuestA", 80);
    for (int tier = 0; tier < 3; ++tier) {
        PrefsStore::SetInt(ProfileKeys::QuestRewardKey("QuestA", tier), 2);
    }
    LoadPhone();
    EXPECT_FALSE(BellShown());
    EXPECT_EQ(Vibrations(), 0);
}

}  // namespace
}  // namespace lurno::test
