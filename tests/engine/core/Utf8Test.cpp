/*
 * Runs a table of byte strings through two UTF-8 functions: one answers the index of the first
 * invalid byte, the other a copy in which each broken byte has become U+FFFD, the bytes EF BF BD.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, FindsTheFirstBrokenByteAndRepairsEachOne)
{
    struct Case
    {
        std::string text;
        size_t firstInvalid;
        std::string repaired;
    };
    const size_t none = std::string::npos;
    // Replacement goes by byte, not by sequence: the cut-off E4 B9 gives two marks and the
    // surrogate's three bytes give three.
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE4\xB9\xA1 \xF0\x9F\x8E\xA8", none, "Caf\xC3\xA9 \xE4\xB9\xA1 \xF0\x9F\x8E\xA8"},
        {"Caf\xE9", 3, "Caf\xEF\xBF\xBD"},                           // a local code page's é
        {"\x80x", 0, "\xEF\xBF\xBDx"},                               // a stray continuation byte
        {"a\xE4\xB9", 1, "a\xEF\xBF\xBD\xEF\xBF\xBD"},               // cut off at the end
        {"\xC0\xAF", 0, "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong "/"
        {"\xED\xA0\x80", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xF4\x90\x80\x80", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // above U+10FFFF
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FirstInvalidUtf8(c.text), c.firstInvalid) << c.text;
        EXPECT_EQ(RepairedUtf8(c.text), c.repaired) << c.text;
    }
}
