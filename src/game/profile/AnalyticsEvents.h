// Progress milestones reported to the analytics service, each at most once per profile: the
// profile remembers kind + value (a bool) once the event has gone out, so that a garage refresh
// that runs every few seconds sends "SetLevel" "Level-5" once, not every time.
#pragma once

#include <string_view>

namespace lurno {

class AnalyticsEvents {
public:
    // Sends the service event of `kind` ("SetLevel", "SetPurchasedPart", "SetCompletedContent"
    // or "SetReached14Level") with `value`, unless that pair was sent before on this profile.
    // Any other kind is logged and ignored.
    static void SetEvent(std::string_view kind, std::string_view value);
};

}  // namespace lurno
