/*
 * Produces the byte layout that TableReader and Table read back. Rows collect in `body_` as tag,
 * length and content, and Finish puts the header in front once they are all written, because the
 * digest covers the whole body.
 */
#include "config/TableWriter.h"

#include "config/Md5.h"
#include "config/TableError.h"

#include <bit>
#include <limits>

void TableWriter::AppendInt32(std::vector<uint8_t>& out, int32_t value)
{
    const auto raw = static_cast<uint32_t>(value);
    // Lowest byte first, the order in which ReadInt32 puts the value together again.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(raw >> (8 * i)));
}

void TableWriter::AppendFloat(std::vector<uint8_t>& out, float value)
{
    // The bit pattern is stored, so the value returns exactly, without rounding.
    AppendInt32(out, static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
}

void TableWriter::AppendText(std::vector<uint8_t>& out, std::string_view text)
{
    // The length prefix is a signed int32, and a larger size would read back as negative or cut
    // short.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw TableError("a text is too long for the table file");
    AppendInt32(out, static_cast<int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void TableWriter::WriteRowBytes(uint16_t tableIndex, std::span<const uint8_t> content)
{
    if (content.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw TableError("a row is too long for the table file");
    AppendInt32(body_, MakeTag(RowKind, tableIndex));
    AppendInt32(body_, static_cast<int32_t>(content.size()));
    body_.insert(body_.end(), content.begin(), content.end());
}

void TableWriter::WriteTable(const Table& table)
{
    table.ForEachList(
        [this](const auto& rows)
        {
            for (const auto& row : rows)
                WriteRow(row);
        });
}

std::vector<uint8_t> TableWriter::Finish(std::string_view buildId) const
{
    std::vector<uint8_t> file;
    // This order is the one CheckHeader reads; the digest comes last, directly before the bytes it
    // covers.
    AppendText(file, Table::FileTag);
    AppendInt32(file, Table::FormatVersion);
    AppendText(file, buildId);
    AppendText(file, Md5Hex(body_));
    file.insert(file.end(), body_.begin(), body_.end());
    return file;
}
