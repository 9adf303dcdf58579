/*
 * Builds the phone's quest screen from one constant table. AddQuestApp creates the full-screen
 * panel, then walks the table and has AddQuestPanel lay out a card for each row, whose Achievement
 * component receives the goals, the rewards and handles to the widgets it works with. The cards'
 * texts start empty and their claim buttons start hidden, so what a card shows is left to its
 * Achievement. The two badges are built last and wired into the caller's PhoneNotification in the
 * same way.
 */
#include "content/QuestPanels.h"

#include <memory>
#include <string>

#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/profile/Achievement.h"
#include "game/profile/PhoneNotification.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// Goals and rewards pair up by position: in the paint quest 3 purchases stand beside 300 gold, 10
// beside 900 and 30 beside 2500. Goals rise from tier to tier in each row. The order of the rows
// is also the order of the cards, and each counter must stay unique because the names of a card's
// objects are made from it.
constexpr QuestDefinition kQuests[] = {
    {ProfileKeys::kQuestPhoneBatteryCount,
     {3, 10, 25},
     {250, 750, 2000},
     "Recharge your phone (0) times"},
    {ProfileKeys::kQuestPaintCount, {3, 10, 30}, {300, 900, 2500}, "Buy (0) paints or decals"},
    {ProfileKeys::kQuestDressUpCount, {2, 5, 10}, {300, 900, 2500}, "Buy (0) outfits"},
    {ProfileKeys::kQuestMiniGameTotalScoreCount,
     {100, 500, 2000},
     {250, 1000, 3000},
     "Score (0) points in the lane game"},
    {ProfileKeys::kQuestBuyCarCount, {2, 5, 15}, {500, 1500, 5000}, "Buy (0) cars"},
    {ProfileKeys::kTotalStarCount, {10, 50, 125}, {500, 1500, 5000}, "Collect (0) stars"},
    {ProfileKeys::kQuestPlayedMapCount, {2, 3, 4}, {300, 800, 2000}, "Drive in (0) new maps"},
    {ProfileKeys::kQuestUsePortalCount, {5, 25, 100}, {300, 900, 2500}, "Go through (0) portals"},
    {ProfileKeys::kQuestLevelUpCount, {5, 15, 30}, {500, 2000, 6000}, "Reach level (0)"},
    {ProfileKeys::kQuestWatchVideoCount, {3, 10, 30}, {250, 750, 2000}, "Watch (0) videos"},
    {ProfileKeys::kQuestTotalPlayedTimeCount,
     {30, 180, 600},
     {300, 1200, 4000},
     "Play for (0) minutes"},
    {ProfileKeys::kQuestWinRaceCount, {3, 10, 50}, {400, 1500, 5000}, "Win (0) races"},
    {ProfileKeys::kQuestWinTournamentCount, {2, 5, 20}, {800, 3000, 10000}, "Win (0) tournaments"},
    {ProfileKeys::kQuestParkingLevelCount,
     {5, 20, 50},
     {400, 1500, 5000},
     "Finish parking level (0)"},
};

constexpr glm::vec2 kUpperLeft{0.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The quest list is two columns of seven cards that fit the screen whole, so that every card
// (and its claim button) can be seen and tapped without scrolling.
constexpr int kColumns = 2;
// Seven rows take 7 * 76 + 6 * 11 = 598 units, which just fits the 600 of the list; with the
// header above, that ends within the 720 of the screen. A fifteenth quest would open an eighth row
// and run off the bottom.
constexpr glm::vec2 kCardSize{604.0f, 76.0f};
constexpr float kCardGap = 11.0f;
constexpr float kHeaderHeight = 100.0f;

// The text starts empty and is left for the owner to fill. Position and size are set after
// creation, replacing whatever the label was given from its font size.
Text& PlacedLabel(GameObject& parent, std::string name, float fontSize, glm::vec2 anchor,
                  glm::vec2 position, glm::vec2 size, TextAlignment alignment) {
    Text& label = UiBuilder::Label(parent, std::move(name), "", fontSize);
    UiBuilder::Place(label.gameObject(), anchor, position, size);
    label.alignment = alignment;
    return label;
}

// Each part is named after the quest as well, so that a script can reach any panel's parts.
void AddQuestPanel(GameObject& list, int index, const QuestDefinition& quest,
                   Handle<Text> goldText) {
    const std::string name(quest.counter);
    GameObject& panel = list.CreateChild(name);
    // Cards run left to right, then down. Index 13 gives column 1 and row 6, so its corner lies at
    // x = 626 and y = -522; y is negative because positions are measured down from the upper left
    // corner.
    const int column = index % kColumns;
    const int row = index / kColumns;
    UiBuilder::Place(panel, kUpperLeft,
                     {static_cast<float>(column) * (kCardSize.x + 2.0f * kCardGap),
                      -static_cast<float>(row) * (kCardSize.y + kCardGap)},
                     kCardSize);
    Image& card = panel.AddComponent<Image>();
    card.color = UiTheme::kSurface;
    UiBuilder::Round(card);
    // The strings are copied out of the table's views, so the component owns its own text. The
    // sentence keeps its "(0)" mark here.
    Achievement& achievement = panel.AddComponent<Achievement>();
    achievement.questSavingName = std::string(quest.counter);
    achievement.goalNumber = quest.goals;
    achievement.rewards = quest.rewards;
    achievement.questSentence = std::string(quest.sentence);
    const glm::vec2 upperRight{1.0f, 1.0f};
    for (int tier = 0; tier < Achievement::kTierCount; ++tier) {
        // Stars sit 28 units apart and are 24 wide, which leaves gaps of 4; the offsets for tiers
        // 0, 1 and 2 are -74, -46 and -18. They start in the dull track colour.
        Image& star = UiBuilder::Icon(panel, name + "Star" + std::to_string(tier), "Star",
                                      UiTheme::kTrack, {24.0f, 24.0f});
        UiBuilder::Place(star.gameObject(), upperRight,
                         {-74.0f + 28.0f * static_cast<float>(tier), -42.0f}, {24.0f, 24.0f});
        achievement.stars[tier] = &star;
    }
    // The bar ends at 18 + 300 = 318, so the progress label at 330 clears it by 12 units.
    Slider& bar = UiBuilder::MakeSlider(panel, name + "Slider", 0.0f, 1.0f, {300.0f, 10.0f});
    UiBuilder::Place(bar.gameObject(), {0.0f, 0.0f}, {18.0f, 17.0f}, {300.0f, 10.0f});
    achievement.processSlider = &bar;
    achievement.processCounterText =
        &PlacedLabel(panel, name + "Progress", UiTheme::kSmallSize, {0.0f, 0.0f}, {330.0f, 8.0f},
                     {110.0f, 28.0f}, TextAlignment::MiddleLeft);
    achievement.processCounterText->color = UiTheme::kTextDim;
    // The sentence ends at 18 + 440 = 458, before the reward box at 604 - 18 - 110 = 476 and the
    // claim button at 604 - 12 - 112 = 480. A wider sentence would run under them.
    achievement.questText =
        &PlacedLabel(panel, name + "Sentence", UiTheme::kSmallSize + 1.0f, kUpperLeft,
                     {18.0f, -8.0f}, {440.0f, 32.0f}, TextAlignment::MiddleLeft);
    achievement.rewardText =
        &PlacedLabel(panel, name + "Reward", UiTheme::kBodySize, upperRight, {-18.0f, -8.0f},
                     {110.0f, 30.0f}, TextAlignment::MiddleRight);
    achievement.rewardText->color = UiTheme::kGold;
    achievement.PMoneyText = goldText;
    // The button's callback holds a handle, not a reference, and tests it on each tap, so a tap
    // that comes after the Achievement is gone does nothing.
    Handle<Achievement> claimer = &achievement;
    const glm::vec2 claimSize{112.0f, 52.0f};
    Button& claim = UiBuilder::MakeButton(
        panel, name + "Claim", "Claim",
        [claimer] {
            if (claimer) {
                claimer->ClaimRewards();
            }
        },
        claimSize);
    UiBuilder::Place(claim.gameObject(), {1.0f, 0.5f}, {-12.0f, 0.0f}, claimSize);
    UiBuilder::Accent(claim);
    // Hidden from the start because it shares the right side of the card with the reward and the
    // stars.
    claim.gameObject().SetActive(false);
    achievement.claimButton = &claim.gameObject();
}

// A red badge with a count, on the top-right corner of its parent.
GameObject& AddBell(GameObject& parent, std::string name, std::string numberName,
                    Handle<Text>& number) {
    Image& bell = UiBuilder::Icon(parent, std::move(name), "NotificationBell", UiTheme::kAlert,
                                  {32.0f, 32.0f});
    UiBuilder::Place(bell.gameObject(), {1.0f, 1.0f}, {-2.0f, -2.0f}, {32.0f, 32.0f}, kCentre);
    // The count is a child of the badge, so hiding the badge hides the number with it.
    Text& count =
        UiBuilder::Label(bell.gameObject(), std::move(numberName), "", UiTheme::kSmallSize * 0.9f);
    UiBuilder::Fill(count.gameObject());
    // Handed back through the reference parameter, so one call fills both the badge and the number
    // field of the caller.
    number = &count;
    bell.gameObject().SetActive(false);
    return bell.gameObject();
}

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const QuestDefinition> QuestPanels::Quests() {
    return kQuests;
}

GameObject& QuestPanels::AddQuestApp(GameObject& parent, PhoneNotification& bell,
                                     GameObject& bellHolder, Handle<Text> goldText,
                                     std::string_view closeName, std::function<void()> onClose) {
    GameObject& app = parent.CreateChild("Achievements");
    UiBuilder::Fill(app);
    Image& backdrop = app.AddComponent<Image>();
    backdrop.sprite = "Backdrop";
    Text& title = UiBuilder::Label(app, "QuestsTitle", "Quests", UiTheme::kTitleSize);
    // Passes the label its own current size again, so that only its anchor and position change.
    UiBuilder::Place(title.gameObject(), kUpperLeft, {UiTheme::kMargin, -18.0f},
                     title.gameObject().GetComponent<RectTransform>()->sizeDelta);

    GameObject& list = app.CreateChild("QuestList");
    // Two cards of 604 and one gap of 22 make 1230 units, which leaves 25 on either side of a 1280
    // screen. The doubled gap must match the column step in AddQuestPanel.
    const float width = kColumns * kCardSize.x + (kColumns - 1) * 2.0f * kCardGap;
    UiBuilder::Place(list, {0.5f, 1.0f}, {0.0f, -kHeaderHeight}, {width, 600.0f});
    int index = 0;
    for (const QuestDefinition& quest : kQuests) {
        AddQuestPanel(list, index++, quest, goldText);
    }
    const glm::vec2 backSize{180.0f, UiTheme::kTouchSize};
    Button& back =
        UiBuilder::MakeButton(app, std::string(closeName), "Back", std::move(onClose), backSize);
    UiBuilder::Place(back.gameObject(), {1.0f, 1.0f}, {-UiTheme::kMargin, -2.0f}, backSize);
    app.SetActive(false);

    // The bell gets the list rather than the whole app, so the children it finds there are quest
    // cards alone, without the title or the back button.
    bell.achievementPanel = &list;
    bell.notificationBell =
        &AddBell(bellHolder, "NotificationBell", "NotificationNumber", bell.notificationNumber);
    // This badge hangs on the title and is therefore seen only while the app is open; the first
    // one sits on the caller's holder, outside the app, and can show while the list is closed.
    bell.notificationBell2 = &AddBell(title.gameObject(), "NotificationBell2",
                                      "NotificationNumber2", bell.notificationNumber2);
    return app;
}

}  // namespace lurno
