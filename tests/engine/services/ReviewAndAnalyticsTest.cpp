/*
 * Covers the local review, analytics and crash reporting services. Review and crash reporting
 * answer through callbacks on a later frame, so their tests step the fixture's loop before looking
 * at the result. Analytics writes during the call and needs no loop; its file tests only point the
 * data folder at a temporary one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CrashReportingService.h"
#include "engine/services/ReviewService.h"
#include "engine/services/ServiceFixture.h"
#include "engine/store/DataFolder.h"

namespace lurno {
namespace {

class ReviewServiceTest : public test::ServiceTest {};

TEST_F(ReviewServiceTest, ARequestAnswersLaterWithAFlowToLaunch) {
    LocalReviewService review;
    std::optional<ReviewInfo> info;
    // A marker for "not answered yet", because an empty error is what a successful request
    // delivers.
    std::string error = "unset";
    review.RequestReviewFlow([&](std::optional<ReviewInfo> got, std::string why) {
        info = std::move(got);
        error = std::move(why);
    });
    EXPECT_EQ(error, "unset");
    Step();
    // Fatal on failure, because the launch below dereferences the flow.
    ASSERT_TRUE(info);
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(Log::Contains("Review: a review was requested"));
    bool launched = false;
    review.LaunchReviewFlow(*info, [&] { launched = true; });
    Step();
    EXPECT_TRUE(launched);
    EXPECT_EQ(review.launches(), 1);
}

TEST_F(ReviewServiceTest, AFailingStoreAnswersAnErrorAndNoFlow) {
    // The argument makes requests fail.
    LocalReviewService review(true);
    bool answered = false;
    review.RequestReviewFlow([&](std::optional<ReviewInfo> info, std::string error) {
        answered = true;
        EXPECT_FALSE(info);
        EXPECT_FALSE(error.empty());
    });
    Step();
    // Shows that the callback ran; without this, its two checks could be skipped unnoticed.
    EXPECT_TRUE(answered);
    EXPECT_EQ(review.requests(), 1);
}

TEST(AnalyticsServiceTest, StringsAreEscapedForJson) {
    // The input is a std::string because one row holds a null byte: its length of 5 counts n, u,
    // l, the null and x. A plain C string would end at the null.
    struct Case {
        std::string text;
        const char* json;
    };
    const Case cases[] = {
        {"Level-5", R"("Level-5")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\r\t", R"("two\nlines\r\t")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"car \xf0\x9f\x9a\x97", "\"car \xf0\x9f\x9a\x97\""},
        {"stray \xff byte", R"("stray \ufffd byte")"},
        {"cut \xc3", R"("cut \ufffd")"},
        {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
        {"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
        {"too high \xf4\x90\x80\x80", R"("too high \ufffd\ufffd\ufffd\ufffd")"},
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalAnalyticsService::JsonString(c.text), c.json) << c.json;
    }
}

class AnalyticsFileTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        // The base class goes first because it provides the folder used below; TearDown undoes the
        // steps in reverse order.
        TempFolderTest::SetUp();
        DataFolder::SetOverride(folder.Path() / "data");
    }
    void TearDown() override {
        DataFolder::SetOverride({});
        TempFolderTest::TearDown();
    }
};

TEST_F(AnalyticsFileTest, EachEventIsOneLineAppendedToTheEventsFile) {
    LocalAnalyticsService analytics;
    analytics.LogEvent("level_up", "level", "Level-2");
    analytics.LogEvent("select_item", "item_name", "Car \"1\"\nnext");
    const std::string text = test::ReadFile(LocalAnalyticsService::EventsFile());
    // The line break inside the second value has to be escaped; written raw it would make the
    // count 3. The cuts below also rely on exactly two lines.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    const std::string first = text.substr(0, text.find('\n'));
    // The 2 stands for the line breaks after the first and second lines, neither of which belongs
    // to the second event.
    const std::string second = text.substr(first.size() + 1, text.size() - first.size() - 2);
    // The time differs on each run, so only the text before and after it is compared.
    EXPECT_TRUE(first.starts_with(R"({"time":")")) << first;
    EXPECT_TRUE(first.ends_with(R"(Z","event":"level_up","level":"Level-2"})")) << first;
    EXPECT_TRUE(second.ends_with(R"("event":"select_item","item_name":"Car \"1\"\nnext"})"))
        << second;
    EXPECT_TRUE(Log::Contains("Analytics: event level_up (level = Level-2)"));
}

TEST(AnalyticsServiceTest, AParameterNamedLikeAFixedFieldIsKeptApart) {
    // Without the prefix the object would hold "time" twice. The time is passed in here, so the
    // whole line can be compared.
    EXPECT_EQ(LocalAnalyticsService::EventLine("t", "e", "time", "v"),
              R"({"time":"t","event":"e","param_time":"v"})");
}

TEST_F(AnalyticsFileTest, AnUnwritableFileCostsOnlyTheLine) {
    // A folder at the file's path makes the append fail for any user, which permission bits would
    // not do for root.
    std::filesystem::create_directories(LocalAnalyticsService::EventsFile());  // a folder
    Log::SetQuiet(true);
    LocalAnalyticsService().LogEvent("level_up", "level", "Level-3");
    Log::SetQuiet(false);
    // The loss shows up in the log alone, and the line is recorded although the log was quiet.
    EXPECT_TRUE(Log::Contains("Analytics: cannot append to"));
}

class CrashReportingServiceTest : public test::ServiceTest {};

TEST_F(CrashReportingServiceTest, TheInstanceIsUsableOnlyAfterAnAvailableCheck) {
    for (const auto status :
         {CrashReportingStatus::Available, CrashReportingStatus::UnavailableUpdateRequired}) {
        LocalCrashReportingService service(status);
        EXPECT_FALSE(service.UseDefaultInstance()) << "not checked yet";
        std::optional<CrashReportingStatus> answer;
        service.CheckAndFixDependencies([&](CrashReportingStatus got) { answer = got; });
        Step();
        // An optional without a value equals no status, so an answer that never came fails here
        // too.
        EXPECT_EQ(answer, status);
        EXPECT_EQ(service.UseDefaultInstance(), status == CrashReportingStatus::Available);
    }
}

}  // namespace
}  // namespace lurno
