#pragma once
// Writes table files: rows of tagged values, then the header with the build id and the digest.
#include "config/Table.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class TableWriter
{
public:
    // Writes every column of the row, in column order.
    template <typename Row>
    void WriteRow(const Row& row)
    {
        std::vector<uint8_t> body;
        for (const auto& column : Row::Columns())
        {
            AppendInt32(body, column.Tag());
            std::visit(
                [&](auto member)
                {
                    using Value = std::remove_cvref_t<decltype(row.*member)>;
                    if constexpr (std::is_same_v<Value, int32_t>)
                        AppendInt32(body, row.*member);
                    else if constexpr (std::is_same_v<Value, float>)
                        AppendFloat(body, row.*member);
                    else
                        AppendText(body, row.*member);
                },
                column.field);
        }
        WriteRowBytes(Row::TableIndex, body);
    }
    // A row whose content is given as bytes (for odd rows in tests).
    void WriteRowBytes(uint16_t tableIndex, std::span<const uint8_t> content);
    void WriteTable(const Table& table);

    const std::vector<uint8_t>& Body() const { return body_; }
    std::vector<uint8_t>& Body() { return body_; }

    // The whole file: header for `buildId`, digest of the body, the body.
    std::vector<uint8_t> Finish(std::string_view buildId = Table::GetBuildID()) const;

    static void AppendInt32(std::vector<uint8_t>& out, int32_t value);
    static void AppendFloat(std::vector<uint8_t>& out, float value);
    static void AppendText(std::vector<uint8_t>& out, std::string_view text);

private:
    std::vector<uint8_t> body_;
};
