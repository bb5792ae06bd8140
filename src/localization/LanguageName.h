#pragma once
// The game's languages. Their names are also the language columns of the text table.
#include <array>
#include <optional>
#include <string_view>

enum class LanguageName : int
{
    c_english = 0,
    c_chs = 1,
    c_cht = 2,
    c_japanese = 3,
    c_korean = 4,
    c_thai = 5,
    c_vietnamese = 6,
    c_indonesia = 7,
    c_spanish = 8,
    c_portuguese = 9,
    c_french = 10,
    c_russian = 11,
};

inline constexpr std::array<LanguageName, 12> AllLanguageNames{
    LanguageName::c_english,    LanguageName::c_chs,       LanguageName::c_cht,
    LanguageName::c_japanese,   LanguageName::c_korean,    LanguageName::c_thai,
    LanguageName::c_vietnamese, LanguageName::c_indonesia, LanguageName::c_spanish,
    LanguageName::c_portuguese, LanguageName::c_french,    LanguageName::c_russian,
};

// "c_english" for c_english, and so on.
std::string_view LanguageNameText(LanguageName language);
std::optional<LanguageName> TryParseLanguageName(std::string_view text);
