/*
 * Checks the daily level table before it is accepted, stopping at the first problem with a
 * SourceError that names the CSV line. CheckDailyRows looks only at the tables: dates, their
 * sequence, level names and language keys. CheckDailyLevels then opens the compiled packs and
 * confirms that each named level is there. An empty daily table passes both.
 */
#include "DailyRows.h"

#include "CsvReader.h"
#include "config/DailySchedule.h"
#include "engine/core/Log.h"
#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"

#include <fmt/core.h>

#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace
{
std::string Where(const fs::path& folder, const SourceLines& lines, size_t row)
{
    const auto it = lines.find(std::string(DailyLevelDataDefine::TableName));
    const size_t line = it != lines.end() && row < it->second.size() ? it->second[row] : 0;
    return fmt::format("{0}:{1}", (folder / "DailyLevelData.csv").string(), line);
}

// The level names of one compiled pack; throws SourceError when it does not read.
std::set<std::string> PackLevels(const fs::path& file)
{
    std::string bytes;
    if (!JsonHelper::ReadFile(file.string(), bytes))
        throw SourceError(fmt::format("{0}: cannot be read", file.string()));
    std::unique_ptr<LevelMapFile> pack;
    try
    {
        pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    catch (const LevelDecodeError& error)
    {
        // Decoder errors become SourceError with the pack's path, so callers see one kind of
        // failure.
        throw SourceError(fmt::format("{0}: {1}", file.string(), error.what()));
    }
    std::set<std::string> names;
    // A pack without level data gives an empty set, and a name whose level is null is left out, so
    // both later count as missing levels.
    if (pack && pack->levelData)
        for (const auto& [name, level] : *pack->levelData)
            if (level)
                names.insert(name);
    return names;
}
} // namespace

void CheckDailyRows(const Table& table, const fs::path& folder, const SourceLines& lines)
{
    std::set<std::string> keys;
    for (const languageDefine& row : table.language)
        keys.insert(row.ID);
    std::map<int32_t, size_t> seen; // day -> row
    std::optional<int32_t> previous;
    for (size_t i = 0; i < table.DailyLevelData.size(); ++i)
    {
        const DailyLevelDataDefine& row = table.DailyLevelData[i];
        const std::string where = Where(folder, lines, i);
        const std::optional<int32_t> day = DailySchedule::ParseDate(row.ID);
        if (!day)
            throw SourceError(fmt::format("{0}: ID \"{1}\" is not a date written YYYY-MM-DD", where, row.ID));
        // Tested before the sequence check, because a repeated date would fail that one too, with
        // a message that does not point to the first occurrence.
        if (const auto first = seen.find(*day); first != seen.end())
            throw SourceError(fmt::format("{0}: the date {1} appears twice (also at {2})", where, row.ID,
                                          Where(folder, lines, first->second)));
        seen.emplace(*day, i);
        // The game repeats the rows past the last one, so a gap would be a day without its row.
        if (previous && *day != *previous + 1)
            throw SourceError(fmt::format("{0}: {1} does not follow {2}: the rows go one day after another",
                                          where, row.ID, DailySchedule::DateText(*previous)));
        previous = day;
        const std::string prefix = std::to_string(row.MapID) + "-";
        // Needs the pack prefix and at least one character after it. For MapID 12, "12-7" passes
        // while "12-" and "1-7" fail. The rest of the name is not checked here; CheckDailyLevels
        // looks it up in the pack.
        if (row.MapPreview.size() <= prefix.size() || row.MapPreview.compare(0, prefix.size(), prefix) != 0)
            throw SourceError(fmt::format("{0}: MapPreview \"{1}\" is not a level of pack {2} (MapID): write "
                                          "it as {2}-<number>",
                                          where, row.MapPreview, row.MapID));
        if (!keys.count(row.Name))
            throw SourceError(
                fmt::format("{0}: the name key \"{1}\" is missing from language.csv", where, row.Name));
    }
}

// Reads each pack at most once, however many days use it, and looks the names up exactly as the
// table spells them.
void CheckDailyLevels(const Table& table, const fs::path& folder, const SourceLines& lines,
                      const fs::path& packs)
{
    std::map<int32_t, std::set<std::string>> levels; // pack -> its level names, read once
    // The decoder's notes are the game's; the export's output is its own lines.
    const LogLevel filter = Log::Filter();
    Log::SetFilter(LogLevel::Warning);
    // Puts the old log filter back when the function ends, including when one of the checks below
    // throws.
    struct Restore
    {
        LogLevel level;
        ~Restore() { Log::SetFilter(level); }
    } restore{filter};
    for (size_t i = 0; i < table.DailyLevelData.size(); ++i)
    {
        const DailyLevelDataDefine& row = table.DailyLevelData[i];
        const fs::path file = packs / (std::to_string(row.MapID) + ".bytes");
        auto it = levels.find(row.MapID);
        if (it == levels.end())
        {
            // With an error code, a path that cannot be examined gives false instead of an
            // exception, so it is reported with the row that asked for it.
            std::error_code error;
            if (!fs::is_regular_file(file, error))
                throw SourceError(fmt::format("{0}: level {1}: there is no pack {2} ({3})",
                                              Where(folder, lines, i), row.MapPreview, row.MapID,
                                              file.string()));
            // Stored even when the set is empty, so the pack is not read again for the next row.
            it = levels.emplace(row.MapID, PackLevels(file)).first;
        }
        if (!it->second.count(row.MapPreview))
            throw SourceError(fmt::format("{0}: level {1} does not exist: pack {2} ({3}) has no such level",
                                          Where(folder, lines, i), row.MapPreview, row.MapID, file.string()));
    }
}
