#include "engine/store/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace lurno {
namespace {

using PrefKind = PrefsStore::PrefKind;
namespace fs = std::filesystem;

// Marks the file as ours, so a database of another program at the same path is recognised.
constexpr int32_t kApplicationId = 0x4C524E4F;  // "LRNO"

// kCreateTable followed by this is exactly what SQLite keeps in sqlite_schema (it drops an
// "IF NOT EXISTS"), so checking the layout is a plain compare. Floats are stored as their bit
// pattern in an integer: SQLite's REAL would turn NaN into NULL.
constexpr std::string_view kCreateTable = "CREATE TABLE ";
constexpr std::string_view kTableLayout =
    "prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK(kind BETWEEN 1 AND 3), "
    "value NOT NULL) WITHOUT ROWID";

// How long an open or a write waits for another copy of the game that holds the file.
constexpr std::chrono::milliseconds kBusyWait{2000};

// Synchronous NORMAL in WAL mode. A commit is in the log file before the write returns, and
// only checkpoints wait for the disk. What has been written to a file sits in the kernel's page
// cache, so a returned write survives the game being killed at any instant, by the player or by
// the operating system (the durability test kills a writer mid-stream and finds every returned
// write). Only a kernel crash or a power cut can take back the most recent commits, and even
// then the file stays consistent. FULL would add a disk flush to every value the game writes,
// on the main loop while the player drives: several times slower per write even on a desktop
// disk (bench/PrefsStoreBench.cpp), and worse on phone flash.
constexpr std::string_view kSynchronous = "PRAGMA synchronous=NORMAL";

// Companion files SQLite keeps beside a database; they travel with it when it is moved aside.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

using Health = PrefsStore::Health;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A checked profile database with the statements every call uses, prepared once.
struct Connection {
    DbPtr db;
    StmtPtr select;
    StmtPtr upsert;
    StmtPtr remove;
    StmtPtr removeAll;
};

struct Store {
    // Recursive, so that a batch can hold it while its own thread goes on reading and writing.
    std::recursive_mutex mutex;
    // Set while the file can be read, whether or not it is saved.
    std::optional<Connection> connection;
    Health health = Health::Closed;
    fs::path path;
    std::string fileLayer;
    bool inBatch = false;
    // Why the open batch will keep nothing; empty while it can still commit.
    std::string batchProblem;
};

Store& TheStore() {
    static Store store;
    return store;
}

bool IsSavingHealth(Health health) {
    return health == Health::Healthy || health == Health::Recreated;
}

const char* FileLayerName(const Store& store) {
    return store.fileLayer.empty() ? nullptr : store.fileLayer.c_str();
}

struct OpenAttempt {
    // Set when the file could be read as a profile, saving or not.
    std::optional<Connection> connection;
    bool saving = false;
    // When not saving: what went wrong, whether the file itself is damaged (and must be moved
    // aside), and otherwise the reason, for which the file is left as it is.
    std::string problem;
    bool damaged = false;
    Health reason = Health::DiskError;
};

bool IsLockError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A schema format number in the header that no SQLite has written is damage, but SQLite answers
// it with a plain error; taken for a disk error, the profile would never be saved again. (A newer
// write format is told apart by ClaimsNewerFormat.)
bool IsUnknownFormat(int rc, sqlite3* db) {
    return (rc & 0xff) == SQLITE_ERROR &&
           std::string_view(sqlite3_errmsg(db)) == "unsupported file format";
}

Health ReasonOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return Health::DiskFull;
        case EROFS:
            return Health::ReadOnly;
        case EACCES:
        case EPERM:
            return Health::NoPermission;
        case ENOMEM:
            return Health::OutOfMemory;
        default:
            return Health::DiskError;
    }
}

// SQLite's own code first; where that says only "I/O error" or "cannot open", the system's.
// A full disk shows as an I/O error when SQLite cannot grow its shared-memory file.
Health ReasonOf(int rc, sqlite3* db) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Health::Locked;
        case SQLITE_FULL:
            return Health::DiskFull;
        case SQLITE_READONLY:
            return Health::ReadOnly;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Health::NoPermission;
        case SQLITE_NOMEM:
            return Health::OutOfMemory;
        default:
            return ReasonOfErrno(db != nullptr ? sqlite3_system_errno(db) : 0);
    }
}

// Runs a statement that answers one text (a pragma); empty when it answers no row.
int QueryText(sqlite3* db, std::string_view sql, std::string& answer) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    answer.clear();
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt.get(), 0)) {
            answer = reinterpret_cast<const char*>(text);
        }
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// CheckLayout's reads, inside a transaction.
int ReadLayout(sqlite3* db, bool& isEmpty, bool& isProfile) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    int objects = 0;
    bool prefsTable = false;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        ++objects;
        auto column = [&](int i) {
            const unsigned char* text = sqlite3_column_text(stmt.get(), i);
            return std::string_view(text ? reinterpret_cast<const char*>(text) : "");
        };
        prefsTable = prefsTable || (column(0) == "table" && column(1) == "prefs" &&
                                    column(2).starts_with(kCreateTable) &&
                                    column(2).substr(kCreateTable.size()) == kTableLayout);
    }
    if (rc != SQLITE_DONE) {
        return rc;
    }
    std::string applicationId;
    rc = QueryText(db, "PRAGMA application_id", applicationId);
    if (rc != SQLITE_OK) {
        return rc;
    }
    isEmpty = objects == 0 && applicationId == "0";
    isProfile = objects == 1 && prefsTable && applicationId == std::to_string(kApplicationId);
    return SQLITE_OK;
}

// Tells whether the database is empty (and may become a profile) or already is one. The table
// and the mark are read from one snapshot: another copy of the game may be creating them.
int CheckLayout(sqlite3* db, bool& isEmpty, bool& isProfile) {
    if (sqlite3_get_autocommit(db) == 0) {
        return ReadLayout(db, isEmpty, isProfile);
    }
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = ReadLayout(db, isEmpty, isProfile);
        sqlite3_exec(db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

// Switching takes the file to itself for a moment. Another copy of the game opening it at the
// same time holds it briefly, and SQLite answers busy at once instead of waiting for that.
int SwitchToWal(sqlite3* db, std::string& answer) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
    for (;;) {
        const int rc = QueryText(db, "PRAGMA journal_mode=WAL", answer);
        if (!IsLockError(rc) || std::chrono::steady_clock::now() >= deadline) {
            return rc;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Creates the table and marks the file as ours in one transaction, so a kill during creation
// leaves an empty file, not half a layout. Another copy of the game may have created it since
// the layout was checked: then the layout is checked again instead.
int CreateLayout(sqlite3* db, bool& isProfile) {
    const std::string create =
        fmt::format("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS {}; PRAGMA application_id={}",
                    kTableLayout, kApplicationId);
    int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    bool isEmpty = false;
    if (rc == SQLITE_OK) {
        rc = CheckLayout(db, isEmpty, isProfile);
    }
    if (rc == SQLITE_OK && isProfile) {
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK || !isProfile) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

StmtPtr Prepare(sqlite3* db, std::string_view sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            &raw, nullptr);
    return StmtPtr(raw);
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

// "file:" names let SQLite take options; only '%', '?' and '#' need escaping in the path.
std::string ImmutableUri(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    std::string uri = "file://";
    for (char c : (error ? file : absolute).string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// The header's write version: a file written in a format newer than this SQLite writes can be
// read but not changed.
bool ClaimsNewerFormat(const fs::path& file) {
    constexpr std::streamoff kWriteVersionAt = 18;
    constexpr int kNewestWriteVersion = 2;
    std::ifstream in(file, std::ios::binary);
    in.seekg(kWriteVersionAt);
    const int version = in.get();
    return in && version > kNewestWriteVersion;
}

enum class Access {
    Write,
    // Reading a file that cannot be saved: SQLite is told the file will not change, so it needs
    // neither locks nor the shared-memory file it could not create. Nothing can write to it
    // meanwhile: whatever stopped this game from saving stops another copy too.
    ReadUnchanging,
};

OpenAttempt OpenConnection(const fs::path& file, Access access, const char* fileLayer) {
    OpenAttempt attempt;
    auto note = [&](int rc, sqlite3* db, std::string_view what) {
        attempt.damaged = IsDamage(rc);
        attempt.reason = ReasonOf(rc, db);
        // SQLite opens a file that claims a newer write format as read-only, and refuses the
        // first change, whichever step that is.
        if (attempt.reason == Health::ReadOnly && ClaimsNewerFormat(file)) {
            attempt.reason = Health::NewerFormat;
        }
        attempt.problem = fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    };
    auto fail = [&](int rc, sqlite3* db, std::string_view what) {
        note(rc, db, what);
        return std::move(attempt);
    };
    auto damaged = [&](std::string problem) {
        attempt.damaged = true;
        attempt.problem = std::move(problem);
        return std::move(attempt);
    };

    std::error_code error;
    if (Exists(file) && !fs::is_regular_file(file, error)) {
        return damaged("it is not a file");
    }
    sqlite3* raw = nullptr;
    const bool write = access == Access::Write;
    const std::string name = write ? file.string() : ImmutableUri(file);
    int rc = sqlite3_open_v2(name.c_str(), &raw,
                             (write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                    : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) |
                                 SQLITE_OPEN_NOMUTEX,
                             fileLayer);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        return fail(rc, db.get(), "cannot open it");
    }
    // Another copy of the game may be committing; wait for it rather than call the file bad.
    sqlite3_busy_timeout(db.get(), static_cast<int>(kBusyWait.count()));
    // Closing would fold a rejected file's -wal into it; keep both as they are until accepted.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Everything up to the layout check only reads, so a file we reject keeps its exact bytes.
    // The full check, not quick_check: only it finds keys out of order, and one wrong byte in a
    // key makes lookups miss their rows, so reads answer another key's value and writes vanish.
    std::string answer;
    rc = QueryText(db.get(), "PRAGMA integrity_check", answer);
    if (IsUnknownFormat(rc, db.get())) {
        return damaged("it is damaged: its header names a format no SQLite writes");
    }
    if (rc != SQLITE_OK) {
        return fail(rc, db.get(), "cannot read it");
    }
    if (answer != "ok") {
        return damaged("it is damaged: " + answer);
    }
    bool isEmpty = false;
    bool isProfile = false;
    rc = CheckLayout(db.get(), isEmpty, isProfile);
    if (rc != SQLITE_OK) {
        return fail(rc, db.get(), "cannot read its layout");
    }
    if (!isEmpty && !isProfile) {
        return damaged("it holds another program's tables");
    }
    if (!write && !isProfile) {
        attempt.problem = "it holds no profile yet";
        return attempt;
    }

    if (write) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        rc = SwitchToWal(db.get(), answer);
        if (rc != SQLITE_OK || answer != "wal") {
            return fail(rc, db.get(), "cannot switch it to write-ahead logging");
        }
        rc = sqlite3_exec(db.get(), kSynchronous.data(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return fail(rc, db.get(), "cannot set its synchronous mode");
        }
    }
    if (write && isEmpty) {
        rc = CreateLayout(db.get(), isProfile);
        if (rc != SQLITE_OK) {
            return fail(rc, db.get(), "cannot create the profile table");
        }
        if (!isProfile) {
            return damaged("another program created its tables in it");
        }
    }

    Connection connection;
    connection.select = Prepare(db.get(), "SELECT kind, value FROM prefs WHERE key = ?1", rc);
    if (rc == SQLITE_OK) {
        connection.upsert = Prepare(db.get(),
                                    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
                                    rc);
    }
    if (rc == SQLITE_OK) {
        connection.remove = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", rc);
    }
    if (rc == SQLITE_OK) {
        connection.removeAll = Prepare(db.get(), "DELETE FROM prefs", rc);
    }
    if (rc != SQLITE_OK) {
        return fail(rc, db.get(), "cannot prepare its statements");
    }

    connection.db = std::move(db);
    attempt.saving = write;
    // SQLite opens a read-only file, or one that claims a newer write format, without a word,
    // and refuses only the first write. A write that changes nothing, rolled back, asks now. A
    // lock held by another copy for longer than the wait is no reason to stop saving.
    sqlite3* opened = connection.db.get();
    if (write) {
        rc = sqlite3_exec(opened, "BEGIN IMMEDIATE; DELETE FROM prefs WHERE 0", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK && !IsLockError(rc)) {
            note(rc, opened, "cannot write it");
            attempt.saving = false;
        }
        if (sqlite3_get_autocommit(opened) == 0) {
            sqlite3_exec(opened, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    attempt.connection = std::move(connection);
    return attempt;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), length);
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

// Renames a damaged store and its companion files to a free "<name>.corrupt-<UTC time>" name.
// Returns the new name, or nothing (after logging, with the failure in `error`) when the file
// could not be moved; then the caller must not start a fresh store over it.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& error) {
    const std::string stamp = UtcStamp();
    fs::path target;
    for (int n = 0;; ++n) {
        target = WithSuffix(file, n == 0 ? fmt::format(".corrupt-{}", stamp)
                                         : fmt::format(".corrupt-{}-{}", stamp, n));
        bool taken = Exists(target);
        for (std::string_view suffix : kCompanionSuffixes) {
            taken = taken || Exists(WithSuffix(target, suffix));
        }
        if (!taken) {
            break;
        }
    }
    fs::rename(file, target, error);
    if (error) {
        Log::Error("PrefsStore: cannot move the unusable profile {} to {}: {}", file.string(),
                   target.string(), error.message());
        return std::nullopt;
    }
    // A stale log left beside a fresh store would be replayed into it, so these moves must work.
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) {
            continue;
        }
        fs::rename(companion, WithSuffix(target, suffix), error);
        if (error) {
            Log::Error("PrefsStore: moved the unusable profile {} to {} but cannot move {}: {}",
                       file.string(), target.string(), companion.string(), error.message());
            return std::nullopt;
        }
    }
    return target;
}

std::string_view KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::None:
            return "nothing";
        case PrefKind::Int:
            return "an int";
        case PrefKind::Float:
            return "a float";
        case PrefKind::String:
            return "a string";
    }
    return "nothing";
}

// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

// Looks a key up with the kept statement; the row stays readable until the lookup ends.
class Lookup {
public:
    Lookup(Store& store, std::string_view key) {
        if (!store.connection) {
            return;
        }
        stmt = store.connection->select.get();
        BindText(stmt, 1, key);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const int code = sqlite3_column_int(stmt, 0);
            if (code >= static_cast<int>(PrefKind::Int) &&
                code <= static_cast<int>(PrefKind::String)) {
                kind = static_cast<PrefKind>(code);
            }
        } else if (rc != SQLITE_DONE) {
            Log::Error("PrefsStore: reading \"{}\" failed: {}", key,
                       sqlite3_errmsg(store.connection->db.get()));
        }
    }
    ~Lookup() {
        if (stmt) {
            // Without a reset the statement would hold its read transaction until the next call.
            sqlite3_reset(stmt);
        }
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    PrefKind Kind() const { return kind; }
    // True when the key holds `wanted`; any other kind reads as that kind's zero.
    bool Holds(PrefKind wanted, std::string_view key) const {
        if (kind != wanted && kind != PrefKind::None) {
            Log::Debug("PrefsStore: \"{}\" holds {}, read as {}", key, KindName(kind),
                       KindName(wanted));
        }
        return kind == wanted;
    }
    sqlite3_stmt* Row() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
    PrefKind kind = PrefKind::None;
};

// Runs a kept statement to completion once `bind` has set its parameters. `action` names what
// it does ("write \"Money\"") for the log line of a failure.
template <typename Bind, typename Action>
void Run(StmtPtr Connection::*which, Bind bind, Action action) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.health == Health::Closed) {
        Log::Error("PrefsStore: cannot {}: no profile is open", action());
        return;
    }
    if (!IsSavingHealth(store.health)) {
        // Said once, when the store was opened.
        Log::Debug("PrefsStore: did not {}: not saving ({})", action(), ToString(store.health));
        return;
    }
    if (store.inBatch && !store.batchProblem.empty()) {
        // SQLite may have rolled the batch back already: this write would be kept on its own.
        Log::Debug("PrefsStore: did not {}: its batch has failed", action());
        return;
    }
    sqlite3_stmt* stmt = ((*store.connection).*which).get();
    int rc = bind(stmt);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) {
        const char* why = sqlite3_errmsg(store.connection->db.get());
        Log::Error("PrefsStore: cannot {}: {}", action(), why);
        if (store.inBatch) {
            store.batchProblem = fmt::format("cannot {}: {}", action(), why);
        }
    }
    sqlite3_reset(stmt);
}

template <typename BindValue>
void Write(std::string_view key, PrefKind kind, BindValue bindValue) {
    Run(
        &Connection::upsert,
        [&](sqlite3_stmt* stmt) {
            int rc = BindText(stmt, 1, key);
            if (rc == SQLITE_OK) {
                rc = sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
            }
            return rc == SQLITE_OK ? bindValue(stmt) : rc;
        },
        [&] { return fmt::format("write \"{}\"", key); });
}

struct OpenedStore {
    std::optional<Connection> connection;
    Health health = Health::DiskError;
};

OpenedStore OpenStore(const fs::path& file, const char* fileLayer) {
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    if (error) {
        Log::Error("PrefsStore: cannot create the folder of {}: {}; nothing is saved",
                   file.string(), error.message());
        return {std::nullopt, ReasonOfErrno(error.value())};
    }

    OpenAttempt attempt;
    if (Exists(file) && access(file.c_str(), W_OK) != 0) {
        // SQLite would open the file for reading without a word, and make its log and
        // shared-memory files read-only like it: the profile would stay unsaved even after the
        // player made it writable again.
        const int why = errno;
        attempt.reason = why == EACCES || why == EPERM ? Health::ReadOnly : ReasonOfErrno(why);
        attempt.problem = fmt::format("it cannot be written: {}", std::strerror(why));
    } else {
        attempt = OpenConnection(file, Access::Write, fileLayer);
    }
    Health saving = Health::Healthy;
    if (!attempt.saving && attempt.damaged && Exists(file)) {
        attempt.connection.reset();
        const std::optional<fs::path> movedTo = MoveAside(file, error);
        if (!movedTo) {
            return {std::nullopt, ReasonOfErrno(error.value())};
        }
        Log::Warning(
            "PrefsStore: {} is not a usable profile ({}); moved it to {}, a fresh "
            "profile takes its place",
            file.string(), attempt.problem, movedTo->string());
        attempt = OpenConnection(file, Access::Write, fileLayer);
        saving = Health::Recreated;
    }
    if (attempt.saving) {
        return {std::move(attempt.connection), saving};
    }

    if (attempt.damaged) {
        Log::Error("PrefsStore: cannot create a profile at {}: {}", file.string(), attempt.problem);
        return {std::nullopt, attempt.reason};
    }
    if (attempt.reason == Health::Locked) {
        Log::Error("PrefsStore: {} is locked by another process: {}", file.string(),
                   attempt.problem);
        return {std::nullopt, attempt.reason};
    }
    // Not the file's fault: it stays as it is, to be saved again once the cause is gone.
    if (!attempt.connection && Exists(file)) {
        attempt.connection = OpenConnection(file, Access::ReadUnchanging, fileLayer).connection;
    }
    Log::Error(
        "PrefsStore: cannot save to {} ({}: {}); left the file as it is{}; nothing is saved "
        "until the game restarts",
        file.string(), ToString(attempt.reason), attempt.problem,
        attempt.connection ? ", reading its values" : "");
    return {std::move(attempt.connection), attempt.reason};
}

// Ends the open batch, rolling back what SQLite has not yet rolled back itself.
void EndBatch(Store& store) {
    if (store.connection && sqlite3_get_autocommit(store.connection->db.get()) == 0) {
        sqlite3_exec(store.connection->db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    store.inBatch = false;
    store.batchProblem.clear();
}

}  // namespace

bool PrefsStore::Open(const fs::path& file) {
    Close();
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    OpenedStore opened = OpenStore(file, FileLayerName(store));
    store.connection = std::move(opened.connection);
    store.health = opened.health;
    store.path = file;
    return IsSavingHealth(store.health);
}

void PrefsStore::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    LURNO_ASSERT(!store.inBatch, "PrefsStore: closed inside a batch");
    store.connection.reset();
    store.health = Health::Closed;
    store.path.clear();
}

bool PrefsStore::IsOpen() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.connection.has_value();
}

bool PrefsStore::IsSaving() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return IsSavingHealth(store.health);
}

Health PrefsStore::ProfileHealth() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.health;
}

fs::path PrefsStore::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.path;
}

int32_t PrefsStore::GetInt(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Lookup lookup(store, key);
    return lookup.Holds(PrefKind::Int, key) ? sqlite3_column_int(lookup.Row(), 1) : 0;
}

float PrefsStore::GetFloat(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Lookup lookup(store, key);
    return lookup.Holds(PrefKind::Float, key)
               ? std::bit_cast<float>(sqlite3_column_int(lookup.Row(), 1))
               : 0.0f;
}

std::string PrefsStore::GetString(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Lookup lookup(store, key);
    if (!lookup.Holds(PrefKind::String, key)) {
        return {};
    }
    // Text first, then its length: asking in this order keeps the pointer valid.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(lookup.Row(), 1));
    return std::string(text ? text : "",
                       static_cast<size_t>(sqlite3_column_bytes(lookup.Row(), 1)));
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Write(key, PrefKind::Int, [&](sqlite3_stmt* stmt) { return sqlite3_bind_int(stmt, 3, value); });
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Write(key, PrefKind::Float, [&](sqlite3_stmt* stmt) {
        return sqlite3_bind_int(stmt, 3, std::bit_cast<int32_t>(value));
    });
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, PrefKind::String, [&](sqlite3_stmt* stmt) { return BindText(stmt, 3, value); });
}

bool PrefsStore::HasKey(std::string_view key) {
    return KindOf(key) != PrefKind::None;
}

PrefKind PrefsStore::KindOf(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Lookup(store, key).Kind();
}

void PrefsStore::DeleteKey(std::string_view key) {
    Run(
        &Connection::remove, [&](sqlite3_stmt* stmt) { return BindText(stmt, 1, key); },
        [&] { return fmt::format("delete \"{}\"", key); });
}

void PrefsStore::DeleteAll() {
    Run(
        &Connection::removeAll, [](sqlite3_stmt*) { return SQLITE_OK; },
        [] { return std::string("delete every key"); });
}

void PrefsStore::UseFileLayer(std::string name) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.fileLayer = std::move(name);
}

PrefsStore::Batch::Batch() : lock_(TheStore().mutex) {
    Store& store = TheStore();
    LURNO_ASSERT(!store.inBatch, "PrefsStore: batches do not nest");
    store.inBatch = true;
    store.batchProblem.clear();
    if (store.health == Health::Closed) {
        store.batchProblem = "no profile is open";
    } else if (!IsSavingHealth(store.health)) {
        store.batchProblem = fmt::format("the profile is not saving ({})", ToString(store.health));
    } else if (sqlite3_exec(store.connection->db.get(), "BEGIN IMMEDIATE", nullptr, nullptr,
                            nullptr) != SQLITE_OK) {
        store.batchProblem =
            fmt::format("cannot begin it: {}", sqlite3_errmsg(store.connection->db.get()));
    }
}

PrefsStore::Batch::~Batch() {
    if (!ended_) {
        EndBatch(TheStore());
    }
}

bool PrefsStore::Batch::Commit() {
    LURNO_ASSERT(!ended_, "PrefsStore: a batch committed twice");
    ended_ = true;
    Store& store = TheStore();
    if (store.batchProblem.empty() && sqlite3_exec(store.connection->db.get(), "COMMIT", nullptr,
                                                   nullptr, nullptr) != SQLITE_OK) {
        store.batchProblem =
            fmt::format("cannot commit it: {}", sqlite3_errmsg(store.connection->db.get()));
    }
    if (store.batchProblem.empty()) {
        store.inBatch = false;
        return true;
    }
    Log::Error("PrefsStore: none of a batch of writes was kept: {}", store.batchProblem);
    EndBatch(store);
    return false;
}

std::string_view ToString(PrefsStore::Health health) {
    switch (health) {
        case Health::Closed:
            return "closed";
        case Health::Healthy:
            return "healthy";
        case Health::Recreated:
            return "recreated";
        case Health::DiskFull:
            return "disk full";
        case Health::ReadOnly:
            return "read-only";
        case Health::NoPermission:
            return "no permission";
        case Health::NewerFormat:
            return "newer file format";
        case Health::Locked:
            return "locked by another process";
        case Health::DiskError:
            return "disk error";
        case Health::OutOfMemory:
            return "out of memory";
    }
    return "unknown";
}

}  // namespace lurno
