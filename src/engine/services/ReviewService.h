// The app store's in-app review prompt: request a review flow, then launch it with what the
// request returned. Whether the store actually shows its dialog is the store's business.
// LocalReviewService logs the request instead; its failure is reachable by a setting.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lurno {

// What a successful request returns, to be handed to LaunchReviewFlow.
struct ReviewInfo {
    std::string flowId;
};

class ReviewService {
public:
    // Nothing when the request failed; `error` then names the reason.
    using RequestDone = std::function<void(std::optional<ReviewInfo> info, std::string error)>;
    using LaunchDone = std::function<void()>;

    virtual ~ReviewService() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;

    // The service in use; a LocalReviewService until another is installed.
    static ReviewService& Current();
    static void Install(std::unique_ptr<ReviewService> service);
};

class LocalReviewService : public ReviewService {
public:
    explicit LocalReviewService(bool requestsFail = false) : requestsFail_(requestsFail) {}

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    void SetRequestsFail(bool fail) { requestsFail_ = fail; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }

private:
    bool requestsFail_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace lurno
