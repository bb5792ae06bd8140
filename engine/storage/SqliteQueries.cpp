/*
 * Runs SQL on a connection the caller owns and gathers the first column of the result as text,
 * with the integrity check built on top.
 */
#include "engine/storage/SqliteQueries.h"

#include <sqlite3.h>

int QueryLines(sqlite3* db, const char* sql, std::string& out, const char* separator)
{
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out += (out.empty() ? "" : separator) + std::string(text ? text : "");
        // Back to SQLITE_OK so the loop steps again; SQLITE_DONE or an error ends it.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string RunIntegrityCheck(sqlite3* db)
{
    std::string result;
    // Findings gathered before the error are kept in front of its message.
    if (QueryLines(db, "PRAGMA integrity_check", result, "\n") != SQLITE_OK)
        result += (result.empty() ? "" : "\n") + std::string(sqlite3_errmsg(db));
    return result;
}
