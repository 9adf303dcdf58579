/*
 * Takes rewarded adverts from LocalAdvertService through their life: create, load, show, then an
 * end by time, by a tap, by a failed load or by destruction. The handlers set in MakeAdvert append
 * to one `events` list, so a test can check both which callbacks ran and in what order. The loop
 * runs when a test steps it, so waits are in game time. The overlay is looked up by name in the
 * UI, which checks what the player sees separately from what the callbacks say.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdvertService.h"
#include "engine/services/ServiceFixture.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiQuery.h"

namespace lurno {
namespace {

class AdvertServiceTest : public test::ServiceTest {
protected:
    // An advert whose handlers write what happened, in order, to `events`.
    std::unique_ptr<RewardedAdvert> MakeAdvert() {
        std::unique_ptr<RewardedAdvert> advert = service.CreateRewarded("unit-1");
        // The handlers capture the fixture, which outlives the adverts because the tests hold
        // those as locals.
        advert->onEarnedReward = [this] { events.push_back("earned"); };
        advert->onClosed = [this] { events.push_back("closed"); };
        advert->onFailedToLoad = [this](std::string_view error) {
            events.push_back("failed: " + std::string(error));
        };
        return advert;
    }
    std::unique_ptr<RewardedAdvert> LoadedAdvert() {
        auto advert = MakeAdvert();
        advert->Load();
        // A fatal ASSERT cannot be used in a function that returns a value, so a load that never
        // finishes is recorded here after at most 10 game seconds.
        EXPECT_TRUE(StepUntil([&] { return advert->isLoaded(); }));
        return advert;
    }
    static bool OverlayUp() { return UiQuery::FindAny(LocalAdvertService::kOverlayName); }

    LocalAdvertService service;
    std::vector<std::string> events;
};

TEST_F(AdvertServiceTest, InitialisesOnceHoweverOftenAsked) {
    int answers = 0;
    service.Initialize([&] { ++answers; });
    service.Initialize([&] { ++answers; });
    // Neither callback may run inside its own call; the one frame below then delivers both.
    EXPECT_EQ(answers, 0);
    Step();
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(service.isInitialized());
    EXPECT_TRUE(Log::Contains("Adverts: service initialised"));
    EXPECT_EQ(service.initializeCalls(), 2);
}

TEST_F(AdvertServiceTest, LoadingTakesAWhileAndAnEarlyShowIsLost) {
    // A null callback is accepted.
    service.Initialize(nullptr);
    auto advert = MakeAdvert();
    advert->Load();
    advert->Show();
    // The first check comes at half the load time and the second at one and a half, so neither
    // depends on the exact frame on which the load ends.
    StepSeconds(LocalAdvertService::kLoadSeconds * 0.5f);
    EXPECT_FALSE(advert->isLoaded());
    advert->Show();
    EXPECT_FALSE(advert->isShowing());
    StepSeconds(LocalAdvertService::kLoadSeconds);
    EXPECT_TRUE(advert->isLoaded());
    // The shows asked for while loading were not kept for later.
    StepSeconds(LocalAdvertService::kShowSeconds + 1.0f);
    // A show kept for later would have run to its end by now and left an event.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(OverlayUp());
}

TEST_F(AdvertServiceTest, EachSettingEndsTheAdvertItsOwnWay) {
    struct Case {
        AdvertOutcome outcome;
        float endsAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {AdvertOutcome::Earned, LocalAdvertService::kShowSeconds, {"earned", "closed"}},
        {AdvertOutcome::Closed, LocalAdvertService::kCloseSeconds, {"closed"}},
    };
    service.Initialize(nullptr);
    for (const Case& c : cases) {
        // One service and one list serve both cases, so the list is emptied and the outcome set
        // before the advert is loaded.
        events.clear();
        service.SetOutcome(c.outcome);
        auto advert = LoadedAdvert();
        advert->Show();
        EXPECT_TRUE(advert->isShowing());
        // The end is bracketed: nothing 0.2 s before it, everything 0.2 s after it. That margin is
        // twelve frames of 1/60 s, so rounding to whole frames cannot matter.
        StepSeconds(c.endsAfter - 0.2f);
        EXPECT_TRUE(events.empty()) << "the advert covers the screen for its whole length";
        EXPECT_TRUE(OverlayUp());
        StepSeconds(0.4f);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(advert->isShowing());
        // The overlay gets one more frame to go away after the callbacks have run.
        Step();
        EXPECT_FALSE(OverlayUp());
        advert->Show();  // a finished advert is spent
        StepSeconds(LocalAdvertService::kShowSeconds + 0.5f);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(AdvertServiceTest, NoFillFailsTheLoadAndNothingShows) {
    service.SetOutcome(AdvertOutcome::NoFill);
    // LoadedAdvert would report a test failure here, since it expects the load to succeed.
    // Initialize() is not called either; loading does not depend on it.
    auto advert = MakeAdvert();
    advert->Load();
    StepSeconds(LocalAdvertService::kLoadSeconds + 0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"failed: no fill"});
    EXPECT_FALSE(advert->isLoaded());
    advert->Show();
    StepSeconds(LocalAdvertService::kShowSeconds + 0.5f);
    EXPECT_FALSE(OverlayUp());
    // Still one event: the failure is reported once, and showing an advert that failed to load
    // adds nothing.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdvertServiceTest, TappingCloseEndsItWithoutTheReward) {
    // The outcome stays at its default, which ends with "earned" when the advert runs its full
    // length, so a missing reward is due to the tap.
    auto advert = LoadedAdvert();
    advert->Show();
    StepSeconds(1.0f);
    GameObject* close = UiQuery::FindTappable(LocalAdvertService::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    // A tap is a press followed by a release on the same object.
    ASSERT_TRUE(PointerRouter::Press(*close, 0));
    PointerRouter::Release(close, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    StepSeconds(LocalAdvertService::kShowSeconds);
    EXPECT_EQ(events, std::vector<std::string>{"closed"}) << "no late reward after closing";
    EXPECT_FALSE(OverlayUp());
}

TEST_F(AdvertServiceTest, TheOverlayOutlivesASceneLoad) {
    // The scene builds nothing, so an overlay found after the second load cannot have come from
    // the scene.
    SceneManager::Register("AdvertTestScene", [](SceneBuilder&) {});
    ASSERT_TRUE(SceneManager::LoadScene("AdvertTestScene"));
    Step();
    auto advert = LoadedAdvert();
    advert->Show();
    ASSERT_TRUE(SceneManager::LoadScene("AdvertTestScene"));
    Step();
    EXPECT_TRUE(OverlayUp());
    StepSeconds(LocalAdvertService::kShowSeconds + 0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
}

TEST_F(AdvertServiceTest, DroppingAnAdvertCancelsWhatItHadPending) {
    auto advert = LoadedAdvert();
    advert->Show();
    Step();
    // The advert is destroyed while it is showing: neither "earned" nor "closed" may follow, and
    // the overlay must go with it.
    advert.reset();
    StepSeconds(LocalAdvertService::kShowSeconds + 0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(OverlayUp());
}

}  // namespace
}  // namespace lurno
