/*
 * Derives a country, a model and a system name from the language setting, the DMI product file and
 * uname. Each lookup has a fallback, so callers of the last three methods get a non-empty text
 * even when a source is absent.
 */
#include "engine/services/DeviceInfo.h"

#include "engine/core/Application.h"

#include <sys/utsname.h>

#include <cctype>
#include <fstream>

std::string DeviceInfo::CountryFromLanguageTag(const std::string& tag)
{
    size_t start = 0;
    bool first = true;
    // With `<=`, a tag ending in a separator gives one last empty part, which matches nothing;
    // then start passes the size and the loop ends.
    while (start <= tag.size())
    {
        size_t end = tag.find_first_of("-_.@", start);
        if (end == std::string::npos)
            end = tag.size();
        std::string part = tag.substr(start, end - start);
        // The first part is the language and is skipped, or "de" would be taken for the country
        // DE. In "zh_Hant_tw", "Hant" fails on length and "tw" returns "TW".
        if (!first && part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
            std::isalpha(static_cast<unsigned char>(part[1])))
        {
            for (char& c : part)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return part;
        }
        first = false;
        if (end < tag.size() && tag[end] != '-' && tag[end] != '_')
            break; // encoding or modifier ("en_US.UTF-8", "de_DE@euro")
        start = end + 1;
    }
    return {};
}

std::string DeviceInfo::CountryCode()
{
    std::string country = CountryFromLanguageTag(Application::systemLanguage());
    return country.empty() ? "US" : country;
}

std::string DeviceInfo::DeviceModel()
{
    std::string model;
    if (std::ifstream in("/sys/class/dmi/id/product_name"); in)
        std::getline(in, model);
    // A product name made only of blanks becomes empty here and falls through to the architecture.
    while (!model.empty() && std::isspace(static_cast<unsigned char>(model.back())))
        model.pop_back();
    if (!model.empty())
        return model;
    utsname name{};
    return uname(&name) == 0 ? std::string(name.machine) : "unknown";
}

std::string DeviceInfo::OperatingSystem()
{
    utsname name{};
    if (uname(&name) != 0)
        return "unknown";
    return std::string(name.sysname) + " " + name.release;
}
