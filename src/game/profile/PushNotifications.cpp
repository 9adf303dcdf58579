/*
 * Configures the shared push service in one pass and keeps no state, so each component that starts
 * repeats all three calls.
 */
#include "game/profile/PushNotifications.h"

#include "engine/services/PushService.h"

namespace lurno {

void PushNotifications::Start() {
    PushService& service = PushService::Current();
    service.Start(settings.pushServiceKey, [](std::string_view /*payload*/) {});
    service.SetSubscription(true);
    service.SetInFrontDisplay(PushInFrontDisplay::SystemNotification);
}

}  // namespace lurno
