#pragma once
// The readable sources of the table file: one "<table>.csv" per table in a folder, a header
// line of column names and one line per row.
#include "config/Table.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Per table name, the source line of each row, in row order.
using SourceLines = std::map<std::string, std::vector<size_t>>;

// Reads and checks every source; throws SourceError naming the file (and line) at fault. With
// `lines`, also where each row stands.
Table LoadTableSources(const std::filesystem::path& folder, SourceLines* lines = nullptr);

// Rules the game relies on that the format cannot express; throws SourceError.
void CheckTableContent(const Table& table, const std::filesystem::path& folder);

// Per language column, the text keys left empty there (in file order), which the game shows in
// English; languages with every text are left out.
std::map<std::string, std::vector<std::string>> UntranslatedKeys(const Table& table);

// Every LevelData row has its pack file in `packs` ("<MapID>.bytes") and every pack file there
// has its row; throws SourceError naming the first that does not.
void CheckPackFiles(const Table& table, const std::filesystem::path& folder,
                    const std::filesystem::path& packs);
