#pragma once
// The readable sources of the table file: one "<table>.csv" per table in a folder, a header
// line of column names and one line per row.
#include "config/Table.h"

#include <filesystem>

// Reads and checks every source; throws SourceError naming the file (and line) at fault.
Table LoadTableSources(const std::filesystem::path& folder);

// Rules the game relies on that the format cannot express; throws SourceError.
void CheckTableContent(const Table& table, const std::filesystem::path& folder);

// Every LevelData row has its pack file in `packs` ("<MapID>.bytes") and every pack file there
// has its row; throws SourceError naming the first that does not.
void CheckPackFiles(const Table& table, const std::filesystem::path& folder,
                    const std::filesystem::path& packs);
