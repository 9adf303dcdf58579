// PrefsStore reads and writes per second beside the same operations on a bare SQLite table in
// the same run: in WAL mode with synchronous NORMAL (what PrefsStore uses: its upper bound), in
// WAL mode with synchronous FULL (a disk flush per write), and with SQLite's default rollback
// journal. A table of ratios follows the usual output. Opening a profile, which checks the whole
// file, is timed on a played profile's size and on a very large one.
//
// The databases live in a folder made in the working folder, not in /tmp, which may be a RAM
// disk where flushes cost nothing. Run from a build folder on the disk the game would use.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace lurno::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 256;
// SQLite skips rewriting a row to the bytes it already holds, so each write must change its
// key's value: writes alternate between two texts, and ints take the iteration number.
constexpr std::array<std::string_view, 2> kTexts = {"Garage2 / Aventador_withDoor / 0",
                                                    "Garage / Megane-RS_withDoor / 1"};

// Separate keys for ints and strings, so that every read finds a value of its kind.
std::vector<std::string> MakeKeys(std::string_view stem) {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) {
        keys.push_back(std::string(stem) + std::to_string(i));
    }
    return keys;
}

// The four operations measured, on whatever stores the values.
class Target {
public:
    virtual ~Target() = default;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual int32_t GetInt(const std::string& key) = 0;
    virtual void SetString(const std::string& key, std::string_view value) = 0;
    virtual std::string GetString(const std::string& key) = 0;
};

class PrefsStoreTarget : public Target {
public:
    explicit PrefsStoreTarget(const fs::path& file) {
        if (!PrefsStore::Open(file)) {
            std::fprintf(stderr, "cannot open %s\n", file.c_str());
            std::exit(1);
        }
    }
    ~PrefsStoreTarget() override { PrefsStore::Close(); }
    void SetInt(const std::string& key, int32_t value) override { PrefsStore::SetInt(key, value); }
    int32_t GetInt(const std::string& key) override { return PrefsStore::GetInt(key); }
    void SetString(const std::string& key, std::string_view value) override {
        PrefsStore::SetString(key, value);
    }
    std::string GetString(const std::string& key) override { return PrefsStore::GetString(key); }
};

// The least a key-value table on SQLite can do: two kept statements, no kinds, no checks.
class BareTarget : public Target {
public:
    BareTarget(const fs::path& file, const char* setup) {
        Check(sqlite3_open_v2(file.c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr));
        Check(sqlite3_exec(db, setup, nullptr, nullptr, nullptr));
        Check(sqlite3_exec(db,
                           "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) "
                           "WITHOUT ROWID",
                           nullptr, nullptr, nullptr));
        Check(sqlite3_prepare_v3(db, "SELECT value FROM kv WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &select, nullptr));
        Check(sqlite3_prepare_v3(
            db,
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
            -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr));
    }
    ~BareTarget() override {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    void SetInt(const std::string& key, int32_t value) override {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        Write();
    }
    int32_t GetInt(const std::string& key) override {
        int32_t value = 0;
        if (Read(key)) {
            value = sqlite3_column_int(select, 0);
        }
        sqlite3_reset(select);
        return value;
    }
    void SetString(const std::string& key, std::string_view value) override {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        Write();
    }
    std::string GetString(const std::string& key) override {
        std::string value;
        if (Read(key)) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(select, 0));
            value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        }
        sqlite3_reset(select);
        return value;
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
    }
    void Write() {
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            Check(SQLITE_ERROR);
        }
        sqlite3_reset(upsert);
    }
    bool Read(const std::string& key) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return sqlite3_step(select) == SQLITE_ROW;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
};

struct Backend {
    std::string name;
    std::function<std::unique_ptr<Target>(const fs::path&)> make;
};

const std::vector<Backend>& Backends() {
    static const std::vector<Backend> backends = {
        {"PrefsStore", [](const fs::path& f) { return std::make_unique<PrefsStoreTarget>(f); }},
        {"WalNormal",
         [](const fs::path& f) {
             return std::make_unique<BareTarget>(
                 f, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
         }},
        {"WalFull",
         [](const fs::path& f) {
             return std::make_unique<BareTarget>(
                 f, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL");
         }},
        {"Rollback", [](const fs::path& f) { return std::make_unique<BareTarget>(f, ""); }},
    };
    return backends;
}

struct Operation {
    std::string name;
    bool onStrings;
    // Runs once on `key`, in the `n`-th iteration.
    std::function<void(Target&, const std::string& key, size_t n)> run;
};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"SetInt", false,
         [](Target& t, const std::string& key, size_t n) {
             t.SetInt(key, static_cast<int32_t>(n));
         }},
        {"GetInt", false,
         [](Target& t, const std::string& key, size_t) {
             benchmark::DoNotOptimize(t.GetInt(key));
         }},
        {"SetString", true,
         [](Target& t, const std::string& key, size_t n) {
             t.SetString(key, kTexts[(n / kKeyCount) % 2]);
         }},
        {"GetString", true,
         [](Target& t, const std::string& key, size_t) {
             benchmark::DoNotOptimize(t.GetString(key));
         }},
    };
    return operations;
}

fs::path& BenchFolder() {
    static fs::path folder;
    return folder;
}

void RunOperation(benchmark::State& state, const Backend& backend, const Operation& operation) {
    static int runs = 0;
    const fs::path file = BenchFolder() / (backend.name + std::to_string(runs++) + ".db");
    {
        std::unique_ptr<Target> target = backend.make(file);
        static const std::vector<std::string> intKeys = MakeKeys("QuestCount");
        static const std::vector<std::string> stringKeys = MakeKeys("SelectedName");
        // Reads find every key, and writes overwrite, as the game's do.
        for (size_t k = 0; k < intKeys.size(); ++k) {
            target->SetInt(intKeys[k], -1);
            target->SetString(stringKeys[k], kTexts[1]);
        }
        const std::vector<std::string>& keys = operation.onStrings ? stringKeys : intKeys;
        size_t n = 0;
        for (auto _ : state) {
            operation.run(*target, keys[n % keys.size()], n);
            ++n;
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(fs::path(file) += suffix, ignored);
    }
}

// A closed profile of `keys` int keys, opened and closed again in each iteration.
void OpenProfile(benchmark::State& state, int keys) {
    const fs::path file = BenchFolder() / ("open" + std::to_string(keys) + ".db");
    if (!PrefsStore::Open(file)) {
        state.SkipWithError("cannot create the profile");
        return;
    }
    for (int i = 0; i < keys; ++i) {
        PrefsStore::SetInt("QuestCount" + std::to_string(i), i);
    }
    PrefsStore::Close();
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
    for (auto _ : state) {
        if (!PrefsStore::Open(file)) {
            state.SkipWithError("cannot open the profile");
            break;
        }
        PrefsStore::Close();
    }
}

// Keeps each benchmark's operations per second for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With --benchmark_repetitions the median stands for the run; otherwise the single run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const auto found = run.counters.find("items_per_second");
            if ((single || median) && !run.error_occurred && found != run.counters.end()) {
                perSecond[run.run_name.function_name] = found->second.value;
            }
        }
    }

    void PrintRatios() const {
        std::printf("\nPrefsStore operations per second, and PrefsStore / bare table:\n");
        std::printf("%-10s %12s %20s %20s %20s\n", "", "PrefsStore", "bare WAL NORMAL",
                    "bare WAL FULL", "bare rollback");
        for (const Operation& operation : Operations()) {
            const double ours = PerSecond("PrefsStore/" + operation.name);
            std::printf("%-10s %12.0f", operation.name.c_str(), ours);
            for (const char* reference : {"WalNormal/", "WalFull/", "Rollback/"}) {
                const double theirs = PerSecond(reference + operation.name);
                std::printf(" %11.0f (x%5.2f)", theirs, theirs > 0 ? ours / theirs : 0.0);
            }
            std::printf("\n");
        }
    }

private:
    double PerSecond(const std::string& name) const {
        const auto found = perSecond.find(name);
        return found == perSecond.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> perSecond;
};

}  // namespace
}  // namespace lurno::bench

int main(int argc, char** argv) {
    using namespace lurno::bench;
    std::string pattern = (fs::current_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    BenchFolder() = pattern;
    lurno::Log::SetQuiet(true);

    for (const Backend& backend : Backends()) {
        for (const Operation& operation : Operations()) {
            benchmark::RegisterBenchmark(
                (backend.name + "/" + operation.name).c_str(),
                [&](benchmark::State& state) { RunOperation(state, backend, operation); })
                // Waiting for the disk is the cost being measured, and it takes no CPU time.
                ->UseRealTime();
        }
    }
    // About 32 KB, the size of a played profile; and a profile far larger than any player's.
    for (int keys : {900, 20000}) {
        benchmark::RegisterBenchmark(("PrefsStore/Open/" + std::to_string(keys)).c_str(),
                                     [keys](benchmark::State& state) { OpenProfile(state, keys); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchFolder());
    return 0;
}
