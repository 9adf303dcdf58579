/*
 * Plays rewarded adverts through real garage scenes with a local service whose outcome each test
 * picks, then checks what the player sees and what lands in the profile. A test installs the
 * service first, opens the garage so that the advert loads, presses the watch button and steps
 * time past the show. The manager and the installed service are static state shared by the tests,
 * so both are cleared after each one. Further tests cover early closing, touch coverage of the
 * overlay, scene changes and the played-minutes counter.
 */
#include "game/adverts/AdvertManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdvertOverlay.h"
#include "engine/services/AdvertService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

class AdvertTest : public FlowTest {
protected:
    // The manager and the service are reached through static calls and would outlive the test, so
    // they are cleared before the base fixture takes the rest down.
    void TearDown() override {
        AdvertManager::Reset();
        AdvertService::Install(nullptr);
        FlowTest::TearDown();
    }
    // The reference is taken before the pointer is moved away. Moving the pointer leaves the
    // object where it is, so the result is good for as long as the service stays installed.
    LocalAdvertService& UseService(AdvertOutcome outcome) {
        auto service = std::make_unique<LocalAdvertService>(outcome);
        LocalAdvertService& installed = *service;
        AdvertService::Install(std::move(service));
        return installed;
    }
    // The garage, with its first advert loaded (a second of loading after the service starts).
    void OpenGarage(bool waitForAdvert = true) {
        StartMoneyTaken();
        Load("Garage");
        Step();
        // The extra 0.2 seconds keeps the rounding of time to whole frames from ending the wait
        // just short of the load.
        if (waitForAdvert) {
            StepSeconds(LocalAdvertService::kLoadSeconds + 0.2f);
        }
    }
    // Runs the click handler directly, with no raycast, so it also works on a button inside a
    // closed panel. A missing object ends this helper but not the test that called it.
    static void Tap(std::string_view name) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Button>()->onClick.Invoke();
    }
    static GameObject& Panel() {
        return *SceneManager::ActiveScene()->Find("RewardVideoPanel", true);
    }
    static bool OverlayShown() {
        return SceneManager::Find(LocalAdvertService::kOverlayName) != nullptr;
    }
    static int32_t Gold() { return PrefsStore::GetInt("PMoney"); }
};

TEST_F(AdvertTest, TheGaragePanelPaysOnlyForAnAdvertWatchedToTheEnd) {
    struct Case {
        AdvertOutcome outcome;
        bool multiplier;
        const char* offered;
        int32_t gold;
        int32_t experience;
        bool panelOpenAfter;
    };
    // The multiplier is worth 2.5 times: 500 gold becomes 1250 and 250 experience becomes 625. An
    // advert closed early or never filled pays nothing and leaves the panel open for another try.
    const Case cases[] = {
        {AdvertOutcome::Earned, false, "500", 500, 250, false},
        {AdvertOutcome::Earned, true, "1250", 1250, 625, false},
        {AdvertOutcome::Closed, false, "500", 0, 0, true},
        {AdvertOutcome::NoFill, true, "1250", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Every case starts from an empty profile. Otherwise the second would end on 500 + 1250 =
        // 1750 gold, and the multiplier and quest count would carry over too.
        PrefsStore::DeleteAll();
        AdvertManager::Reset();
        UseService(c.outcome);
        BoolPrefs::SetBool("VideoADS_RewardMultiply", c.multiplier);
        OpenGarage();

        Tap("RewardVideoOpen");
        ASSERT_TRUE(Panel().activeSelf());
        EXPECT_EQ(SceneManager::Find("RewardMoneyText")->GetComponent<Text>()->text, c.offered);
        Tap("WatchVideo");
        // With no advert to fill the request, the press must not bring up the overlay even for a
        // frame.
        EXPECT_EQ(OverlayShown(), c.outcome != AdvertOutcome::NoFill);
        StepSeconds(LocalAdvertService::kShowSeconds + 0.5f);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(PrefsStore::GetInt("TotalExp"), c.experience);
        EXPECT_EQ(PrefsStore::GetInt("QuestWatchVideoCount"), c.gold > 0 ? 1 : 0);
        EXPECT_EQ(Panel().activeSelf(), c.panelOpenAfter);
        // The label groups thousands with a dot, so 1250 reads "1.250" while 500 has nothing to
        // group.
        if (c.gold > 0) {
            EXPECT_EQ(SceneManager::Find("PMoneyText")->GetComponent<Text>()->text,
                      c.multiplier ? "1.250" : "500");
        }
        // The next load begins when the advert ends, about half a second before this wait, which
        // leaves that much to spare.
        StepSeconds(LocalAdvertService::kLoadSeconds);
        EXPECT_EQ(AdvertManager::IsAdvertReady(), c.outcome != AdvertOutcome::NoFill)
            << "a fresh advert is loaded after each one ends";
    }
}

TEST_F(AdvertTest, ARequestBeforeTheAdvertHasLoadedIsLost) {
    UseService(AdvertOutcome::Earned);
    OpenGarage(false);
    ASSERT_FALSE(AdvertManager::IsAdvertReady());
    Tap("WatchVideo");
    EXPECT_FALSE(OverlayShown());
    // Long enough for the load and a full show after it. A request kept from the early press would
    // have opened and closed its overlay by now, so the gold check below is what would catch it.
    StepSeconds(LocalAdvertService::kLoadSeconds + LocalAdvertService::kShowSeconds + 1.0f);
    EXPECT_TRUE(AdvertManager::IsAdvertReady());
    EXPECT_FALSE(OverlayShown()) << "the press is not kept for later";
    EXPECT_EQ(Gold(), 0);
}

TEST_F(AdvertTest, ClosingTheAdvertEarlyGrantsNothingAndLoadsAnother) {
    UseService(AdvertOutcome::Earned);
    OpenGarage();
    Tap("WatchVideo");
    StepSeconds(1.0f);
    GameObject* close = SceneManager::Find(LocalAdvertService::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->onClick.Invoke();
    // Waits out the time the advert would have run, so a reward left on a timer would show up
    // here. The wait also gives the next advert time to load.
    StepSeconds(LocalAdvertService::kShowSeconds);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(AdvertManager::IsAdvertReady());
    EXPECT_FALSE(Log::Contains("HandleUserEarnedReward event received"));
}

// The advert as a finger meets it, in windows of several shapes: the overlay lies over the whole
// screen and every button of the garage, its card counts the seconds down, and its close button
// sits on screen, where a tap at its centre ends the advert without the reward.
TEST_F(AdvertTest, TheShownAdvertCoversTheScreenAndClosesByATapOnItsButton) {
    UseService(AdvertOutcome::Earned);
    OpenGarage();
    // Gathered before the advert opens, so the list holds what a player could press in the bare
    // garage. The pointers stay good because the scene is not changed during the test.
    std::vector<GameObject*> buttons;
    SceneManager::ActiveScene()->ForEachObject([&](GameObject& object) {
        if (object.GetComponent<Button>() != nullptr && UiQuery::IsTappable(object)) {
            buttons.push_back(&object);
        }
    });
    // With an empty list the loop over the buttons below would pass without checking anything.
    ASSERT_GT(buttons.size(), 5u);
    Tap("WatchVideo");
    Step();
    GameObject* overlay = SceneManager::Find(LocalAdvertService::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    // The ray may hit a child of the overlay, such as its card or button, so the search climbs the
    // parents. A point that hits nothing counts as uncovered.
    const auto onOverlay = [overlay](glm::vec2 point) {
        for (const GameObject* up = UiQuery::Raycast(point); up != nullptr; up = up->parent()) {
            if (up == overlay) {
                return true;
            }
        }
        return false;
    };
    GameObject& close = *SceneManager::Find(LocalAdvertService::kCloseButtonName);
    ASSERT_NE(close.GetComponent<RectTransform>(), nullptr) << "the close button is drawn nowhere";

    for (const glm::vec2 window : {glm::vec2(1280.0f, 720.0f), glm::vec2(1920.0f, 1080.0f),
                                   glm::vec2(1024.0f, 768.0f), glm::vec2(2400.0f, 1080.0f)}) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        UiScreen::SetSize(window);
        // The centre and a point just inside each corner, as fractions of the window: 0.01 of 1280
        // x 720 is 12.8 by 7.2 pixels.
        for (const glm::vec2 at : {glm::vec2(0.5f), glm::vec2(0.01f), glm::vec2(0.99f),
                                   glm::vec2(0.01f, 0.99f), glm::vec2(0.99f, 0.01f)}) {
            EXPECT_TRUE(onOverlay(at * window))
                << "at " << at.x << ", " << at.y << " of the window";
        }
        // Each centre is read again for every window, since the layout moves with its size.
        for (GameObject* button : buttons) {
            const glm::vec2 centre = button->GetComponent<RectTransform>()->ScreenRect().center();
            EXPECT_TRUE(onOverlay(centre)) << "\"" << button->name() << "\" can still be tapped";
        }
        const UiRect r = close.GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_GE(r.min.y, 0.0f);
        EXPECT_LE(r.max().x, window.x);
        EXPECT_LE(r.max().y, window.y);
        EXPECT_GE(std::min(r.size.x, r.size.y), 40.0f) << "a fingertip's size";
        EXPECT_GT(r.center().x, window.x * 0.5f) << "in the top-right corner of the card";
        // Screen y grows upwards, so the top half is the one with the larger values.
        EXPECT_GT(r.center().y, window.y * 0.5f) << "in the top-right corner of the card";
    }
    // The window goes back to its usual size before the tap below, which is why the close button's
    // centre is read afresh there.
    UiScreen::Reset();

    const auto secondsLeft = [] {
        return SceneManager::Find(AdvertOverlay::kCountdownName)->GetComponent<Text>()->text;
    };
    // The countdown rounds up: just after opening it still shows 5, and 1.5 seconds later about
    // 3.5 are left, shown as 4.
    EXPECT_EQ(secondsLeft(), "5");
    StepSeconds(1.5f);
    EXPECT_EQ(secondsLeft(), "4");

    const glm::vec2 centre = close.GetComponent<RectTransform>()->ScreenRect().center();
    // Unlike Tap, this goes through the pointer routing, so it also proves that nothing lies over
    // the close button. Down and up share one pointer and one point, which makes them a tap.
    ASSERT_TRUE(PointerRouter::PointerDown(0, centre));
    PointerRouter::PointerUp(0, centre);
    Step(2);
    EXPECT_FALSE(OverlayShown());
    StepSeconds(LocalAdvertService::kShowSeconds);
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(Log::Contains("HandleUserEarnedReward event received"));
}

TEST_F(AdvertTest, ARequesterWithoutAReceiverHereGetsNothing) {
    UseService(AdvertOutcome::Earned);
    OpenGarage();
    // The advert is watched to its end and the reward event fires, but nothing in the garage
    // answers to this name, so no gold is paid. The name stays behind as the last requester.
    AdvertManager::ShowRewarded("ParkingSystem");
    StepSeconds(LocalAdvertService::kShowSeconds + 0.5f);
    EXPECT_TRUE(Log::Contains("HandleUserEarnedReward event received"));
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(AdvertManager::scriptName, "ParkingSystem");
}

TEST_F(AdvertTest, OneAdvertServesTheWholeRun) {
    LocalAdvertService& service = UseService(AdvertOutcome::Earned);
    OpenGarage();
    Load("City");
    Load("Garage2");
    Step();
    // Three scenes have loaded by now, yet the service was initialised once and the advert loaded
    // in the first garage is still ready.
    EXPECT_EQ(service.initializeCalls(), 1);
    EXPECT_TRUE(AdvertManager::IsAdvertReady()) << "no reload on a scene change";
    Tap("WatchVideo");
    StepSeconds(LocalAdvertService::kShowSeconds + 0.5f);
    EXPECT_EQ(Gold(), 500) << "the second garage's button receives the reward";
}

TEST_F(AdvertTest, PlayedMinutesCountFromThreeSecondsAfterEachLoad) {
    UseService(AdvertOutcome::Earned);
    Load("Garage");
    struct Sample {
        float at;
        int32_t minutes;
    };
    float now = 0.0f;
    // The count rises at 3, 63 and 123 seconds, sampled close to those moments. Each pass steps
    // just the difference from the last sample: 2.9, then 0.2, then 59.8 seconds.
    for (const Sample& s : {Sample{2.9f, 0}, Sample{3.1f, 1}, Sample{62.9f, 1}, Sample{63.1f, 2},
                            Sample{123.1f, 3}}) {
        StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(PrefsStore::GetInt("QuestTotalPlayedTimeCount"), s.minutes) << "at " << s.at;
    }
    // The total lives in the profile and carries over, while the three-second delay starts again:
    // still 3 at 2.9 seconds in the city, 4 at 3.1.
    Load("City");
    StepSeconds(2.9f);
    EXPECT_EQ(PrefsStore::GetInt("QuestTotalPlayedTimeCount"), 3) << "the garage's timer stopped";
    StepSeconds(0.2f);
    EXPECT_EQ(PrefsStore::GetInt("QuestTotalPlayedTimeCount"), 4);
}

}  // namespace
}  // namespace lurno::test
