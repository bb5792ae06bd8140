/*
 * Converts languages to their names and back through one array, whose order must match the enum
 * values: c_chs is 1, so "c_chs" sits at index 1.
 */
#include "localization/LanguageName.h"

namespace
{
constexpr std::array<std::string_view, 12> Names{
    "c_english",    "c_chs",       "c_cht",     "c_japanese",   "c_korean", "c_thai",
    "c_vietnamese", "c_indonesia", "c_spanish", "c_portuguese", "c_french", "c_russian",
};
} // namespace

std::string_view LanguageNameText(LanguageName language)
{
    // A value outside the enum yields an empty name.
    const auto index = static_cast<size_t>(language);
    return index < Names.size() ? Names[index] : std::string_view();
}

std::optional<LanguageName> TryParseLanguageName(std::string_view text)
{
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == text)
            return static_cast<LanguageName>(i);
    return std::nullopt;
}
