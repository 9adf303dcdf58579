// The player's profile: one persistent key-value store for the whole device, read and written
// from anywhere in the game at the moment a value is needed or changes. There is no in-memory
// copy and no flush: every write is committed before it returns, so killing the game at any
// instant keeps every value that was written. Writes that belong together (a restored save)
// go in a Batch, which commits them all at once or none of them.
//
// Each key holds a 32-bit integer, a 32-bit float or a string. Nothing here ever fails as far
// as the caller is concerned: a key that was never written reads as 0, 0.0f or "", and so does
// a key read as another kind than it holds. Store errors (disk full and the like) log one line
// naming the key and leave the profile as it was. Calls may come from any thread; they are
// serialised.
//
// Open tells how the profile stands (ProfileHealth): saving; saving into a fresh profile after a
// damaged file was moved aside; or not saving, with the reason. A profile that cannot be saved
// (a full disk, a read-only or forbidden file or folder, a failing disk, no memory, another
// process holding it, a newer file format) is left exactly as it is: its values are still read
// where the file can be read, and writes are dropped. Telling the player is the caller's part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace lurno {

class PrefsStore {
public:
    enum class PrefKind { None, Int, Float, String };

    enum class Health {
        Closed,     // no store is open
        Healthy,    // the profile is saved as it changes
        Recreated,  // saved, into a fresh profile: the damaged file was moved aside
        // Not saving, for the reason named.
        DiskFull,
        ReadOnly,      // the file, its folder or the disk is read-only
        NoPermission,  // the game may not open or create the file
        NewerFormat,   // the file is written in a format newer than this game writes
        Locked,        // another process holds the file
        DiskError,     // the disk failed to read or write, or the folder cannot be made
        OutOfMemory,
    };

    // Writes made while a Batch lives are kept only if it commits: Commit keeps all of them at
    // once, and a batch destroyed without committing, or one in which a write failed, keeps none.
    // Reads inside a batch see its writes. While a batch is open, calls from other threads wait
    // for it to end. Batches do not nest.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // True when every write of the batch is now in the profile. False, after a log line
        // naming the first failure, when none of them was kept (a write failed, the commit
        // failed, or the profile is not saving).
        [[nodiscard]] bool Commit();

    private:
        std::unique_lock<std::recursive_mutex> lock_;
        bool ended_ = false;
    };

    // Opens the store in `file`, creating it and its parent folders when missing; closes a
    // store already open. A file that is damaged (not a database, corrupt, failing its check,
    // or laid out differently) is renamed to "<name>.corrupt-<UTC time>" with one log line
    // naming both paths, and a fresh, empty store takes its place. Any other failure leaves the
    // file where it is, with one log line: the store then reads what it still can and drops
    // writes. Returns true when the profile is being saved (Healthy or Recreated); otherwise
    // ProfileHealth() says why.
    [[nodiscard]] static bool Open(const std::filesystem::path& file);
    static void Close();
    // A store is open for reading, saving or not.
    static bool IsOpen();
    // Writes reach the profile: Healthy or Recreated.
    static bool IsSaving();
    // What the last Open found; Closed after Close.
    static Health ProfileHealth();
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

    // Test support: later Opens go through the SQLite file layer (VFS) registered under `name`,
    // with which tests play a full or failing disk; empty selects the default layer again. The
    // game never calls it.
    static void UseFileLayer(std::string name);
};

// The reason's name for log lines ("disk full").
std::string_view ToString(PrefsStore::Health health);

}  // namespace lurno
