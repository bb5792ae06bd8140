/*
 * Reads rows out of a store that may be damaged and renames its files out of the way.
 * ReadableRows() steps through the table and lets RowAt() sort each row's columns into text,
 * number or unreadable bytes. MoveAside() and MovedAsideFiles() touch file names only and must
 * agree on the suffix and on numbering from 1. No state is kept between calls, and the connection
 * stays the caller's.
 */
#include "engine/storage/StoreRecovery.h"

#include "engine/core/Utf8.h"

#include <sqlite3.h>

#include <array>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// The column's bytes as stored, whatever its type.
std::string ColumnBytes(sqlite3_stmt* stmt, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                 : std::string();
}
} // namespace

std::optional<StoreRecovery::Row> StoreRecovery::RowAt(sqlite3_stmt* stmt)
{
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!key)
        return std::nullopt;
    Row row;
    row.key.assign(key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    // The type is asked before the bytes are fetched, because fetching can convert the value and
    // SQLite leaves the type undefined after that.
    const int textType = sqlite3_column_type(stmt, 1);
    if (textType != SQLITE_NULL)
    {
        std::string bytes = ColumnBytes(stmt, 1);
        if (textType == SQLITE_TEXT && IsValidUtf8(bytes))
            row.text = std::move(bytes);
        else
            row.unreadable = std::move(bytes);
    }
    const int numberType = sqlite3_column_type(stmt, 2);
    if (numberType == SQLITE_INTEGER)
        row.number = sqlite3_column_int64(stmt, 2);
    else if (numberType != SQLITE_NULL && !row.unreadable)
        row.unreadable = ColumnBytes(stmt, 2);
    return row;
}

std::vector<StoreRecovery::Row> StoreRecovery::ReadableRows(sqlite3* db)
{
    std::vector<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    if (!db ||
        sqlite3_prepare_v2(db, R"(SELECT "key", "text", "int" FROM kv)", -1, &stmt, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(stmt);
        return rows;
    }
    // Any result other than a row ends the loop, so the rows alone do not tell a complete read
    // from one cut short by damage.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        if (std::optional<Row> row = RowAt(stmt))
            rows.push_back(std::move(*row));
    sqlite3_finalize(stmt);
    return rows;
}

std::optional<fs::path> StoreRecovery::MoveAside(const fs::path& file, std::string& error)
{
    static constexpr std::array<const char*, 3> kCompanions = {"", "-wal", "-shm"};
    std::error_code ec;
    for (int n = 1; n < 10000; ++n)
    {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        // All three names must be free, since a rename can replace an existing file on POSIX
        // systems.
        bool taken = false;
        for (const char* suffix : kCompanions)
            taken = taken || fs::exists(fs::path(target) += suffix, ec);
        if (taken)
            continue;
        // The main file first: once it is gone, a fresh store can never be mixed with its journal.
        for (const char* suffix : kCompanions)
        {
            fs::path from = fs::path(file) += suffix;
            if (!fs::exists(from, ec))
                continue;
            fs::rename(from, fs::path(target) += suffix, ec);
            if (ec)
            {
                error = "cannot rename " + from.string() + ": " + ec.message();
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name to move " + file.string() + " aside";
    return std::nullopt;
}

std::vector<fs::path> StoreRecovery::MovedAsideFiles(const fs::path& file)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // The names are taken from n = 1 up, so the first gap ends them.
    for (int n = 1; n < 10000; ++n)
    {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec))
            break;
        files.push_back(aside);
    }
    return files;
}
