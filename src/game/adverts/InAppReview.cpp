/*
 * Spaces out review requests with two stored numbers, the starts since the last request and the
 * current gap; CountStart updates both before it asks the service, whose answer arrives in a
 * callback.
 */
#include "game/adverts/InAppReview.h"

#include "engine/core/Log.h"
#include "engine/services/ReviewService.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Wallet.h"

namespace lurno {

void InAppReview::Start() {
    CountStart();
}

bool InAppReview::CountStart() {
    int32_t gap = PrefsStore::GetInt(ProfileKeys::kIapMaxCount);
    // A zero gap is replaced before it is used, since the remainder below would divide by zero.
    if (gap == 0) {
        gap = kFirstGap;
        PrefsStore::SetInt(ProfileKeys::kIapMaxCount, gap);
    }
    Wallet::Add(ProfileKeys::kIapCounter, 1);
    const int32_t starts = PrefsStore::GetInt(ProfileKeys::kIapCounter);
    if (gap < 0) {
        // Only a damaged profile holds one; treat it as due so that the gaps start over.
        Log::Warning("InAppReview: \"IAPMaxCount\" holds {}; the gaps start over", gap);
    } else if (starts % gap != 0) {
        return false;
    }
    // With a gap of 2, the first start leaves 1 and returns; the second gives 2 % 2 = 0, so the
    // counter restarts and the gap becomes 3.
    PrefsStore::SetInt(ProfileKeys::kIapCounter, 0);
    if (gap > 0) {
        Wallet::Add(ProfileKeys::kIapMaxCount, 1);
    } else {
        PrefsStore::SetInt(ProfileKeys::kIapMaxCount, kFirstGap);
    }
    ReviewService::Current().RequestReviewFlow(
        [](std::optional<ReviewInfo> info, std::string error) {
            if (!info) {
                Log::Info("Hata");
                Log::Info("InAppReview: the review request failed: {}", error);
                return;
            }
            ReviewService::Current().LaunchReviewFlow(*info, [] {});
        });
    return true;
}

}  // namespace lurno
