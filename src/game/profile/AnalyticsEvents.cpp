#include "game/profile/AnalyticsEvents.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "game/profile/BoolPrefs.h"

namespace lurno {
namespace {

struct EventKind {
    std::string_view kind;
    std::string_view event;
    std::string_view parameter;
};

// The service's predefined event and parameter names.
constexpr std::array kKinds = {
    EventKind{"SetLevel", "level_up", "level"},
    EventKind{"SetPurchasedPart", "select_item", "item_name"},
    EventKind{"SetCompletedContent", "select_content", "content"},
    EventKind{"SetReached14Level", "level_end", "level"},
};

}  // namespace

void AnalyticsEvents::SetEvent(std::string_view kind, std::string_view value) {
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                     [&](const EventKind& entry) { return entry.kind == kind; });
    if (found == kKinds.end()) {
        Log::Warning("AnalyticsEvents: unknown event kind \"{}\" ignored", kind);
        return;
    }
    const std::string sentKey = std::string(kind) + std::string(value);
    if (BoolPrefs::GetBool(sentKey)) {
        return;
    }
    AnalyticsService::Current().LogEvent(found->event, found->parameter, value);
    BoolPrefs::SetBool(sentKey, true);
}

}  // namespace lurno
