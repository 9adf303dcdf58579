/*
 * Plays rewarded adverts without a network by stepping a small state machine with delayed
 * callbacks. Load() moves an advert to Loading and, after a delay, to Loaded or Failed; Show()
 * puts up the overlay and schedules the end, which the close button can bring forward. Both ways
 * of ending meet in End(), which takes the overlay down before calling the game's handlers. The
 * service shares one outcome setting with the adverts it creates, and a replaceable instance
 * serves the whole program.
 */
#include "engine/services/AdvertService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/services/AdvertOverlay.h"
#include "engine/services/ServiceCallbacks.h"

namespace lurno {
namespace {

std::unique_ptr<AdvertService>& Installed() {
    // Built on first use, so Current() has a service even when Install() was not called.
    static std::unique_ptr<AdvertService> service = std::make_unique<LocalAdvertService>();
    return service;
}

class LocalRewardedAdvert : public RewardedAdvert {
public:
    LocalRewardedAdvert(std::string unitId, std::shared_ptr<const AdvertOutcome> outcome)
        : unitId_(std::move(unitId)), outcome_(std::move(outcome)) {}
    // The overlay outlives scene loads, so an advert dropped while showing has to take it down
    // itself.
    ~LocalRewardedAdvert() override { RemoveOverlay(); }

    const std::string& unitId() const override { return unitId_; }
    bool isLoaded() const override { return state_ == State::Loaded; }
    bool isShowing() const override { return state_ == State::Showing; }

    void Load() override {
        // A load under way keeps its one pending FinishLoad(); from any other state, Done and
        // Failed included, the advert can be loaded afresh.
        if (state_ == State::Loading || state_ == State::Showing) {
            return;
        }
        state_ = State::Loading;
        Later([this] { FinishLoad(); }, LocalAdvertService::kLoadSeconds);
    }

    void Show() override {
        if (state_ != State::Loaded) {
            Log::Warning("Adverts: advert \"{}\" shown before it was loaded; nothing shown",
                         unitId_);
            return;
        }
        state_ = State::Showing;
        ++showing_;
        Log::Info("Adverts: showing advert \"{}\"", unitId_);
        PutUpOverlay();
        const int show = showing_;
        // Copied now, so a setting changed during play affects the next showing and not this one.
        // With Closed the end comes after 2 of the 5 seconds, while the countdown still has 3 to
        // go.
        const AdvertOutcome outcome = *outcome_;
        const float seconds = outcome == AdvertOutcome::Closed ? LocalAdvertService::kCloseSeconds
                                                               : LocalAdvertService::kShowSeconds;
        Later([this, show, outcome] { End(show, outcome == AdvertOutcome::Earned); }, seconds);
    }

private:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Done };

    // The advert may be dropped by the game before a scheduled step comes due.
    void Later(std::function<void()> step, float seconds) {
        // The token dies with the advert, so an expired pointer means the captured `this` is gone
        // and the step must not run.
        std::weak_ptr<bool> alive = alive_;
        ServiceCallbacks::Later(
            [alive, step = std::move(step)] {
                if (!alive.expired()) {
                    step();
                }
            },
            seconds);
    }

    void FinishLoad() {
        // Read when the load finishes, so an outcome set during the loading second still counts.
        if (*outcome_ == AdvertOutcome::NoFill) {
            state_ = State::Failed;
            Log::Info("Adverts: advert \"{}\" failed to load: no fill", unitId_);
            if (onFailedToLoad) {
                onFailedToLoad("no fill");
            }
            return;
        }
        state_ = State::Loaded;
        Log::Info("Adverts: advert \"{}\" loaded", unitId_);
    }

    // Ends showing number `show` unless it already ended (closed by the button meanwhile).
    void End(int show, bool earned) {
        // Example: showing 1 is closed after 1 s, and the advert is reloaded and shown again by 3
        // s. The first timer comes due at 5 s in state Showing, but its number 1 no longer matches
        // 2, so it leaves the new showing alone.
        if (state_ != State::Showing || show != showing_) {
            return;
        }
        // Leaving Showing before the handlers run lets onClosed call Load() again without being
        // turned away.
        state_ = State::Done;
        RemoveOverlay();
        Log::Info("Adverts: advert \"{}\" {}", unitId_,
                  earned ? "watched to the end" : "closed without the reward");
        if (earned && onEarnedReward) {
            onEarnedReward();
        }
        if (onClosed) {
            onClosed();
        }
    }

    void PutUpOverlay() {
        const int show = showing_;
        std::weak_ptr<bool> alive = alive_;
        overlay_ = AdvertOverlay::PutUp(LocalAdvertService::kOverlayName,
                                        LocalAdvertService::kCloseButtonName,
                                        LocalAdvertService::kShowSeconds, [this, alive, show] {
                                            if (!alive.expired()) {
                                                // Goes through Later() so that End() does not
                                                // destroy the overlay from inside its own button's
                                                // click.
                                                Later([this, show] { End(show, false); }, 0.0f);
                                            }
                                        });
    }

    void RemoveOverlay() {
        if (GameObject* overlay = overlay_.Get()) {
            GameObject::Destroy(*overlay);
        }
        overlay_.Reset();
    }

    std::string unitId_;
    // Shared with the service, so that a changed setting reaches adverts already made.
    std::shared_ptr<const AdvertOutcome> outcome_;
    // The value is not read; only its lifetime matters, as the sign that this advert still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Handle<GameObject> overlay_;
    State state_ = State::Idle;
    int showing_ = 0;
};

}  // namespace

AdvertService& AdvertService::Current() {
    return *Installed();
}

void AdvertService::Install(std::unique_ptr<AdvertService> service) {
    // Null brings back a fresh local service. The old one is destroyed, so a reference from
    // Current() must not be kept across this call.
    Installed() = service ? std::move(service) : std::make_unique<LocalAdvertService>();
}

void LocalAdvertService::Initialize(InitializeDone done) {
    ++initializeCalls_;
    if (!initialized_) {
        initialized_ = true;
        Log::Info("Adverts: service initialised");
    }
    ServiceCallbacks::Later([done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

std::unique_ptr<RewardedAdvert> LocalAdvertService::CreateRewarded(std::string_view unitId) {
    if (!initialized_) {
        Log::Warning("Adverts: advert \"{}\" created before the service was initialised", unitId);
    }
    return std::make_unique<LocalRewardedAdvert>(std::string(unitId), outcome_);
}

}  // namespace lurno
