// The player's profile: one persistent key-value store for the whole device, read and written
// from anywhere in the game at the moment a value is needed or changes. There is no in-memory
// copy and no flush: every write is committed before it returns, so killing the game at any
// instant keeps every value that was written.
//
// Each key holds a 32-bit integer, a 32-bit float or a string. Nothing here ever fails as far
// as the caller is concerned: a key that was never written reads as 0, 0.0f or "", and so does
// a key read as another kind than it holds. Store errors (disk full and the like) log one line
// naming the key and leave the profile as it was. Calls may come from any thread; they are
// serialised.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lurno {

class PrefsStore {
public:
    enum class PrefKind { None, Int, Float, String };

    // Opens the store in `file`, creating it and its parent folders when missing; closes a
    // store already open. A file that is not a healthy profile (unreadable, not a database,
    // damaged, or laid out differently) is renamed to "<name>.corrupt-<UTC time>" with one log
    // line naming both paths, and a fresh, empty store takes its place. Returns false only
    // when no store could be opened at all (including when the file is locked by another
    // process, which is left alone); then reads answer zeros and writes log an error.
    [[nodiscard]] static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();
    // The file of the open store; empty when closed.
    static std::filesystem::path Path();

    static int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);

    static void SetInt(std::string_view key, int32_t value);
    // The float's bits are stored, so NaN payloads and -0.0f read back unchanged.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static PrefKind KindOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace lurno
