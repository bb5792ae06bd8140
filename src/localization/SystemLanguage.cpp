/*
 * Turns a language tag from the device, such as "pt-BR" or "zh_TW.UTF-8", into a SystemLanguage.
 * The tag is cut into lower-case parts, the first part picks the language, and for Chinese the
 * later parts pick the script. Well-formed codes outside the table become Other, and the rest
 * Unknown.
 */
#include "localization/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string> Subtags(std::string_view tag)
{
    // POSIX locales carry an encoding and a modifier ("zh_TW.UTF-8", "sr_RS@latin"); only the
    // language, script and region matter here.
    tag = tag.substr(0, tag.find_first_of(".@"));
    // Starts with one empty part, so an empty tag still has a front() to read. "zh_TW.UTF-8" is
    // first cut to "zh_TW" and then gives "zh" and "tw".
    std::vector<std::string> parts(1);
    for (char c : tag)
    {
        if (c == '-' || c == '_')
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return parts;
}

SystemLanguage Chinese(const std::vector<std::string>& parts)
{
    // Starts after the language itself, and the first match decides: in "zh-Hans-HK" the script
    // comes before the region, so the result is simplified although "hk" alone means traditional.
    for (size_t i = 1; i < parts.size(); ++i)
    {
        const std::string& p = parts[i];
        if (p == "hans" || p == "cn" || p == "sg" || p == "my")
            return SystemLanguage::ChineseSimplified;
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo")
            return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}
} // namespace

SystemLanguage SystemLanguageFromTag(std::string_view tag)
{
    // "in" and "iw" are the older codes for Indonesian and Hebrew, which some systems still
    // report.
    static const std::array<std::pair<std::string_view, SystemLanguage>, 14> codes{{
        {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},
        {"vi", SystemLanguage::Vietnamese},
        {"he", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},
        {"zh", SystemLanguage::Chinese},
    }};
    const auto parts = Subtags(tag);
    const std::string& primary = parts.front();
    for (const auto& [code, language] : codes)
        if (primary == code)
            return language == SystemLanguage::Chinese ? Chinese(parts) : language;
    // Language codes have two or three letters, so "de" gives Other, while the "C" locale becomes
    // "c" and gives Unknown. all_of is true for an empty part, but the size check rejects it.
    // "und" is the standard code for an undetermined language.
    const bool letters =
        std::all_of(primary.begin(), primary.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (letters && (primary.size() == 2 || primary.size() == 3) && primary != "und")
        return SystemLanguage::Other;
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageText(SystemLanguage language)
{
    // Indexed by the enum's value, so the names must follow the order of its enumerators.
    static constexpr std::array<std::string_view, 16> names{
        "Unknown",
        "Chinese",
        "ChineseSimplified",
        "ChineseTraditional",
        "English",
        "French",
        "Indonesian",
        "Japanese",
        "Korean",
        "Portuguese",
        "Russian",
        "Spanish",
        "Thai",
        "Vietnamese",
        "Hebrew",
        "Other",
    };
    // There is no range check, so the value must be one of the declared languages.
    return names[static_cast<size_t>(language)];
}
