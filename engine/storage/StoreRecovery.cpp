#include "engine/storage/StoreRecovery.h"

#include <sqlite3.h>

#include <array>
#include <system_error>

namespace fs = std::filesystem;

std::optional<StoreRecovery::Row> StoreRecovery::RowAt(sqlite3_stmt* stmt)
{
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!key)
        return std::nullopt;
    Row row;
    row.key.assign(key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    if (sqlite3_column_type(stmt, 1) == SQLITE_TEXT)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        row.text.emplace(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    }
    if (sqlite3_column_type(stmt, 2) == SQLITE_INTEGER)
        row.number = sqlite3_column_int64(stmt, 2);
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
