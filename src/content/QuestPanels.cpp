#include "content/QuestPanels.h"

#include <string>

#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/profile/Achievement.h"
#include "game/profile/PhoneNotification.h"

namespace lurno {
namespace {

constexpr QuestPanelSpec kQuests[] = {
    {"QuestPhoneBatteryCount", {3, 10, 25}, {250, 750, 2000}, "Recharge your phone (0) times"},
    {"QuestPaintCount", {3, 10, 30}, {300, 900, 2500}, "Buy (0) paints or decals"},
    {"QuestDressUpCount", {2, 5, 10}, {300, 900, 2500}, "Buy (0) outfits"},
    {"QuestMiniGameTotalScoreCount",
     {100, 500, 2000},
     {250, 1000, 3000},
     "Score (0) points in the lane game"},
    {"QuestBuyCarCount", {2, 5, 15}, {500, 1500, 5000}, "Buy (0) cars"},
    {"TotalStarCount", {10, 50, 125}, {500, 1500, 5000}, "Collect (0) stars"},
    {"QuestPlayedMapCount", {2, 3, 4}, {300, 800, 2000}, "Drive in (0) new maps"},
    {"QuestUsePortalCount", {5, 25, 100}, {300, 900, 2500}, "Go through (0) portals"},
    {"QuestLevelUpCount", {5, 15, 30}, {500, 2000, 6000}, "Reach level (0)"},
    {"QuestWatchVideoCount", {3, 10, 30}, {250, 750, 2000}, "Watch (0) videos"},
    {"QuestTotalPlayedTimeCount", {30, 180, 600}, {300, 1200, 4000}, "Play for (0) minutes"},
    {"QuestWinRaceCount", {3, 10, 50}, {400, 1500, 5000}, "Win (0) races"},
    {"QuestWinTournamentCount", {2, 5, 20}, {800, 3000, 10000}, "Win (0) tournaments"},
    {"QuestParkingLevelCount", {5, 20, 50}, {400, 1500, 5000}, "Finish parking level (0)"},
};

// Each part is named after the quest as well, so that a script can reach any panel's parts.
void AddQuestPanel(GameObject& list, const QuestPanelSpec& quest, Handle<Text> goldText) {
    const std::string name(quest.counter);
    GameObject& panel = list.CreateChild(name);
    panel.AddComponent<Image>().color = {0.15f, 0.16f, 0.2f, 0.95f};
    Achievement& achievement = panel.AddComponent<Achievement>();
    achievement.questSavingName = std::string(quest.counter);
    achievement.goalNumber = quest.goals;
    achievement.rewards = quest.rewards;
    achievement.questSentence = std::string(quest.sentence);
    for (int tier = 0; tier < Achievement::kTierCount; ++tier) {
        Image& star =
            UiBuilder::Panel(panel, name + "Star" + std::to_string(tier), {0.5f, 0.5f, 0.5f, 1});
        star.sprite = "Star";
        achievement.stars[tier] = &star;
    }
    achievement.processSlider = &UiBuilder::MakeSlider(panel, name + "Slider", 0.0f, 1.0f);
    achievement.processCounterText = &UiBuilder::Label(panel, name + "Progress", "", 24.0f);
    achievement.questText = &UiBuilder::Label(panel, name + "Sentence", "", 26.0f);
    achievement.rewardText = &UiBuilder::Label(panel, name + "Reward", "", 24.0f);
    achievement.PMoneyText = goldText;
    Handle<Achievement> claimer = &achievement;
    Button& claim = UiBuilder::MakeButton(panel, name + "Claim", "Claim", [claimer] {
        if (claimer) {
            claimer->ClaimRewards();
        }
    });
    claim.gameObject().SetActive(false);
    achievement.claimButton = &claim.gameObject();
}

GameObject& AddBell(GameObject& parent, std::string name, std::string numberName,
                    Handle<Text>& number) {
    Image& bell = UiBuilder::Panel(parent, std::move(name), {0.9f, 0.2f, 0.2f, 1.0f});
    bell.sprite = "NotificationBell";
    number = &UiBuilder::Label(bell.gameObject(), std::move(numberName), "", 22.0f);
    bell.gameObject().SetActive(false);
    return bell.gameObject();
}

}  // namespace

std::span<const QuestPanelSpec> QuestPanels::Quests() {
    return kQuests;
}

void QuestPanels::AddPhone(Scene& scene, Handle<Text> goldText) {
    GameObject& system = UiBuilder::Canvas(scene, "PhoneSystem", 20);
    GameObject& phone = system.CreateChild("Phone");
    PhoneNotification& bell = phone.AddComponent<PhoneNotification>();

    GameObject& app = phone.CreateChild("QuestApp");
    GameObject& list = app.CreateChild("Achievements");
    for (const QuestPanelSpec& quest : kQuests) {
        AddQuestPanel(list, quest, goldText);
    }
    Handle<GameObject> appHandle = &app;
    UiBuilder::MakeButton(app, "CloseQuests", "Back", [appHandle] {
        if (appHandle) {
            appHandle->SetActive(false);
        }
    });
    app.SetActive(false);
    Button& open = UiBuilder::MakeButton(phone, "QuestsButton", "Quests", [appHandle] {
        if (appHandle) {
            appHandle->SetActive(true);
        }
    });

    bell.achievementPanel = &list;
    bell.notificationBell = &AddBell(open.gameObject(), "NotificationBell", "NotificationNumber",
                                     bell.notificationNumber);
    bell.notificationBell2 =
        &AddBell(app, "NotificationBell2", "NotificationNumber2", bell.notificationNumber2);
}

}  // namespace lurno
