#pragma once
// Rescue of a damaged store file: what can still be read is carried over, and the file itself
// is moved aside, never deleted or overwritten, so nothing the player had is destroyed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class StoreRecovery
{
public:
    struct Row
    {
        std::string key;
        std::optional<std::string> text;
        std::optional<long long> number;
        // The raw bytes of a value the store never writes (a text column holding a blob, a
        // number or a text that is not UTF-8; an integer column holding anything else), which
        // then reads as neither a text nor an integer.
        std::optional<std::string> unreadable;
    };

    // The row a statement over ("key", "text", "int") stands on; nothing when it has no key.
    static std::optional<Row> RowAt(sqlite3_stmt* stmt);

    // Every row of the store's table that SQLite can still read, in key order; stops quietly at
    // the first damaged page.
    static std::vector<Row> ReadableRows(sqlite3* db);

    // Renames `file` and its "-wal" / "-shm" companions to "<file>.corrupt-<n>" with the
    // smallest n that is free for all three. Returns the new name of the main file, or nothing
    // (with `error` set) when it could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string& error);

    // The damaged files earlier openings moved aside from `file`, in the order of their n.
    static std::vector<std::filesystem::path> MovedAsideFiles(const std::filesystem::path& file);
};
