/*
 * Works out the data folder afresh on each call: the override first, then XDG_DATA_HOME, then the
 * home folder, then a relative fallback. An empty path means "not set" at each step and passes
 * control to the next. Only Ensure touches the disk.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;

// A function-local static is constructed on first use, so it is ready whenever the first caller
// arrives.
fs::path& Override() {
    static fs::path folder;
    return folder;
}

// XDG asks that relative paths in its variables be ignored.
fs::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return {};
    }
    fs::path folder(value);
    // An empty variable also ends up here as an empty path, the same as an unset one.
    return folder.is_absolute() ? folder : fs::path();
}

fs::path HomeFolder() {
    fs::path home = AbsoluteFromEnv("HOME");
    if (home.empty()) {
        // The user database is asked only when HOME is unset, empty or relative.
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
            home = entry->pw_dir;
        }
    }
    return home;
}

}  // namespace

void DataFolder::SetOverride(const fs::path& folder) {
    Override() = folder;
}

fs::path DataFolder::Root() {
    if (!Override().empty()) {
        return Override();
    }
    if (fs::path data = AbsoluteFromEnv("XDG_DATA_HOME"); !data.empty()) {
        return data / "lurno";
    }
    if (fs::path home = HomeFolder(); !home.empty()) {
        return home / ".local" / "share" / "lurno";
    }
    // No home at all (a bare service account): keep the files beside the working folder.
    return fs::path("lurno-data");
}

fs::path DataFolder::ProfileFile() {
    return Root() / "profile.db";
}

bool DataFolder::Ensure() {
    const fs::path folder = Root();
    std::error_code error;
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("DataFolder: cannot create {}: {}", folder.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace lurno
