// Rewarded video adverts as the game sees them: initialise the service once, create an advert
// for a unit identifier, load it, ask whether it is loaded, show it. A shown advert covers the
// screen and ends in one of three ways, reported through the advert's handlers on a later
// frame: the reward was earned (watched to the end; "closed" follows), it was closed without
// the reward, or it could not be loaded. LocalAdvertService stands in for the real network.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lurno {

class RewardedAdvert {
public:
    virtual ~RewardedAdvert() = default;

    // Handlers, called on the main loop. Set them before Load().
    std::function<void()> onEarnedReward;
    std::function<void()> onClosed;
    std::function<void(std::string_view error)> onFailedToLoad;

    virtual const std::string& unitId() const = 0;
    // Starts loading; loading takes a while, and isLoaded() stays false until it is done.
    virtual void Load() = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded advert. Showing one that is not loaded logs and does nothing.
    virtual void Show() = 0;
    virtual bool isShowing() const = 0;
};

class AdvertService {
public:
    using InitializeDone = std::function<void()>;

    virtual ~AdvertService() = default;
    // Later calls after the first only answer again.
    virtual void Initialize(InitializeDone done) = 0;
    virtual bool isInitialized() const = 0;
    virtual std::unique_ptr<RewardedAdvert> CreateRewarded(std::string_view unitId) = 0;

    // The service in use; a LocalAdvertService until another is installed.
    static AdvertService& Current();
    static void Install(std::unique_ptr<AdvertService> service);
};

// How every advert of the local service ends; the command line sets it.
enum class AdvertOutcome { Earned, Closed, NoFill };

// The local network: loads take kLoadSeconds; a shown advert puts up the full-screen canvas
// kOverlayName (an AdvertOverlay: above everything, taking every pointer, kept across scene
// loads) with a close button named kCloseButtonName, and plays for kShowSeconds of game time. With
// Earned it ends earned unless the close button is tapped first; with Closed the viewer gives up at
// kCloseSeconds; with NoFill every load fails and nothing can be shown.
class LocalAdvertService : public AdvertService {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kCloseSeconds = 2.0f;
    static constexpr const char* kOverlayName = "AdvertOverlay";
    static constexpr const char* kCloseButtonName = "AdvertCloseButton";

    explicit LocalAdvertService(AdvertOutcome outcome = AdvertOutcome::Earned)
        : outcome_(std::make_shared<AdvertOutcome>(outcome)) {}

    void Initialize(InitializeDone done) override;
    bool isInitialized() const override { return initialized_; }
    std::unique_ptr<RewardedAdvert> CreateRewarded(std::string_view unitId) override;

    AdvertOutcome outcome() const { return *outcome_; }
    // Reaches adverts already created, too.
    void SetOutcome(AdvertOutcome outcome) { *outcome_ = outcome; }
    int initializeCalls() const { return initializeCalls_; }

private:
    std::shared_ptr<AdvertOutcome> outcome_;
    int initializeCalls_ = 0;
    bool initialized_ = false;
};

}  // namespace lurno
