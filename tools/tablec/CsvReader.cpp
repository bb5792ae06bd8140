/*
 * Splits CSV text into records in one pass over its bytes, with `quoted` deciding whether commas
 * and line breaks are data or separators. Blank records are dropped at the end, while the others
 * keep the line they started on for later error messages.
 */
#include "CsvReader.h"

#include <fmt/core.h>

std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& name)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    std::vector<CsvRecord> records;
    // A record always has at least one cell, so back() and front() are valid throughout.
    CsvRecord record{1, {std::string()}};
    size_t line = 1;
    size_t i = 0;
    bool quoted = false;
    size_t quoteLine = 0;
    auto endRecord = [&]
    {
        records.push_back(std::move(record));
        // Callers advance `line` first, so the new record gets the line it starts on.
        record = CsvRecord{line, {std::string()}};
    };
    while (i < text.size())
    {
        const char c = text[i];
        if (quoted)
        {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
            {
                record.cells.back() += '"';
                i += 2;
                continue;
            }
            if (c == '"')
            {
                quoted = false;
                ++i;
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                    throw SourceError(fmt::format("{0}:{1}: text after a closing quote", name, line));
                continue;
            }
            // Counting only the line feed makes a CRLF inside quotes one line.
            if (c == '\n')
                ++line;
            record.cells.back() += c;
            ++i;
            continue;
        }
        // A quote opens a quoted cell only at its start; in 5" it is kept as text.
        if (c == '"' && record.cells.back().empty())
        {
            quoted = true;
            quoteLine = line;
        }
        else if (c == ',')
            record.cells.emplace_back();
        else if (c == '\r' || c == '\n')
        {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++line;
            endRecord();
        }
        else
            record.cells.back() += c;
        ++i;
    }
    if (quoted)
        throw SourceError(fmt::format("{0}:{1}: a quoted cell is never closed", name, quoteLine));
    // Picks up a last record that has no line end after it.
    if (record.cells.size() > 1 || !record.cells.front().empty())
        records.push_back(std::move(record));
    // Blank lines carry nothing; spreadsheets leave them at the end.
    std::erase_if(records, [](const CsvRecord& r) { return r.cells.size() == 1 && r.cells.front().empty(); });
    return records;
}
