/*
 * Presses the garage's two follow buttons and checks that a press opens the page at once, while
 * its one-time gold arrives four seconds later. The tests fire the button's click event, step game
 * time, then compare the addresses recorded by the local device service with the stored balances.
 * Set-up marks the starting money as taken before the garage loads, so gold is counted from zero.
 */
#include "game/flow/RealShop.h"

#include <gtest/gtest.h>

#include <string>

#include "content/GaragePanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/OpenBrowser.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

class FollowRewardTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StartMoneyTaken();
        Load("Garage");
        Step();
    }
    void TearDown() override {
        DeviceServices::Install(nullptr);
        FlowTest::TearDown();
    }
    static void Tap(std::string_view button) {
        SceneManager::Find(button)->GetComponent<Button>()->onClick.Invoke();
    }
    static const std::vector<std::string>& Opened() {
        // The cast is unchecked, so it holds only while the local service is the installed one.
        return static_cast<LocalDeviceServices&>(DeviceServices::Current()).openedUrls();
    }
};

TEST_F(FollowRewardTest, EachPageOpensAtOnceAndPaysOnceFourSecondsLater) {
    struct Case {
        const char* button;
        std::string_view address;
        const char* flag;
    };
    const Case cases[] = {
        {"INSTAGRAM", GaragePanels::kPhotoPageAddress, "Instagram"},
        {"YOUTUBE", GaragePanels::kVideoPageAddress, "Youtube"},
    };
    int32_t gold = 0;
    size_t opened = 0;
    for (const Case& c : cases) {
        Tap(c.button);
        ASSERT_EQ(Opened().size(), ++opened);
        EXPECT_EQ(Opened().back(), c.address);
        // 3.9 seconds are 234 frames and the next 0.2 are 12 more, so the two checks stand on
        // either side of the four-second mark.
        StepSeconds(3.9f);
        EXPECT_EQ(PrefsStore::GetInt("PMoney"), gold) << c.button << " pays after the wait";
        StepSeconds(0.2f);
        gold += RealShop::kFollowReward;
        EXPECT_EQ(PrefsStore::GetInt("PMoney"), gold) << c.button;
        EXPECT_TRUE(BoolPrefs::GetBool(c.flag));

        Tap(c.button);
        EXPECT_EQ(Opened().size(), ++opened) << "the page opens again";
        StepSeconds(4.5f);
        EXPECT_EQ(PrefsStore::GetInt("PMoney"), gold) << c.button << " pays only once";
    }
    EXPECT_EQ(PrefsStore::GetInt("TotalExp"), 2 * 875);
}

TEST_F(FollowRewardTest, TwoPressesDuringTheWaitStillPayOnce) {
    Tap("YOUTUBE");
    StepSeconds(1.0f);
    Tap("YOUTUBE");
    // Payments for presses at 0 and 1 seconds would fall due at 4 and 5; stopping at 6 leaves time
    // for a second one to show.
    StepSeconds(5.0f);
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), RealShop::kFollowReward);
}

TEST_F(FollowRewardTest, OnlyWebAddressesOpen) {
    EXPECT_TRUE(OpenBrowser::OpenHTML("https://lurno.example/news"));
    EXPECT_FALSE(OpenBrowser::OpenHTML("file:///etc/passwd"));
    EXPECT_FALSE(OpenBrowser::OpenHTML(""));
    ASSERT_EQ(Opened().size(), 1u);
}

}  // namespace
}  // namespace lurno::test
