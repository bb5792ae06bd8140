#pragma once
// Small text queries the store runs on its SQLite connections.
#include <string>

struct sqlite3;

// Runs a statement of one text column and joins its rows with `separator`; SQLite's code.
int QueryLines(sqlite3* db, const char* sql, std::string& out, const char* separator = "; ");

// "ok" when SQLite's integrity check finds nothing wrong, else its findings (or the error).
std::string RunIntegrityCheck(sqlite3* db);
