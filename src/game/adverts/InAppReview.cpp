#include "game/adverts/InAppReview.h"

#include "engine/core/Log.h"
#include "engine/services/ReviewService.h"
#include "engine/store/PrefsStore.h"

namespace lurno {

void InAppReview::Start() {
    CountStart();
}

bool InAppReview::CountStart() {
    int32_t gap = PrefsStore::GetInt("IAPMaxCount");
    if (gap == 0) {
        gap = kFirstGap;
        PrefsStore::SetInt("IAPMaxCount", gap);
    }
    const int32_t starts = PrefsStore::GetInt("IAPCounter") + 1;
    PrefsStore::SetInt("IAPCounter", starts);
    // A negative gap can only come from a damaged profile; treat it as due so it resets.
    if (gap > 0 && starts % gap != 0) {
        return false;
    }
    PrefsStore::SetInt("IAPCounter", 0);
    PrefsStore::SetInt("IAPMaxCount", gap > 0 ? gap + 1 : kFirstGap);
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
