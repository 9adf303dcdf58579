// The push-notification service: started with the game's application identifier and a handler
// for opened notifications, then subscribed, with notifications that arrive while the game is
// in front shown as system notifications. The local stand-in receives nothing and logs its
// state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lurno {

enum class PushInFrontDisplay { None, InAppAlert, SystemNotification };

class PushService {
public:
    // Called with the opened notification's payload.
    using OpenedHandler = std::function<void(std::string_view payload)>;

    virtual ~PushService() = default;
    virtual void Start(std::string_view appId, OpenedHandler onOpened) = 0;
    virtual void SetSubscription(bool subscribed) = 0;
    virtual void SetInFrontDisplay(PushInFrontDisplay display) = 0;

    // The service in use; a LocalPushService until another is installed.
    static PushService& Current();
    static void Install(std::unique_ptr<PushService> service);
};

class LocalPushService : public PushService {
public:
    void Start(std::string_view appId, OpenedHandler onOpened) override;
    void SetSubscription(bool subscribed) override;
    void SetInFrontDisplay(PushInFrontDisplay display) override;

    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }
    bool subscribed() const { return subscribed_; }
    PushInFrontDisplay inFrontDisplay() const { return display_; }

private:
    std::string appId_;
    OpenedHandler onOpened_;
    PushInFrontDisplay display_ = PushInFrontDisplay::InAppAlert;
    bool started_ = false;
    bool subscribed_ = false;
};

}  // namespace lurno
