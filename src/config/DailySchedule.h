#pragma once
// Which picture of the day a calendar day shows. The rows are dated "YYYY-MM-DD", one day after
// another; past the last dated day (or before the first) the list repeats, so the game never runs
// out of pictures however long the table goes unchanged.
#include "config/DailyLevelDataDefine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DailySchedule
{
public:
    static constexpr int64_t kSecondsPerDay = 86'400;

    // Days since 1970-01-01 of a date written "YYYY-MM-DD" (a real calendar day, four-digit
    // year); none for anything else.
    static std::optional<int32_t> ParseDate(std::string_view text);
    // The "YYYY-MM-DD" text of a day number.
    static std::string DateText(int32_t day);
    // Days since 1970-01-01 of a calendar date.
    static int32_t DayNumber(int year, int month, int day);

    // Rows whose ID does not read as a date are left out.
    explicit DailySchedule(const std::vector<DailyLevelDataDefine>& rows);

    bool Empty() const { return rows_.empty(); }
    // The row of that day; none when there are no rows.
    const DailyLevelDataDefine* RowFor(int32_t day) const;
    // The level the row opens: its MapPreview column ("3-7").
    static const std::string& LevelOf(const DailyLevelDataDefine& row) { return row.MapPreview; }

private:
    struct Dated
    {
        int32_t day = 0;
        const DailyLevelDataDefine* row = nullptr;
    };
    std::vector<Dated> rows_; // by day
};
