// Where the player's files live: the profile database, painted body textures, decal layouts,
// photos and screenshots. The folder follows the XDG base directories ($XDG_DATA_HOME/lurno,
// else ~/.local/share/lurno) unless the command line points it elsewhere (--data-dir). Another
// data folder over the same cloud folder is how a second device is played on one machine.
#pragma once

#include <filesystem>

namespace lurno {

class DataFolder {
public:
    // Replaces the XDG location; an empty path goes back to it.
    static void SetOverride(const std::filesystem::path& folder);
    // The folder, whether or not it exists yet.
    static std::filesystem::path Root();
    // Root() / "profile.db".
    static std::filesystem::path ProfileFile();
    // Creates the folder and its parents when missing. Returns false and logs when it cannot.
    [[nodiscard]] static bool Ensure();
};

}  // namespace lurno
