/*
 * Parses catalogue ids strictly and derives a level's pack from its name. Init has to run after
 * LvName is set, since both pack fields come from it.
 */
#include "worldmap/catalogue/LevelInfo.h"

#include <charconv>
#include <stdexcept>

int32_t LevelInfo::ParseId(const std::string& text)
{
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus, so it is stepped over.
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // "12a" stops at the "a" and is refused, as are an empty text and a number too large for
    // int32_t.
    if (begin == end || ec != std::errc() || ptr != end)
        throw std::invalid_argument("not a decimal integer: '" + text + "'");
    return value;
}

void LevelInfo::Init()
{
    // "12-3" gives "12"; a name without a dash is taken whole, because substr then runs to the
    // end.
    s_BigLv = LvName.substr(0, LvName.find('-'));
    n_BigLv = ParseId(s_BigLv);
}
