/*
 * Maps booleans onto integer preferences by comparing with exactly 1, so a stored 2 reads as
 * false.
 */
#include "game/profile/BoolPrefs.h"

#include "engine/store/PrefsStore.h"

namespace lurno {

bool BoolPrefs::GetBool(std::string_view key) {
    return PrefsStore::GetInt(key) == 1;
}

bool BoolPrefs::SetBool(std::string_view key, bool value) {
    PrefsStore::SetInt(key, value ? 1 : 0);
    return true;
}

}  // namespace lurno
