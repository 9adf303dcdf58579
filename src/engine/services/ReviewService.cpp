/*
 * Holds the review service in use and implements the local one, which counts and logs each request
 * or launch, then answers through ServiceCallbacks.
 */
#include "engine/services/ReviewService.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/ServiceCallbacks.h"

namespace lurno {
namespace {

std::unique_ptr<ReviewService>& Installed() {
    static std::unique_ptr<ReviewService> service = std::make_unique<LocalReviewService>();
    return service;
}

}  // namespace

ReviewService& ReviewService::Current() {
    return *Installed();
}

void ReviewService::Install(std::unique_ptr<ReviewService> service) {
    Installed() = service ? std::move(service) : std::make_unique<LocalReviewService>();
}

void LocalReviewService::RequestReviewFlow(RequestDone done) {
    ++requests_;
    Log::Info("Review: a review was requested");
    // Copied now so the answer reflects the setting at request time and the callback needs no
    // pointer to this service, which Install may destroy before it runs. The first request gets
    // "review-flow-1".
    const bool fails = requestsFail_;
    const int number = requests_;
    ServiceCallbacks::Later([done = std::move(done), fails, number] {
        if (fails) {
            done(std::nullopt, "the store did not answer (setting)");
        } else {
            done(ReviewInfo{fmt::format("review-flow-{}", number)}, "");
        }
    });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ++launches_;
    Log::Info("Review: review flow {} launched", info.flowId);
    ServiceCallbacks::Later([done = std::move(done)] {
        // A launch may be made without a callback.
        if (done) {
            done();
        }
    });
}

}  // namespace lurno
