#include "engine/store/PrefsStore.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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
    std::mutex mutex;
    std::optional<Connection> connection;
    fs::path path;
};

Store& TheStore() {
    static Store store;
    return store;
}

struct OpenAttempt {
    std::optional<Connection> connection;
    std::string problem;
    // Held by another process: the file is not damaged, so it must never be moved aside.
    bool locked = false;
};

bool IsLockError(int rc) {
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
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

OpenAttempt OpenConnection(const fs::path& file) {
    OpenAttempt attempt;
    auto fail = [&](int rc, sqlite3* db, std::string_view what) {
        attempt.locked = IsLockError(rc);
        attempt.problem = fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return std::move(attempt);
    };

    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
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
    if (rc != SQLITE_OK) {
        return fail(rc, db.get(), "cannot read it");
    }
    if (answer != "ok") {
        attempt.problem = "it is damaged: " + answer;
        return attempt;
    }
    bool isEmpty = false;
    bool isProfile = false;
    rc = CheckLayout(db.get(), isEmpty, isProfile);
    if (rc != SQLITE_OK) {
        return fail(rc, db.get(), "cannot read its layout");
    }
    if (!isEmpty && !isProfile) {
        attempt.problem = "it holds another program's tables";
        return attempt;
    }

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    rc = SwitchToWal(db.get(), answer);
    if (rc != SQLITE_OK || answer != "wal") {
        return fail(rc, db.get(), "cannot switch it to write-ahead logging");
    }
    rc = sqlite3_exec(db.get(), kSynchronous.data(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, db.get(), "cannot set its synchronous mode");
    }
    if (isEmpty) {
        rc = CreateLayout(db.get(), isProfile);
        if (rc != SQLITE_OK) {
            return fail(rc, db.get(), "cannot create the profile table");
        }
        if (!isProfile) {
            attempt.problem = "another program created its tables in it";
            return attempt;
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

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

// Renames a rejected store and its companion files to a free "<name>.corrupt-<UTC time>" name.
// Returns the new name, or nothing (after logging) when the file could not be moved; then the
// caller must not start a fresh store over it.
std::optional<fs::path> MoveAside(const fs::path& file) {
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
    std::error_code error;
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

// Runs a kept statement to completion once `bind` has set its parameters; a failure goes to
// `report` with SQLite's message.
template <typename Bind, typename Report>
void Run(StmtPtr Connection::*which, Bind bind, Report report) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.connection) {
        report("no profile is open");
        return;
    }
    sqlite3_stmt* stmt = ((*store.connection).*which).get();
    int rc = bind(stmt);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) {
        report(sqlite3_errmsg(store.connection->db.get()));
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
        [&](const char* why) { Log::Error("PrefsStore: cannot write \"{}\": {}", key, why); });
}

}  // namespace

bool PrefsStore::Open(const fs::path& file) {
    Close();
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    if (error) {
        Log::Error("PrefsStore: cannot create the folder of {}: {}", file.string(),
                   error.message());
        return false;
    }

    OpenAttempt attempt = OpenConnection(file);
    if (!attempt.connection && attempt.locked) {
        Log::Error("PrefsStore: {} is locked by another process: {}", file.string(),
                   attempt.problem);
        return false;
    }
    if (!attempt.connection && Exists(file)) {
        const std::optional<fs::path> movedTo = MoveAside(file);
        if (!movedTo) {
            return false;
        }
        Log::Warning(
            "PrefsStore: {} is not a usable profile ({}); moved it to {}, a fresh "
            "profile takes its place",
            file.string(), attempt.problem, movedTo->string());
        attempt = OpenConnection(file);
    }
    if (!attempt.connection) {
        Log::Error("PrefsStore: cannot create a profile at {}: {}", file.string(), attempt.problem);
        return false;
    }

    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.connection = std::move(attempt.connection);
    store.path = file;
    return true;
}

void PrefsStore::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.connection.reset();
    store.path.clear();
}

bool PrefsStore::IsOpen() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.connection.has_value();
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
        [&](const char* why) { Log::Error("PrefsStore: cannot delete \"{}\": {}", key, why); });
}

void PrefsStore::DeleteAll() {
    Run(
        &Connection::removeAll, [](sqlite3_stmt*) { return SQLITE_OK; },
        [](const char* why) { Log::Error("PrefsStore: cannot delete every key: {}", why); });
}

}  // namespace lurno
