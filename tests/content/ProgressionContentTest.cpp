/*
 * Checks the progression content in three ways: the quest table is compared with the profile's
 * counter keys, each map is loaded and its objects looked up by name, and the garage panels are
 * driven by text scripts. A script goes through ScriptParser into a ScriptRunner, which acts on a
 * GameSession booted into a chosen scene. The data folder override and the advert manager are
 * static state that outlives a test, so the fixtures put them back in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/GameSession.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/GameScenes.h"
#include "content/MapProgression.h"
#include "content/QuestPanels.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "game/GameClassState.h"
#include "game/adverts/AdvertManager.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

TEST(QuestPanelSet, EveryQuestCountsAListedCounterWithRisingGoals) {
    const auto keys = ProfileKeys::QuestKeys();
    std::set<std::string_view> seen;
    for (const QuestDefinition& quest : QuestPanels::Quests()) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), quest.counter), keys.end())
            << quest.counter << " is not a quest counter of the profile";
        // insert() reports false in its second member for a counter already in the set, so two
        // quests on one counter fail here.
        EXPECT_TRUE(seen.insert(quest.counter).second) << quest.counter << " twice";
        EXPECT_GT(quest.goals[0], 0) << quest.counter;
        EXPECT_LT(quest.goals[0], quest.goals[1]) << quest.counter;
        EXPECT_LT(quest.goals[1], quest.goals[2]) << quest.counter;
        for (int32_t reward : quest.rewards) {
            EXPECT_GT(reward, 0) << quest.counter;
        }
        // The sentence must hold the literal "(0)". On screen the number stands in the text, as in
        // "Buy 15 cars" in the garage script below.
        EXPECT_NE(quest.sentence.find("(0)"), std::string_view::npos) << quest.counter;
    }
    // The loop has shown each quest's counter to be listed and unique, so equal sizes mean that no
    // listed key is left without a quest.
    EXPECT_EQ(seen.size(), keys.size()) << "every listed quest counter has a panel";
}

class MapContentTest : public FlowTest {
protected:
    void TearDown() override {
        AdvertManager::Reset();
        FlowTest::TearDown();
    }
};

TEST_F(MapContentTest, EachMapPlacesItsStarsAndCarriesThePhoneAndAdverts) {
    for (std::string_view map : ProfileKeys::MapNames()) {
        Load(std::string(map));
        Step();
        Scene& scene = *SceneManager::ActiveScene();
        // Fatal, unlike its neighbours, because the next line dereferences the result.
        ASSERT_NE(scene.Find("Stars"), nullptr) << map;
        EXPECT_EQ(scene.Find("Stars")->childCount(), 3u) << map;
        // The second argument makes Find search inactive objects too, so a StarTransforms that is
        // merely hidden also fails.
        EXPECT_EQ(scene.Find("StarTransforms", true), nullptr) << map;
        EXPECT_NE(scene.Find("Phone"), nullptr) << map;
        EXPECT_NE(scene.Find("AdvertManager"), nullptr) << map;
    }
    for (int group = 0; group < 3; ++group) {
        // Lower bounds for each group, not exact counts: group 2 passes with 7 spawn points or
        // more.
        const int needed[3] = {3, 2, 7};
        EXPECT_GE(MapProgression::kSpawnPoints[group], needed[group]) << group;
    }
}

// The garage's progression panels as a tester reaches them: through the automation runner, by
// object name, on a fresh profile.
class GarageScriptTest : public TempFolderTest {
protected:
    // The game's class state is registered before ResetAll so that the reset can reach it. The
    // folder override has to be in place before Run opens a profile, or the test would work on the
    // default data folder.
    void SetUp() override {
        TempFolderTest::SetUp();
        GameClassState::Register();
        ClassState::ResetAll();
        DataFolder::SetOverride(folder.Path());
        GameScenes::Register();
    }
    // Runs in the reverse direction: the session goes while the override still points at the
    // test's folder, and the override is cleared before the base fixture gives that folder up.
    void TearDown() override {
        session.reset();
        AdvertManager::Reset();
        DataFolder::SetOverride({});
        TempFolderTest::TearDown();
    }
    // Plays a script from a new session and returns the runner's result for the caller to compare
    // with kPassed. The checks inside are EXPECTs because gtest's ASSERT macros need a function
    // returning void, so a parse error is recorded and the run still goes on.
    int Run(std::string_view text, std::string bootScene = "Garage") {
        const ParsedScript script = ScriptParser::Parse(text);
        EXPECT_TRUE(script.ok());
        // make_unique builds the new session before the assignment destroys the old one. A test
        // that calls Run twice must reset the session in between, or two would be alive at once.
        session = std::make_unique<GameSession>(std::move(bootScene), 1.0f / 60.0f);
        EXPECT_TRUE(session->OpenProfile());
        ScriptRunner runner(*session, "garage.lurno", out, err);
        return runner.Run(script.commands);
    }

    std::unique_ptr<GameSession> session;
    std::ostringstream out;
    // Gathers output over all runs of a test, so it must be emptied between runs for a failure
    // message to show one run only.
    std::ostringstream err;
};

TEST_F(GarageScriptTest, EveryProgressionPanelIsReachableByName) {
    // With the counter at 5 the panel reads 5/15, so two goals are already behind it and a single
    // claim pays for both: PMoney rises from 2500 to 4500 and two stars are added.
    EXPECT_EQ(Run(R"(wait 0.1
expect-text LevelCountText LEVEL 1
expect-text TotalExpText 0 Exp
wait 1
expect-text MoneyText 500.000
expect-text PMoneyText 2.500
expect-text CityStarCount 00/25
expect-text SnowyMountainsStarCount 00/25

expect-hidden LevelReward1
tap LevelRewardOpenClose
wait 0.1
expect-visible LevelReward8
tap LevelRewardOpenClose
wait 0.1
expect-hidden LevelReward1

tap RewardVideoOpen
expect-visible RewardVideoPanel
expect-text RewardMoneyText 500
tap CloseRewardVideo
expect-hidden RewardVideoPanel

expect-visible INSTAGRAM
expect-visible YOUTUBE

set-pref QuestBuyCarCount int 5
expect-hidden QuestList
expect-hidden PhoneButton
tap Start
tap PhoneButton
wait 1.5
tap OpenPhone
tap Achievements
expect-visible QuestBuyCarCount
expect-text QuestBuyCarCountSentence Buy 15 cars
expect-text QuestBuyCarCountProgress 5/15
expect-hidden QuestPaintCountClaim
tap QuestBuyCarCountClaim
expect-pref PMoney 4500
expect-pref TotalStarCount 2
expect-text PMoneyText 4.500
expect-hidden QuestBuyCarCountClaim
tap CloseAchievements
expect-hidden QuestList
expect-visible Menu

expect-text LoadOrNewQuestion Continue from your cloud save, or start a new game?
tap NewGame
expect-text ConfirmNewQuestion Start a new game? A cloud save will be replaced.
tap No
expect-visible LoadOrNewQuestion
expect-hidden ConfirmNewQuestion
)"),
              ScriptRunner::kPassed)
        << err.str();
}

// A player who comes back to either garage with a quest ready to claim sees the bell on the
// phone button within the bell's first count, and inside the quest list too; the bell stays while
// the list is looked at and closed, and goes once the quest is claimed.
TEST_F(GarageScriptTest, TheQuestBellShowsAQuestReadyToClaimInBothGarages) {
    for (const char* garage : {"Garage", "Garage2"}) {
        SCOPED_TRACE(garage);
        // The garage name fills {0} twice, as the saved selection and as the scene to wait for. A
        // count of 2 reads 2/5, one goal reached, so the claim leaves PMoney at 500; the 2500 that
        // a fresh profile shows in the test above is not part of it.
        const std::string script = fmt::format(R"(set-pref isSelectedGarage int 1
set-pref SelectedGarageName string {0}
set-pref QuestBuyCarCount int 2
set-pref StartMoney int 1
wait-scene {0} 10
wait 0.2
tap Start
wait 5
expect-visible NotificationBell
expect-text NotificationNumber 1
tap PhoneButton
wait 1.5
tap OpenPhone
tap Achievements
expect-visible NotificationBell2
expect-text QuestBuyCarCountProgress 2/5
tap CloseAchievements
wait 3.1
expect-visible NotificationBell
tap Achievements
tap QuestBuyCarCountClaim
expect-pref PMoney 500
tap CloseAchievements
wait 3.1
expect-hidden NotificationBell
)",
                                               garage);
        // Each garage on a fresh profile of its own.
        DataFolder::SetOverride(folder.Path() / garage);
        // Boots through DefaultScene, not straight into the garage, so the saved selection decides
        // which garage opens.
        EXPECT_EQ(Run(script, "DefaultScene"), ScriptRunner::kPassed) << err.str();
        session.reset();
        err.str("");
    }
}

}  // namespace
}  // namespace lurno::test
