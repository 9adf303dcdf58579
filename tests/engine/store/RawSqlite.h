// Direct SQLite access for the store's own tests: building databases the store must reject and
// checking files behind its back. Nothing outside tests/engine/store uses SQLite.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace lurno::test {

// An open database that closes itself; Exec runs SQL and answers the first column of its last
// row (empty when no row), failing the test on any SQLite error.
class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        }
    }
    ~RawSqlite() { sqlite3_close(db); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    std::string Exec(const std::string& sql) {
        std::string answer;
        const auto keep = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        };
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), keep, &answer, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
        return answer;
    }

private:
    sqlite3* db = nullptr;
};

}  // namespace lurno::test
