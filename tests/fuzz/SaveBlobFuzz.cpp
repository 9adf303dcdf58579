// The save blob that comes back from the cloud, restored into a fresh profile. Whatever the
// text, the restore writes only the blob's own keys, each as an int (bools are ints), and does
// so in one commit. The profile's table is read directly, behind the store's back, to see
// every key there is.
#include <sqlite3.h>

#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/SaveBlob.h"

namespace {

// The store's kind number of an int.
constexpr int kIntKind = 1;

lurno::fuzz::ScratchFolder& Folder() {
    static lurno::fuzz::ScratchFolder folder("save_blob");
    return folder;
}

const std::set<std::string, std::less<>>& BlobKeys() {
    static const auto keys = [] {
        std::set<std::string, std::less<>> set;
        for (const lurno::SaveBlob::Entry& entry : lurno::SaveBlob::Entries()) {
            set.insert(entry.key);
        }
        return set;
    }();
    return keys;
}

sqlite3_stmt* AllRows() {
    static sqlite3_stmt* rows = [] {
        sqlite3* db = nullptr;
        const std::string file = (Folder().Path() / "profile.db").string();
        FUZZ_CHECK(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK,
                   "cannot read the profile directly");
        sqlite3_stmt* stmt = nullptr;
        FUZZ_CHECK(
            sqlite3_prepare_v2(db, "SELECT key, kind FROM prefs", -1, &stmt, nullptr) == SQLITE_OK,
            "cannot list the profile");
        return stmt;
    }();
    return rows;
}

// The keys in the profile; every one is a blob key holding an int.
size_t CheckRows() {
    sqlite3_stmt* rows = AllRows();
    size_t count = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        FUZZ_CHECK(key != nullptr && BlobKeys().contains(std::string_view(key)),
                   "the restore wrote a key the blob does not hold");
        FUZZ_CHECK(sqlite3_column_int(rows, 1) == kIntKind, "the restore wrote a non-int value");
        ++count;
    }
    FUZZ_CHECK(rc == SQLITE_DONE, "cannot list the profile");
    sqlite3_reset(rows);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(lurno::PrefsStore::Open(Folder().Path() / "profile.db"), "cannot open the profile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::SaveBlob;
    lurno::PrefsStore::DeleteAll();
    const SaveBlob::RestoreResult result = SaveBlob::Restore(lurno::fuzz::AsText(data, size));
    FUZZ_CHECK(result.kept, "a restore into a healthy profile was not kept");
    FUZZ_CHECK(result.written >= 0 && result.skipped >= 0, "negative counts");
    FUZZ_CHECK(CheckRows() == static_cast<size_t>(result.written),
               "the restore wrote another number of keys than it says");
    return 0;
}
