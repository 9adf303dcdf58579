/*
 * Turns a progress milestone into one analytics event: the kind picks the event and parameter
 * names from a fixed table, and a bool preference named after kind and value keeps the pair from
 * being sent twice. An unknown kind stops before that preference is touched.
 */
#include "game/profile/AnalyticsEvents.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

struct EventKind {
    std::string_view kind;
    std::string_view event;
    std::string_view parameter;
};

// The service's predefined event and parameter names.
constexpr std::array kKinds = {
    EventKind{ProfileKeys::kSetLevel, "level_up", "level"},
    EventKind{ProfileKeys::kSetPurchasedPart, "select_item", "item_name"},
    EventKind{ProfileKeys::kSetCompletedContent, "select_content", "content"},
    EventKind{ProfileKeys::kSetReached14Level, "level_end", "level"},
};

}  // namespace

void AnalyticsEvents::SetEvent(std::string_view kind, std::string_view value) {
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                     [&](const EventKind& entry) { return entry.kind == kind; });
    LURNO_FAIL_IF(found == kKinds.end(), "AnalyticsEvents: unknown event kind \"{}\" ignored",
                  kind);
    // For example "SetLevel" with "Level-5" gives the key "SetLevelLevel-5".
    const std::string sentKey = std::string(kind) + std::string(value);
    if (BoolPrefs::GetBool(sentKey)) {
        return;
    }
    // Sent before the flag is set, so an interruption between the two repeats the event rather
    // than losing it.
    AnalyticsService::Current().LogEvent(found->event, found->parameter, value);
    BoolPrefs::SetBool(sentKey, true);
}

}  // namespace lurno
