/*
 * Brings the table file from the resource loader into `config` and then into the localization.
 * InitData fetches the bytes, checks the header, reads the body, runs the hook and calls
 * ProcessLanguage, in that order. The loader must therefore be set before the overload without
 * arguments is called.
 */
#include "config/ExcelDataMgr.h"

#include "config/TableError.h"
#include "config/TableReader.h"
#include "engine/core/Log.h"
#include "localization/LanguageName.h"
#include "localization/LocalizationMgr.h"

#include <algorithm>

TableHeaderAnswer ExcelDataMgr::InitData()
{
    std::optional<std::vector<uint8_t>> bytes;
    if (loader_)
        bytes = loader_(ResourceName);
    if (!bytes)
        throw TableError(std::string(ResourceName) + ": the configuration table resource is missing");
    return InitData(*bytes, ResourceName);
}

TableHeaderAnswer ExcelDataMgr::InitData(const std::vector<uint8_t>& bytes, const std::string& source)
{
    // Old tables are dropped before the header check, so a refused file also leaves the tables
    // empty.
    config = Table();
    TableReader reader(bytes, source);
    const TableHeaderAnswer answer = Table::CheckHeader(reader);
    if (answer != TableHeaderAnswer::OK)
    {
        Log::Error("combine file crack!");
        return answer;
    }
    // Rows are read aside so that a body failing halfway leaves no half-filled tables behind.
    Table loaded;
    loaded.ReadBody(reader);
    config = std::move(loaded);
    // The hook already sees the new tables through Config(), but not yet their texts in the
    // localization.
    if (loadedHook_)
        loadedHook_();
    ProcessLanguage();
    return answer;
}

void ExcelDataMgr::ProcessLanguage()
{
    const auto columns = languageDefine::Columns();
    for (const languageDefine& row : config.language)
    {
        for (LanguageName language : AllLanguageNames)
        {
            const std::string name(LanguageNameText(language));
            // A language is tied to its column by name alone, so the column name must equal
            // LanguageNameText exactly.
            const auto column =
                std::find_if(columns.begin(), columns.end(),
                             [&name](const ColumnDef<languageDefine>& c) { return c.name == name; });
            if (column == columns.end())
            {
                Log::Error("多语言获取反射字段失败-->" + name);
                break;
            }
            // Yields null when the column holds an int32 or a float instead of a text.
            const auto* text = std::get_if<std::string languageDefine::*>(&column->field);
            if (!text)
            {
                Log::Error("获取多语言字段内容失败" + name);
                break;
            }
            LocalizationMgr::AddLanguage(name, row.ID, row.**text);
        }
    }
}
