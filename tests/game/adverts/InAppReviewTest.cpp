/*
 * Counts game starts and checks when the player is asked for a review, using a local review
 * service that can be told to fail. CountStart raises a stored counter and, once it reaches the
 * stored gap, asks the service, clears the counter and widens the gap. The request and the launch
 * are looked for after a few frames, so the tests step the runtime after each start. Both numbers
 * live in the profile and may be damaged, which has its own test.
 */
#include "game/adverts/InAppReview.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/ReviewService.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/FlowFixture.h"

namespace lurno::test {
namespace {

class InAppReviewTest : public FlowTest {
protected:
    void TearDown() override {
        ReviewService::Install(nullptr);
        FlowTest::TearDown();
    }
    LocalReviewService& UseService(bool fails) {
        auto service = std::make_unique<LocalReviewService>(fails);
        LocalReviewService& installed = *service;
        ReviewService::Install(std::move(service));
        return installed;
    }
};

TEST_F(InAppReviewTest, TheGapGrowsByOneAfterEachPrompt) {
    LocalReviewService& review = UseService(false);
    struct Start {
        bool requested;
        int32_t counter;
        int32_t gap;
    };
    // The gap starts at 2, so the prompts fall on starts 2, 5 and 9 (2, then 3 more, then 4 more).
    const Start starts[] = {
        {false, 1, 2}, {true, 0, 3},  {false, 1, 3}, {false, 2, 3}, {true, 0, 4},
        {false, 1, 4}, {false, 2, 4}, {false, 3, 4}, {true, 0, 5},
    };
    int launches = 0;
    int number = 0;
    for (const Start& s : starts) {
        ++number;
        EXPECT_EQ(InAppReview::CountStart(), s.requested) << "start " << number;
        EXPECT_EQ(PrefsStore::GetInt("IAPCounter"), s.counter) << "start " << number;
        EXPECT_EQ(PrefsStore::GetInt("IAPMaxCount"), s.gap) << "start " << number;
        Step(3);
        launches += s.requested ? 1 : 0;
        EXPECT_EQ(review.launches(), launches) << "a granted request is launched";
    }
    EXPECT_EQ(review.requests(), 3);
}

TEST_F(InAppReviewTest, AFailedRequestWaitsForTheNextGap) {
    LocalReviewService& review = UseService(true);
    // Start 2 reaches the gap of 2 and its request fails, but the gap still grows to 3. Starts 3
    // and 4 count to 2, so there is no second request yet.
    for (int start = 1; start <= 4; ++start) {
        InAppReview::CountStart();
        Step(3);
    }
    EXPECT_EQ(review.requests(), 1);
    EXPECT_EQ(review.launches(), 0);
    EXPECT_TRUE(Log::Contains("Hata"));
    InAppReview::CountStart();
    Step(3);
    EXPECT_EQ(review.requests(), 2) << "the fifth start reaches the next gap";
}

TEST_F(InAppReviewTest, DamagedCountersNeverWrapAndANegativeGapStartsOver) {
    UseService(false);
    const int32_t top = 2147483647;
    struct Case {
        int32_t counter;
        int32_t gap;
        bool requested;
        int32_t counterAfter;
        int32_t gapAfter;
        bool logged;
    };
    // A gap of -4 ends at 2, as in a new profile, and is logged. A counter at the top stays there
    // without asking. From top - 1 the counter just reaches the gap, and the gap stays at the top
    // instead of overflowing.
    const Case cases[] = {
        {7, -4, true, 0, 2, true},
        {top, 5, false, top, 5, false},
        {top - 1, top, true, 0, top, false},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        PrefsStore::SetInt("IAPMaxCount", c.gap);
        PrefsStore::SetInt("IAPCounter", c.counter);
        // Cleared for each case, since the first one's message would otherwise still be found in
        // the later ones. Quiet logging still keeps the history that is searched here.
        Log::ClearHistory();
        EXPECT_EQ(InAppReview::CountStart(), c.requested) << c.counter << " of " << c.gap;
        EXPECT_EQ(PrefsStore::GetInt("IAPCounter"), c.counterAfter) << c.counter;
        EXPECT_EQ(PrefsStore::GetInt("IAPMaxCount"), c.gapAfter) << c.gap;
        EXPECT_EQ(Log::Contains("InAppReview: \"IAPMaxCount\" holds"), c.logged) << c.gap;
    }
    Log::SetQuiet(false);
}

TEST_F(InAppReviewTest, TheGarageCountsItsStarts) {
    UseService(false);
    Load("Garage");
    Step();
    // Loading the garage counts one start by itself, with no call from the test.
    EXPECT_EQ(PrefsStore::GetInt("IAPCounter"), 1);
    EXPECT_EQ(PrefsStore::GetInt("IAPMaxCount"), 2);
}

}  // namespace
}  // namespace lurno::test
