#pragma once
// One localized text: its key and one column per language, named as the LanguageName values.
#include "config/TableSchema.h"

#include <cstdint>
#include <span>
#include <string>

class languageDefine
{
public:
    static constexpr std::string_view TableName = "language";
    static constexpr uint16_t TableIndex = 3;
    static std::span<const ColumnDef<languageDefine>> Columns();

    std::string ID;
    std::string c_english;
    std::string c_chs;
    std::string c_cht;
    std::string c_japanese;
    std::string c_korean;
    std::string c_thai;
    std::string c_vietnamese;
    std::string c_indonesia;
    std::string c_spanish;
    std::string c_portuguese;
    std::string c_french;
    std::string c_russian;
};
