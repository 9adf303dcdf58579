// What the player is told when the profile is not being saved this session: one notice on the
// boot screen, saying what went wrong and what to do about it.
#pragma once

#include <string_view>

#include "engine/store/PrefsStore.h"

namespace lurno {

class SavingNotice {
public:
    // Long enough to read the notice; the boot screen holds until it has been shown this long.
    static constexpr float kSeconds = 6.0f;

    // The notice for a profile in `health`; empty while the profile is saved, or when none has
    // been opened.
    static std::string_view Text(PrefsStore::Health health);
};

}  // namespace lurno
