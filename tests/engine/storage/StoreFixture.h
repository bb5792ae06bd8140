/*
 * Lets the store tests see both sides of a save: what the store logs, and what its file really
 * holds. The fixture swaps the log sink for the length of a test, and OnDisk reads through a
 * SQLite connection of its own, so uncommitted values do not show. FileSizeLimit makes commits
 * fail for the length of a scope.
 */
#pragma once
// A fresh data directory per test, the errors the store logs, and ways to look at its file.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test
{
protected:
    KeyValueStoreTest()
    {
        char pattern[] = "/tmp/kvstore-XXXXXX";
        dir = mkdtemp(pattern);
        previousSink = Log::SetSink(
            [this](LogLevel level, std::string_view text)
            {
                if (level == LogLevel::Error)
                    errors.emplace_back(text);
            });
    }
    ~KeyValueStoreTest() override
    {
        // The sink captures this fixture, so it is taken out before the members it writes to are
        // gone.
        Log::SetSink(previousSink);
        fs::remove_all(dir);
    }

    fs::path DbFile() const { return dir / KeyValueStore::kFileName; }
    // What another program reading the file finds now, integers as decimal text.
    std::map<std::string, std::string> OnDisk() const
    {
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        // Read-only, so looking never creates the file; one that cannot be opened or queried gives
        // an empty map. The coalesce takes the integer column where the text is NULL, and SQLite
        // converts it to decimal text.
        if (sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, R"(SELECT "key", coalesce("text", "int") FROM kv)", -1, &stmt, nullptr) ==
                SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // Both calls accept null, so they also run after a failed open, which can still leave a
        // handle to close.
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
        return rows;
    }
    void WriteFile(const fs::path& file, const std::string& bytes) const
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

// Writes past `bytes` fail inside this scope, as they do on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error
        // the store can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so no write can meet the low limit with the
        // default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};
