// Starts the push-notification service when its scene object starts: with the application
// identifier from `settings`, a handler for opened notifications that does nothing (the game
// opens as usual), the subscription on, and notifications arriving while the game is in front
// shown as system notifications.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace lurno {

struct PushSettings {
    // The push service's application identifier; empty starts the service with a warning.
    std::string pushServiceKey;
};

class PushNotifications : public Component {
    LURNO_COMPONENT(PushNotifications)

    PushSettings settings;

protected:
    void Start() override;
};

}  // namespace lurno
