/*
 * Checks the garage menu against the stored profile: a test writes preferences, opens the Garage,
 * lets time pass and reads the texts, row colours and panel states that result. What is stored
 * before OpenGarage shows at the first refresh, while a later change waits for the next level or
 * balance refresh, so the step lengths are chosen around those moments. The last test follows the
 * total experience to the leaderboard, which takes it only from a signed-in player.
 */
#include "game/flow/Menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/GamesService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/PanelAnimator.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

// The colour of a granted reward row. RowGreen compares it exactly, without a tolerance.
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class MenuTest : public FlowTest {
protected:
    void TearDown() override {
        // Removes the service a test installed, so that the next test does not meet it. This comes
        // before the base teardown, because the local service keeps its data in the fixture's
        // folder.
        GamesService::Install(nullptr);
        FlowTest::TearDown();
    }
    void OpenGarage() {
        // Comes before the load, as the tests count on balances that begin at zero.
        StartMoneyTaken();
        Load("Garage");
        Step(2);  // the menu starts, then its first level refresh
    }
    static GameObject& Object(std::string_view name) {
        GameObject* found = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static std::string TextOf(std::string_view name) {
        return Object(name).GetComponent<Text>()->text;
    }
    static bool RowGreen(int row) {
        return Object("LevelReward" + std::to_string(row)).GetComponent<Text>()->color == kGreen;
    }
    static PanelAnimator& RewardPanel() {
        return *Object("LevelRewardPanel").GetComponent<PanelAnimator>();
    }
    static float ArrowAngle() { return Object("Arrow").transform().localEulerAngles().z; }
    // Runs the click handlers without letting a frame pass, so each caller steps once before it
    // looks at the panel.
    static void TapRewardButton() {
        Object("LevelRewardOpenClose").GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(MenuTest, AFreshProfileShowsLevelOneAtOnceAndBalancesAfterASecond) {
    OpenGarage();
    EXPECT_EQ(TextOf("LevelCountText"), "LEVEL 1");
    EXPECT_EQ(TextOf("TotalExpText"), "0 Exp");
    EXPECT_FLOAT_EQ(Object("ExpSlider").GetComponent<Slider>()->maxValue, 8000.0f);
    EXPECT_EQ(PrefsStore::GetInt("Level"), 1);
    EXPECT_TRUE(BoolPrefs::GetBool("LevelStart1"));
    EXPECT_EQ(PrefsStore::GetInt("QuestLevelUpCount"), 1);
    EXPECT_TRUE(BoolPrefs::GetBool("SetLevelLevel-1")) << "the level went to analytics once";
    EXPECT_EQ(TextOf("MoneyText"), "0") << "the car shop shows the balances as it opens";
    // Only two frames have passed, so the balance refresh at 1 s is still ahead and the new amount
    // must not show yet.
    PrefsStore::SetInt("Money", 42);
    EXPECT_EQ(TextOf("MoneyText"), "0") << "the menu's own refresh waits a second";
    StepSeconds(1.0f);
    EXPECT_EQ(TextOf("MoneyText"), "42");
    EXPECT_EQ(TextOf("PMoneyText"), "0");
    for (int row = 1; row <= 8; ++row) {
        EXPECT_FALSE(RowGreen(row)) << row;
    }
}

TEST_F(MenuTest, RefreshesFollowTheProfileOnTheirOwnSchedules) {
    // Level refreshes at 0, 4, 8 s; balance refreshes at 1, 4, 7 s.
    OpenGarage();
    // Just past the balance refresh at 1 s, so the values stored next have to wait until 4 s.
    StepSeconds(1.1f);
    PrefsStore::SetInt("Money", 1250000);
    PrefsStore::SetInt("TotalExp", 123);
    PrefsStore::SetInt("LevelExp", 4000);
    // Brings the clock to about 3.8 s, shortly before both refreshes fall due; the 0.3 s further
    // down carries it past 4 s.
    StepSeconds(2.7f);
    EXPECT_EQ(TextOf("MoneyText"), "0");
    EXPECT_EQ(TextOf("TotalExpText"), "0 Exp");
    StepSeconds(0.3f);
    EXPECT_EQ(TextOf("MoneyText"), "1.250.000");
    EXPECT_EQ(TextOf("TotalExpText"), "123 Exp");
    EXPECT_FLOAT_EQ(Object("ExpSlider").GetComponent<Slider>()->value(), 4000.0f);
    PrefsStore::SetInt("PMoney", 42);
    // From about 4.1 s to 7.1 s, just past the balance refresh at 7 s.
    StepSeconds(3.0f);
    EXPECT_EQ(TextOf("PMoneyText"), "42");
}

TEST_F(MenuTest, ReachingLevelFourteenGrantsTheFirstFourRowsOnTheNextRefresh) {
    // Marks the first level as already started; on a fresh profile the menu would begin at level 1
    // and the stored 14 would not stand.
    BoolPrefs::SetBool("LevelStart1", true);
    PrefsStore::SetInt("Level", 14);
    OpenGarage();
    EXPECT_EQ(TextOf("LevelCountText"), "LEVEL 14");
    EXPECT_EQ(TextOf("MoneyText"), "1.250.000") << "a granted reward redraws the balances";
    EXPECT_EQ(TextOf("PMoneyText"), "3.500");
    EXPECT_EQ(PrefsStore::GetInt("DriftPointMultiplyLevel"), 2);
    EXPECT_EQ(PrefsStore::GetInt("QuestLevelUpCount"), 14);
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(RowGreen(row), row <= 4) << row;
    }
    // Long enough for another level refresh. A second grant would raise the money to 2500000.
    StepSeconds(4.0f);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 1250000) << "granted once";
}

TEST_F(MenuTest, StarTextsShowEachMapAndTrimCountsPastTheCap) {
    PrefsStore::SetInt(ProfileKeys::StarCountKey("City"), 7);
    // Two above the cap of 25, so both the text and the stored count must come down to 25. The
    // total of 34, which is 7 + 27, stays as stored.
    PrefsStore::SetInt(ProfileKeys::StarCountKey("Desert"), 27);
    PrefsStore::SetInt("TotalStarCount", 34);
    OpenGarage();
    EXPECT_EQ(TextOf("CityStarCount"), "07/25");
    EXPECT_EQ(TextOf("DesertStarCount"), "25/25");
    EXPECT_EQ(TextOf("ForestStarCount"), "00/25");
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::StarCountKey("Desert")), 25);
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 34);
}

TEST_F(MenuTest, TheRewardPanelOpensClosesAndClosesItselfAfterFourAndAHalfSeconds) {
    OpenGarage();
    EXPECT_EQ(RewardPanel().currentState(), "") << "neither state before the first press";
    // This press also starts the 4.5 s countdown that closes the panel, and closing it by hand
    // does not cancel that.
    TapRewardButton();
    Step();
    EXPECT_TRUE(RewardPanel().IsInState(Menu::kRewardPanelOpenState));
    EXPECT_TRUE(Object("LevelRewardList").activeSelf());
    EXPECT_NEAR(ArrowAngle(), 180.0f, 1e-3f);

    TapRewardButton();
    Step();
    EXPECT_TRUE(RewardPanel().IsInState(Menu::kRewardPanelClosedState));
    EXPECT_FALSE(Object("LevelRewardList").activeSelf());
    EXPECT_NEAR(ArrowAngle(), 0.0f, 1e-3f);

    // Opened again 2 s after the first press: the close already pending still comes at 4.5 s.
    StepSeconds(2.0f);
    TapRewardButton();
    Step();
    EXPECT_TRUE(RewardPanel().IsInState(Menu::kRewardPanelOpenState));
    // About 4.65 s after the first press. A countdown begun by the second opening would run until
    // about 6.5 s, so a closed panel here proves that the first one is still in force.
    StepSeconds(2.6f);
    EXPECT_TRUE(RewardPanel().IsInState(Menu::kRewardPanelClosedState));
    EXPECT_NEAR(ArrowAngle(), 0.0f, 1e-3f);

    TapRewardButton();
    Step();
    // With the single step before it this makes about 4.42 s, still open; 0.2 s more passes the
    // 4.5 s mark.
    StepSeconds(4.4f);
    EXPECT_TRUE(RewardPanel().IsInState(Menu::kRewardPanelOpenState));
    StepSeconds(0.2f);
    EXPECT_TRUE(RewardPanel().IsInState(Menu::kRewardPanelClosedState));
}

TEST_F(MenuTest, TheLeaderboardGetsTheTotalExperienceOnceSignedIn) {
    LocalGamesServiceSettings settings;
    settings.cloudDir = folder.Path() / "cloud";
    GamesService::Install(std::make_unique<LocalGamesService>(settings));
    PrefsStore::SetInt("TotalExp", 4321);
    OpenGarage();
    EXPECT_TRUE(StepUntil([] { return Log::Contains("Update Score Fail"); }, 2.0f))
        << "not signed in yet";

    GamesService::Current().Authenticate(SignInPrompt::Never, [](SignInStatus) {});
    // Opening the garage again starts a new menu, which sends the score once more, this time
    // signed in.
    OpenGarage();
    EXPECT_TRUE(StepUntil([] { return Log::Contains("Update Score Success"); }, 2.0f));
    // Stays empty until the answer arrives, which tells a pending request from an empty list. The
    // callback writes to it by reference, so the test waits for the answer before going on.
    std::optional<std::vector<LeaderboardScore>> scores;
    GamesService::Current().LoadScores("TotalExperience",
                                       [&](bool, auto loaded) { scores = loaded; });
    ASSERT_TRUE(StepUntil([&] { return scores.has_value(); }, 2.0f));
    ASSERT_EQ(scores->size(), 1u);
    EXPECT_EQ(scores->front().score, 4321);
}

}  // namespace
}  // namespace lurno::test
