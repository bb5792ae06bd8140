/*
 * Loads a folder of CSV sheets into a Table and checks the result against rules that span rows,
 * sheets and pack files. Loading maps header titles to columns and converts cells by the type of
 * the field behind each column. The first fault found throws SourceError, so a Table is returned
 * only when every sheet was read in full. The content and pack checks work on that loaded Table
 * and take the folder just to name the sheet in their messages.
 */
#include "TableSources.h"

#include "CsvReader.h"
#include "engine/core/Utf8.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Binary mode hands the parser the bytes as they stand on disk, line endings included.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SourceError(fmt::format("{0}: cannot be read", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result is a view into the caller's text and must not outlive it. Only spaces and tabs go;
// other white space stays and counts as content.
std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Converts one cell into the field its column points at. The visitor is compiled once per field
// type, so texts and numbers take separate branches. `where` is the "file:line" prefix for
// messages.
template <typename Row>
void SetCell(Row& row, const ColumnDef<Row>& column, const std::string& cell, const std::string& where)
{
    std::visit(
        [&](auto member)
        {
            using Value = std::remove_reference_t<decltype(row.*member)>;
            if constexpr (std::is_same_v<Value, std::string>)
            {
                // A sheet saved in a local code page would ship boxes in place of its letters.
                if (const std::size_t bad = FirstInvalidUtf8(cell); bad != std::string::npos)
                    throw SourceError(fmt::format("{0}: column {1}: the text is not valid UTF-8 (byte {2} of "
                                                  "the cell); save the sheet as UTF-8",
                                                  where, column.name, bad + 1));
                // Texts are kept untrimmed, because spaces may be meant; CheckTableContent rejects
                // them around language keys.
                row.*member = cell;
            }
            else
            {
                const std::string_view number = TrimSpaces(cell);
                // A blank number is allowed and leaves the field as the new row was created.
                if (number.empty())
                    return;
                Value value{};
                // from_chars stops at the first character it cannot use, so success alone is not
                // enough: "12x" parses as 12 with end at the x. Comparing end with the end of the
                // text rejects it, and likewise "3.5" in an integer column. A number too large for
                // the type comes back as an error.
                const auto [end, error] =
                    std::from_chars(number.data(), number.data() + number.size(), value);
                bool ok = error == std::errc() && end == number.data() + number.size();
                // from_chars also accepts "inf" and "nan" for floats, which are refused here.
                if constexpr (std::is_same_v<Value, float>)
                    ok = ok && std::isfinite(value);
                if (!ok)
                    throw SourceError(fmt::format(
                        "{0}: column {1}: \"{2}\" is not a{3} {4}", where, column.name, cell,
                        column.Kind() == ColumnKind::Int32 ? "n" : "", ColumnKindName(column.Kind())));
                row.*member = value;
            }
        },
        column.field);
}

// Fills `rows` and `lines` in step, so lines[i] is the source line of rows[i]; later checks depend
// on that pairing.
template <typename Row>
void LoadRows(const fs::path& path, std::vector<Row>& rows, std::vector<size_t>& lines)
{
    const std::string name = path.string();
    const auto records = ParseCsv(ReadFile(path), name);
    if (records.empty())
        throw SourceError(fmt::format("{0}: has no header line of column names", name));

    // The header keeps pointers into this list, so it has to stay alive and unchanged until the
    // last row is read.
    const auto columns = Row::Columns();
    std::vector<const ColumnDef<Row>*> header;
    for (const std::string& cell : records.front().cells)
    {
        // Columns are matched by title, not position, so a sheet may order them freely. Spaces
        // around a title are ignored.
        const std::string_view title = TrimSpaces(cell);
        const ColumnDef<Row>* column = nullptr;
        for (const auto& c : columns)
            if (c.name == title)
                column = &c;
        if (!column)
            throw SourceError(fmt::format("{0}:1: {1} has no column \"{2}\"", name, Row::TableName, title));
        // Equal titles resolve to the same element of `columns`, so comparing pointers finds a
        // repeat. Without this, the later cell would overwrite the earlier one.
        for (const auto* seen : header)
            if (seen == column)
                throw SourceError(fmt::format("{0}:1: column \"{1}\" appears twice", name, title));
        header.push_back(column);
    }

    // Record 0 is the header, so data starts at 1.
    for (size_t r = 1; r < records.size(); ++r)
    {
        const CsvRecord& record = records[r];
        const std::string where = fmt::format("{0}:{1}", name, record.line);
        // Checked before the loop below, which indexes the cells by header position.
        if (record.cells.size() != header.size())
            throw SourceError(fmt::format("{0}: the row has {1} cells, the header {2}", where,
                                          record.cells.size(), header.size()));
        Row& row = rows.emplace_back();
        lines.push_back(record.line);
        for (size_t c = 0; c < header.size(); ++c)
            SetCell(row, *header[c], record.cells[c], where);
    }
}
} // namespace

// Each table's own name gives its file name, so the set of required sheets follows from the Table
// type.
Table LoadTableSources(const fs::path& folder, SourceLines* lines)
{
    // With an error code passed, a path that cannot be examined is reported as a SourceError below
    // instead of a filesystem exception.
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw SourceError(fmt::format("{0}: is not a folder", folder.string()));

    Table table;
    std::set<std::string> known;
    table.ForEachList(
        [&](auto& rows)
        {
            using Row = typename std::decay_t<decltype(rows)>::value_type;
            const std::string file = std::string(Row::TableName) + ".csv";
            // Collected for the scan after loading, which rejects .csv files that belong to no
            // table.
            known.insert(file);
            const fs::path path = folder / file;
            if (!fs::exists(path, error))
                throw SourceError(fmt::format("{0}: is missing", path.string()));
            std::vector<size_t> rowLines;
            LoadRows(path, rows, rowLines);
            if (lines)
                (*lines)[std::string(Row::TableName)] = std::move(rowLines);
        });
    // A misspelt file name would otherwise drop a whole table without a word.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".csv" && !known.count(entry.path().filename().string()))
            throw SourceError(fmt::format("{0}: there is no table of that name", entry.path().string()));
    return table;
}

// The language sheet is checked before LevelData because its keys, gathered on the way, are what
// the level titles are looked up in.
void CheckTableContent(const Table& table, const fs::path& folder)
{
    const std::string global = (folder / "global.csv").string();
    if (table.global.size() != 1)
        throw SourceError(fmt::format("{0}: needs exactly one row, has {1}", global, table.global.size()));

    const std::string language = (folder / "language.csv").string();
    std::set<std::string> keys;
    for (const languageDefine& row : table.language)
    {
        if (row.ID.empty() || TrimSpaces(row.ID) != row.ID)
            throw SourceError(
                fmt::format("{0}: key \"{1}\" is empty or has spaces around it", language, row.ID));
        // insert reports false in `second` when the key was already there, so one call both tests
        // and records it.
        if (!keys.insert(row.ID).second)
            throw SourceError(fmt::format("{0}: key \"{1}\" appears twice", language, row.ID));
        // English stands in for every missing translation, so it alone must be complete.
        if (row.c_english.empty())
            throw SourceError(fmt::format("{0}: key \"{1}\" has no c_english text", language, row.ID));
    }

    const std::string levels = (folder / "LevelData.csv").string();
    // MapID and SortMaps must each be unique on their own: rows (1, 5) and (2, 5) fail although
    // the pairs differ.
    std::set<int32_t> ids;
    std::set<int32_t> order;
    for (const LevelDataDefine& row : table.LevelData)
    {
        if (!ids.insert(row.MapID).second)
            throw SourceError(fmt::format("{0}: MapID {1} appears twice", levels, row.MapID));
        if (!order.insert(row.SortMaps).second)
            throw SourceError(fmt::format("{0}: SortMaps {1} appears twice", levels, row.SortMaps));
        if (!keys.count(row.Name))
            throw SourceError(
                fmt::format("{0}: MapID {1} has the title key \"{2}\", which language.csv lacks", levels,
                            row.MapID, row.Name));
    }
}

// Compares both directions: first rows without a file, then files without a row.
void CheckPackFiles(const Table& table, const fs::path& folder, const fs::path& packs)
{
    std::error_code error;
    if (!fs::is_directory(packs, error))
        throw SourceError(fmt::format("{0}: is not a folder of level packs", packs.string()));
    std::map<std::string, fs::path> files; // pack id -> its file
    // Subfolders and names starting with a dot are passed over, so they need no row.
    for (const auto& entry : fs::directory_iterator(packs, error))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.emplace(entry.path().stem().string(), entry.path());

    const std::string levels = (folder / "LevelData.csv").string();
    std::set<std::string> listed;
    for (const LevelDataDefine& row : table.LevelData)
    {
        // Plain decimal without leading zeros, so MapID 7 matches 7.bytes but not 007.bytes.
        const std::string id = std::to_string(row.MapID);
        listed.insert(id);
        if (!files.count(id))
            throw SourceError(
                fmt::format("{0}: MapID {1} has no pack file {1}.bytes in {2}", levels, id, packs.string()));
    }
    // The map is sorted by id as text, so among several unlisted packs "10" is named before "9".
    for (const auto& [id, file] : files)
        if (!listed.count(id))
            throw SourceError(fmt::format("{0}: pack {1} has no row in {2}, so the pack list never shows it",
                                          file.string(), id, levels));
}

std::map<std::string, std::vector<std::string>> UntranslatedKeys(const Table& table)
{
    std::map<std::string, std::vector<std::string>> missing;
    for (const auto& column : languageDefine::Columns())
    {
        // get_if gives null for a column that is not text. Otherwise it points at a member
        // pointer, hence the double dereference in the row access below. The key column and
        // English are skipped because neither is a translation.
        const auto* text = std::get_if<std::string languageDefine::*>(&column.field);
        if (!text || column.name == "ID" || column.name == "c_english")
            continue;
        // The entry is created by its first empty text, so a complete language never gets one.
        for (const languageDefine& row : table.language)
            if ((row.**text).empty())
                missing[std::string(column.name)].push_back(row.ID);
    }
    return missing;
}
