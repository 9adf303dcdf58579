// The profile store opened on a file of any bytes, as a damaged disk or another program could
// leave it. Open saves, into the file or, after moving a damaged one aside, a fresh one; only a
// file in a newer format is left unsaved. A value written is there after the next open.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/store/PrefsStore.h"

namespace {

constexpr std::string_view kProbeKey = "FuzzProbe";
constexpr int32_t kProbeValue = 271828;

lurno::fuzz::ScratchFolder& Folder() {
    static lurno::fuzz::ScratchFolder folder("profile_store");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::PrefsStore;
    Folder().Clear();
    const auto file = Folder().Path() / "profile.db";
    lurno::fuzz::WriteFile(file, std::span<const uint8_t>(data, size));

    const bool saving = PrefsStore::Open(file);
    FUZZ_CHECK(saving == PrefsStore::IsSaving(), "Open and IsSaving disagree");
    // The scratch disk neither fills nor fails and nothing else holds the file: a file the store
    // will not save to is one it took for a newer format. Any other reason is a damaged file
    // mistaken for a failing disk, which would never be saved again.
    FUZZ_CHECK(saving || PrefsStore::ProfileHealth() == PrefsStore::Health::NewerFormat,
               "a damaged file was left in place and nothing will ever be saved");
    // Whatever the file holds reads as some value of its kind.
    for (std::string_view key : {"PMoney", "StartMoney", "Level", "isSelectedGarage"}) {
        switch (PrefsStore::KindOf(key)) {
            case PrefsStore::PrefKind::Int:
                (void)PrefsStore::GetInt(key);
                break;
            case PrefsStore::PrefKind::Float:
                (void)PrefsStore::GetFloat(key);
                break;
            case PrefsStore::PrefKind::String:
                (void)PrefsStore::GetString(key);
                break;
            case PrefsStore::PrefKind::None:
                break;
        }
    }
    if (!saving) {
        PrefsStore::Close();
        return 0;
    }
    PrefsStore::SetInt(kProbeKey, kProbeValue);
    FUZZ_CHECK(PrefsStore::GetInt(kProbeKey) == kProbeValue, "a write did not read back");
    const bool kept = PrefsStore::ProfileHealth() == PrefsStore::Health::Healthy;
    PrefsStore::Close();
    if (!kept) {
        return 0;  // a fresh profile of the store's own making took the damaged file's place
    }
    FUZZ_CHECK(PrefsStore::Open(file), "a profile saved a moment ago cannot be opened");
    FUZZ_CHECK(PrefsStore::ProfileHealth() == PrefsStore::Health::Healthy,
               "a profile saved a moment ago was not healthy");
    FUZZ_CHECK(PrefsStore::GetInt(kProbeKey) == kProbeValue, "a saved write was lost");
    PrefsStore::Close();
    return 0;
}
