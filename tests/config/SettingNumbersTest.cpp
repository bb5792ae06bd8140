#include "config/SettingNumbers.h"

#include <gtest/gtest.h>

// The stored "limit" and the remote texts go through this one reader, so they agree on every text.
TEST(SettingNumbers, ReadsThreeWholeNumbersAndNothingElse)
{
    using N = std::optional<SettingNumbers>;
    std::string why;
    EXPECT_EQ(ParseSettingNumbers("5|15|50", why), (N{{5, 15, 50}}));
    EXPECT_EQ(ParseSettingNumbers(" 5 | 15 |50 ", why), (N{{5, 15, 50}}));
    EXPECT_EQ(ParseSettingNumbers("0|0|2147483647", why), (N{{0, 0, 2147483647}}));
    for (const char* bad : {"", "5|15", "5|15|", "5|15|50|9", "5||50", "5|1.5|50", "a|b|c", "5|-1|50",
                            "-100|0|0", "+5|1|1", "2147483648|1|1", "99999999999|1|1", "5 5|1|1"})
    {
        why.clear();
        EXPECT_EQ(ParseSettingNumbers(bad, why), std::nullopt) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(FormatSettingNumbers({10, 20, 300}), "10|20|300");
}
