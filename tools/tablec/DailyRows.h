#pragma once
// The rules of the picture-of-the-day rows: one dated row per day, one day after another, each
// naming a level of its pack and a name the language table has.
#include "TableSources.h"

#include <filesystem>

// Dates, their order, the level's form and the name key; throws SourceError naming file and line.
void CheckDailyRows(const Table& table, const std::filesystem::path& folder, const SourceLines& lines);

// Every row's level is in its compiled pack `packs/<MapID>.bytes`; throws SourceError naming file and
// line of the first that is not.
void CheckDailyLevels(const Table& table, const std::filesystem::path& folder, const SourceLines& lines,
                      const std::filesystem::path& packs);
