/*
 * Decodes the table file and ties it to the column lists compiled in. CheckHeader must run first,
 * because it leaves the reader where ReadBody begins. ReadBody picks the list from each row tag,
 * ReadRow confines the reader to that row, and ReadColumn fills the members. SchemaText describes
 * the same column lists, and its digest is the build id.
 */
#include "config/Table.h"

#include "config/Md5.h"
#include "config/TableError.h"
#include "config/TableReader.h"

#include <fmt/core.h>

#include <algorithm>

namespace
{
template <typename Row>
void ReadColumn(TableReader& reader, const ColumnDef<Row>& column, Row& row)
{
    // The member pointer's type selects the read, matching the kind that ColumnDef::Kind derives
    // from the same variant.
    std::visit(
        [&](auto member)
        {
            using Value = std::remove_reference_t<decltype(row.*member)>;
            if constexpr (std::is_same_v<Value, int32_t>)
                row.*member = reader.ReadInt32();
            else if constexpr (std::is_same_v<Value, float>)
                row.*member = reader.ReadFloat();
            else
                row.*member = reader.ReadText();
        },
        column.field);
}

template <typename Row>
void ReadRow(TableReader& reader, std::vector<Row>& rows)
{
    const size_t lengthAt = reader.Position();
    const int32_t length = reader.ReadInt32();
    // The sign is tested first, since a negative length would turn into a huge size_t.
    if (length < 0 || static_cast<size_t>(length) > reader.Remaining())
        throw TableReadError(reader.Source(), lengthAt,
                             fmt::format("a {0} row of {1} bytes runs past its bound (byte {2})",
                                         Row::TableName, length, reader.Bound()));
    const size_t outerBound = reader.Bound();
    const size_t end = reader.Position() + static_cast<size_t>(length);
    // With the bound at the row's end, a damaged text length throws instead of reading into the
    // next row.
    reader.SetBound(end);

    // Columns absent from the file keep the defaults of the new row.
    Row& row = rows.emplace_back();
    const auto columns = Row::Columns();
    while (reader.Remaining() >= 4)
    {
        const int32_t tag = reader.ReadInt32();
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [tag](const ColumnDef<Row>& c) { return c.Tag() == tag; });
        // Unknown tags carry no value we could skip, so only the tag itself is passed over.
        if (column != columns.end())
            ReadColumn(reader, *column, row);
    }
    // Passes over the up to three bytes too short for a tag. The seek precedes the bound's
    // restoration, so the next row starts exactly at `end`.
    reader.Seek(end);
    reader.SetBound(outerBound);
}

// One line per table, such as "LevelData=4:ID=0/text;MapID=1/int32;" and so on. Changing a name,
// index, kind or the order here changes the build id, and files exported before are then refused.
std::string SchemaText()
{
    std::string text;
    Table().ForEachList(
        [&text](const auto& rows)
        {
            using Row = typename std::decay_t<decltype(rows)>::value_type;
            text += fmt::format("{0}={1}:", Row::TableName, Row::TableIndex);
            for (const auto& column : Row::Columns())
                text += fmt::format("{0}={1}/{2};", column.name, column.index, ColumnKindName(column.Kind()));
            text += '\n';
        });
    return text;
}
} // namespace

globalDefine& Table::Getglobal()
{
    if (global.empty())
        throw TableError("the configuration tables have no global row");
    return global.front();
}

const globalDefine& Table::Getglobal() const
{
    // The other overload changes nothing, so the cast only shares its check for an empty list.
    return const_cast<Table*>(this)->Getglobal();
}

const std::string& Table::GetBuildID()
{
    // Computed at the first call and kept, as the schema is fixed while the program runs.
    static const std::string id = Md5Hex(SchemaText());
    return id;
}

TableHeaderAnswer Table::CheckHeader(TableReader& reader)
{
    // The Try reads turn a file that ends early into the answer of the field being read.
    std::string text;
    if (!reader.TryReadText(text) || text != FileTag)
        return TableHeaderAnswer::NotTT;
    int32_t version = 0;
    if (!reader.TryReadInt32(version) || version != FormatVersion)
        return TableHeaderAnswer::WrongVersion;
    if (!reader.TryReadText(text) || text != GetBuildID())
        return TableHeaderAnswer::WrongBuildID;
    // The digest covers every byte after its own text, so the body starts where it ends.
    if (!reader.TryReadText(text) || text != Md5Hex(reader.Rest()))
        return TableHeaderAnswer::WrongDigest;
    return TableHeaderAnswer::OK;
}

void Table::ReadBody(TableReader& reader)
{
    while (reader.Remaining() >= 4)
    {
        // The tag's high half is the kind and its low half the table index: 655364 is (10 << 16) |
        // 4, a LevelData row.
        const int32_t tag = reader.ReadInt32();
        if (TagKind(tag) != RowKind)
            continue;
        switch (TagIndex(tag))
        {
        case DailyLevelDataDefine::TableIndex:
            ReadRow(reader, DailyLevelData);
            break;
        case globalDefine::TableIndex:
            ReadRow(reader, global);
            break;
        case languageDefine::TableIndex:
            ReadRow(reader, language);
            break;
        case LevelDataDefine::TableIndex:
            ReadRow(reader, LevelData);
            break;
        default:
            break;
        }
    }
}
