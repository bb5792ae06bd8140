/*
 * Walks every list of a loaded table and builds one JSON object from it, guided by the column
 * descriptions each row type supplies. The member's C++ type, found at compile time, decides how a
 * cell is stored. Numbers other than floats go in directly, while floats and texts need extra care
 * first.
 */
#include "TableDump.h"

#include "engine/core/Utf8.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <string>

namespace
{
// Widening 0.1f prints 0.10000000149011612; going through the float's shortest text keeps 0.1.
double ReadableFloat(float value)
{
    // The shortest text of a float, such as -1.1754944e-38, fits with room left for the terminator
    // that to_chars does not write and strtod needs.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}
} // namespace

nlohmann::ordered_json TableToJson(const Table& table, std::vector<std::string>* badTexts)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    table.ForEachList(
        [&json, badTexts](const auto& rows)
        {
            using Row = typename std::decay_t<decltype(rows)>::value_type;
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const Row& row : rows)
            {
                // Rows already in the list plus one, so the first data row is row 1 and the header
                // line is not counted.
                const size_t number = list.size() + 1;
                nlohmann::ordered_json object = nlohmann::ordered_json::object();
                for (const auto& column : Row::Columns())
                    std::visit(
                        [&](auto member)
                        {
                            using Value = std::remove_cvref_t<decltype(row.*member)>;
                            if constexpr (std::is_same_v<Value, float>)
                                object[std::string(column.name)] = ReadableFloat(row.*member);
                            else if constexpr (std::is_same_v<Value, std::string>)
                            {
                                // Only the place is recorded and the text is still stored below. A
                                // dump with the library's default strict handler would throw on
                                // it.
                                if (badTexts && FirstInvalidUtf8(row.*member) != std::string::npos)
                                    badTexts->push_back(fmt::format("{0} row {1} column {2}", Row::TableName,
                                                                    number, column.name));
                                object[std::string(column.name)] = row.*member;
                            }
                            else
                                object[std::string(column.name)] = row.*member;
                        },
                        column.field);
                list.push_back(std::move(object));
            }
            // Set even when there are no rows, so an empty table appears as an empty list.
            json[std::string(Row::TableName)] = std::move(list);
        });
    return json;
}
