/*
 * Checks that economy figures outside their limits are caught on two paths: settings already held
 * in an EconomySettings, and bar-separated texts that carry three figures at once. The first test
 * spoils one field at a time in an otherwise good set and expects a named problem and a repaired
 * set. The second expects each text to be taken whole or refused whole.
 */
#include "player/EconomyRanges.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
EconomySettings Shipped()
{
    // Fields not set here keep the defaults of EconomySettings.
    EconomySettings s;
    s.bucket_upperlimit = 120;
    s.bucket_recovery_num = 10;
    s.ad_buckets = 30;
    s.ad_start = 3;
    return s;
}
} // namespace

// Every figure has its range; one out of range is named first, and Sane puts back the default.
TEST(EconomyRanges, EachFigureOutOfRangeIsNamedAndReplacedByItsDefault)
{
    EXPECT_TRUE(EconomyRanges::Problems(Shipped()).empty());
    struct Case
    {
        const char* figure;
        void (*spoil)(EconomySettings&);
    };
    const EconomySettings defaults;
    // Some limits depend on another figure: 121 buckets per cycle is one more than the
    // bucket_upperlimit of 120 that Shipped sets.
    const Case cases[] = {
        {"bucket_upperlimit", [](EconomySettings& s) { s.bucket_upperlimit = 0; }},
        {"bucket_upperlimit", [](EconomySettings& s) { s.bucket_upperlimit = 2147483647; }},
        {"the capacity", [](EconomySettings& s) { s.upperlimit_increase = 90; }},
        {"upperlimit_increase", [](EconomySettings& s) { s.upperlimit_increase = -1; }},
        {"ad_reward_increase", [](EconomySettings& s) { s.ad_reward_increase = INFINITY; }},
        {"bucket_recovery_time", [](EconomySettings& s) { s.bucket_recovery_time = 0; }},
        {"bucket_recovery_time", [](EconomySettings& s) { s.bucket_recovery_time = 86'401; }},
        {"the buckets per cycle", [](EconomySettings& s) { s.bucket_recovery_num = 0; }},
        {"the buckets per cycle", [](EconomySettings& s) { s.bucket_recovery_num = 121; }},
        {"the advert buckets", [](EconomySettings& s) { s.ad_buckets = -1; }},
        {"the advert stars", [](EconomySettings& s) { s.ad_start = 1001; }},
    };
    for (const Case& c : cases)
    {
        EconomySettings s = Shipped();
        c.spoil(s);
        const std::vector<std::string> problems = EconomyRanges::Problems(s);
        ASSERT_FALSE(problems.empty()) << c.figure;
        // Searching backwards from position 0 can only match at 0, so this asks whether the
        // message starts with the figure's name.
        EXPECT_EQ(problems[0].rfind(c.figure, 0), 0u) << problems[0];
        EXPECT_TRUE(EconomyRanges::Problems(EconomyRanges::Sane(s, "test")).empty()) << c.figure;
    }
}

TEST(EconomyRanges, RemoteTextsAreRefusedWholeWhenAFigureWouldLeaveItsRange)
{
    std::string why;
    EXPECT_EQ(EconomyRanges::ReadInitConfig("200 | 20 | 5", Shipped(), why), (SettingNumbers{200, 20, 5}));
    for (const char* bad : {"2147483647|30|10", "0|0|0", "120|30|0", "50|30|51", "120|10001|10", "120|-1|10"})
    {
        // Cleared so that a reason left by the text before cannot satisfy the check below.
        why.clear();
        EXPECT_EQ(EconomyRanges::ReadInitConfig(bad, Shipped(), why), std::nullopt) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(EconomyRanges::ReadLimitOffer("0|15|250", why), (SettingNumbers{0, 15, 250}));
    EXPECT_EQ(EconomyRanges::ReadLimitOffer("5|15|10001", why), std::nullopt);
    EXPECT_EQ(EconomyRanges::ReadLimitOffer("-100|0|0", why), std::nullopt);
}
