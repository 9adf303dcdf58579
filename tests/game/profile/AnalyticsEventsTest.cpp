/*
 * Checks that an analytics event goes out once per kind and value, with the memory of what was
 * sent kept in the profile. The fixture installs a recording service that turns each event into
 * one line of text in the fixture's own vector, so a test calls SetEvent and compares the lines.
 * The flags behind the rule are read or planted through BoolPrefs, which lets a test stand in for
 * an earlier run of the game.
 */
#include "game/profile/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"
#include "engine/store/TempProfile.h"
#include "game/profile/BoolPrefs.h"

namespace lurno {
namespace {

class RecordingAnalytics : public AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<std::string>& sent) : sent_(sent) {}
    void LogEvent(std::string_view event, std::string_view parameter,
                  std::string_view value) override {
        sent_.push_back(fmt::format("{} {}={}", event, parameter, value));
    }

private:
    // Borrowed from the fixture, which owns the vector; the recorder must not be used once the
    // fixture is gone.
    std::vector<std::string>& sent_;
};

class AnalyticsEventsTest : public test::TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        AnalyticsService::Install(std::make_unique<RecordingAnalytics>(sent));
    }
    void TearDown() override {
        // Taken out before the fixture and its vector go, since the recorder holds only a
        // reference to that vector.
        AnalyticsService::Install(nullptr);
        TempProfileTest::TearDown();
    }

    std::vector<std::string> sent;
};

TEST_F(AnalyticsEventsTest, EachKindSendsItsServiceEventOncePerValue) {
    AnalyticsEvents::SetEvent("SetCompletedContent", "Desert_Entered");
    AnalyticsEvents::SetEvent("SetCompletedContent", "Desert_Entered");
    AnalyticsEvents::SetEvent("SetCompletedContent", "Forest_Entered");
    for (int refresh = 0; refresh < 5; ++refresh) {
        AnalyticsEvents::SetEvent("SetLevel", "Level-5");
    }
    AnalyticsEvents::SetEvent("SetLevel", "Level-6");
    AnalyticsEvents::SetEvent("SetPurchasedPart", "Camaro_withDoor");
    AnalyticsEvents::SetEvent("SetReached14Level", "Reached14Level");
    AnalyticsEvents::SetEvent("SetReached14Level", "Reached14Level");
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "select_content content=Desert_Entered",
                        "select_content content=Forest_Entered",
                        "level_up level=Level-5",
                        "level_up level=Level-6",
                        "select_item item_name=Camaro_withDoor",
                        "level_end level=Reached14Level",
                    }));
    // The flag's key is the kind followed directly by the value: "SetLevel" and "Level-5" give
    // "SetLevelLevel-5".
    EXPECT_TRUE(BoolPrefs::GetBool("SetLevelLevel-5"));
    EXPECT_TRUE(BoolPrefs::GetBool("SetCompletedContentDesert_Entered"));
}

TEST_F(AnalyticsEventsTest, TheOnceRuleLivesInTheProfile) {
    BoolPrefs::SetBool("SetLevelLevel-3", true);  // sent in an earlier run
    AnalyticsEvents::SetEvent("SetLevel", "Level-3");
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsEventsTest, AnUnknownKindSendsNothingAndMarksNothing) {
    AnalyticsEvents::SetEvent("SetMoney", "100");
    // Kinds are matched with regard to case, so "setlevel" counts as unknown.
    AnalyticsEvents::SetEvent("setlevel", "Level-1");
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(PrefsStore::HasKey("SetMoney100"));
    EXPECT_FALSE(PrefsStore::HasKey("setlevelLevel-1"));
}

}  // namespace
}  // namespace lurno
