/*
 * Checks the conversion between dates and day numbers, counted from 1970-01-01, and the choice of
 * a level row for a day. Dated rows are taken in date order and repeat as a cycle on both sides of
 * their dates.
 */
#include "config/DailySchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<DailyLevelDataDefine> Rows(const std::vector<std::pair<const char*, const char*>>& dated)
{
    std::vector<DailyLevelDataDefine> rows;
    for (const auto& [date, level] : dated)
        rows.push_back({date, 0, level, "", 0, ""});
    return rows;
}
} // namespace

TEST(DailySchedule, ReadsOnlyRealCalendarDaysWrittenInFull)
{
    EXPECT_EQ(DailySchedule::ParseDate("1970-01-01"), 0);
    EXPECT_EQ(DailySchedule::ParseDate("2026-12-25"), 20812);
    EXPECT_EQ(DailySchedule::ParseDate("2028-02-29"), DailySchedule::DayNumber(2028, 2, 29));
    // Near misses: 2026 is not a leap year, April has 30 days, and a missing zero or a trailing
    // space is refused, not repaired.
    for (const char* bad : {"2026-13-01", "2026-02-29", "2026-04-31", "2026-12-5", "26-12-25", "2026/12/25",
                            "2026-12-25 ", "2026-1a-25", "", "+026-12-25"})
        EXPECT_FALSE(DailySchedule::ParseDate(bad)) << bad;
    EXPECT_EQ(DailySchedule::DateText(20812), "2026-12-25");
    EXPECT_EQ(DailySchedule::DateText(-1), "1969-12-31");
}

TEST(DailySchedule, EachDatedDayHasItsRowAndTheRowsRepeatOutsideThem)
{
    const auto rows = Rows({{"2026-12-26", "b"}, {"2026-12-25", "a"}, {"2026-12-27", "c"}, {"bad", "x"}});
    const DailySchedule schedule(rows);
    const int32_t first = *DailySchedule::ParseDate("2026-12-25");
    // The rows are given out of order and the one dated "bad" is left out, so the cycle has three
    // days: first + 3 gives a again, and so does first - 3.
    const char* expected[] = {"a", "b", "c", "a", "b", "c", "a"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DailySchedule::LevelOf(*schedule.RowFor(first + i)), expected[i]) << i;
    // Before the first dated day the cycle runs backwards: the day before the first is the last.
    EXPECT_EQ(DailySchedule::LevelOf(*schedule.RowFor(first - 1)), "c");
    EXPECT_EQ(DailySchedule::LevelOf(*schedule.RowFor(first - 3)), "a");
    // Without a single readable date there is no cycle, so the result is null.
    EXPECT_EQ(DailySchedule(Rows({})).RowFor(first), nullptr);
    EXPECT_EQ(DailySchedule(Rows({{"never", "x"}})).RowFor(first), nullptr);
}
