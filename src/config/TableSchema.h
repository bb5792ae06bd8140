#pragma once
// How rows and columns are tagged in the table file: a tag is (kind << 16) | field index.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

enum class ColumnKind : uint16_t
{
    Int32 = 1,
    Float = 5,
    Text = 6,
};

// The kind of a tag whose value is a whole row.
constexpr uint16_t RowKind = 10;

constexpr int32_t MakeTag(uint16_t kind, uint16_t index)
{
    return static_cast<int32_t>((static_cast<uint32_t>(kind) << 16) | index);
}
constexpr uint16_t TagKind(int32_t tag)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(tag) >> 16);
}
constexpr uint16_t TagIndex(int32_t tag)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(tag) & 0xFFFFu);
}

std::string_view ColumnKindName(ColumnKind kind);

// One column of a row type: its name in the sources, its field index and the member it fills.
template <typename Row>
struct ColumnDef
{
    using Field = std::variant<int32_t Row::*, float Row::*, std::string Row::*>;

    std::string_view name;
    uint16_t index;
    Field field;

    ColumnKind Kind() const
    {
        switch (field.index())
        {
        case 0:
            return ColumnKind::Int32;
        case 1:
            return ColumnKind::Float;
        default:
            return ColumnKind::Text;
        }
    }
    int32_t Tag() const { return MakeTag(static_cast<uint16_t>(Kind()), index); }
};
