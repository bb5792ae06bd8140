#pragma once
// The device language as the game tells languages apart, read from a locale tag such as
// "en-US", "zh-Hant-TW" or "pt_BR.UTF-8".
#include <string_view>

enum class SystemLanguage
{
    Unknown = 0,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    Indonesian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Vietnamese,
    Hebrew,
    // A real language the game has no texts for, such as Catalan.
    Other,
};

SystemLanguage SystemLanguageFromTag(std::string_view tag);
std::string_view SystemLanguageText(SystemLanguage language);
