#include "engine/services/PushService.h"

#include "engine/core/Log.h"

namespace lurno {
namespace {

// Built on the first call and never left null, which lets Current dereference it unchecked.
std::unique_ptr<PushService>& Installed() {
    static std::unique_ptr<PushService> service = std::make_unique<LocalPushService>();
    return service;
}

std::string_view DisplayName(PushInFrontDisplay display) {
    switch (display) {
        case PushInFrontDisplay::None:
            return "hidden";
        case PushInFrontDisplay::InAppAlert:
            return "in-game alert";
        case PushInFrontDisplay::SystemNotification:
            return "system notification";
    }
    return "unknown";
}

}  // namespace

PushService& PushService::Current() {
    return *Installed();
}

void PushService::Install(std::unique_ptr<PushService> service) {
    // Null brings back a fresh LocalPushService. The replaced service is destroyed here, so
    // references taken earlier from Current must not be used afterwards.
    Installed() = service ? std::move(service) : std::make_unique<LocalPushService>();
}

void LocalPushService::Start(std::string_view appId, OpenedHandler onOpened) {
    if (appId.empty()) {
        // An empty identifier only warns: the fields below are still set.
        Log::Warning("Push: started without an application identifier; nothing will arrive");
    }
    appId_ = appId;
    onOpened_ = std::move(onOpened);
    started_ = true;
    Log::Info("Push: started for \"{}\"", appId);
}

void LocalPushService::SetSubscription(bool subscribed) {
    subscribed_ = subscribed;
    Log::Info("Push: subscription {}", subscribed ? "on" : "off");
}

void LocalPushService::SetInFrontDisplay(PushInFrontDisplay display) {
    display_ = display;
    Log::Info("Push: notifications in front shown as {}", DisplayName(display));
}

}  // namespace lurno
