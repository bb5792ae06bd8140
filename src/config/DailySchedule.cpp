/*
 * Turns rows with textual dates into a lookup by day number. The constructor passes each ID
 * through ParseDate and keeps pointers to the rows that parse, sorted by day. RowFor searches that
 * order and falls back to a wrapped index when no row has the exact day.
 */
#include "config/DailySchedule.h"

#include <algorithm>
#include <chrono>
#include <fmt/core.h>

namespace
{
// Takes plain digits only, so signs and blanks fail. There is no overflow check; the callers here
// pass at most four digits.
bool ReadDigits(std::string_view text, int& value)
{
    value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return !text.empty();
}

int32_t FloorMod(int64_t a, int64_t b)
{
    const int64_t r = a % b;
    return static_cast<int32_t>(r < 0 ? r + b : r);
}
} // namespace

std::optional<int32_t> DailySchedule::ParseDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(text.substr(0, 4), year) || !ReadDigits(text.substr(5, 2), month) ||
        !ReadDigits(text.substr(8, 2), day))
        return std::nullopt;
    using namespace std::chrono;
    // The digits may still name no real day: 2023-02-30 gets this far and is refused by ok().
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    return static_cast<int32_t>(sys_days{date}.time_since_epoch().count());
}

std::string DailySchedule::DateText(int32_t day)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{days{day}}};
    return fmt::format("{0:04}-{1:02}-{2:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()));
}

int32_t DailySchedule::DayNumber(int year, int month, int day)
{
    using namespace std::chrono;
    // The date is not tested with ok() as in ParseDate, so callers must pass a real calendar date.
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<int32_t>(sys_days{date}.time_since_epoch().count());
}

// Only pointers are kept, so `rows` must outlive this object and must not reallocate.
DailySchedule::DailySchedule(const std::vector<DailyLevelDataDefine>& rows)
{
    for (const DailyLevelDataDefine& row : rows)
        if (const auto day = ParseDate(row.ID))
            rows_.push_back({*day, &row});
    // RowFor takes the first match, so with a stable sort the earlier table row wins when two
    // share a date.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Dated& a, const Dated& b) { return a.day < b.day; });
}

const DailyLevelDataDefine* DailySchedule::RowFor(int32_t day) const
{
    if (rows_.empty())
        return nullptr;
    const auto exact = std::lower_bound(rows_.begin(), rows_.end(), day,
                                        [](const Dated& row, int32_t d) { return row.day < d; });
    if (exact != rows_.end() && exact->day == day)
        return exact->row;
    // Outside the dated days the rows repeat in date order.
    const int64_t count = static_cast<int64_t>(rows_.size());
    // With three rows starting at day 100, day 103 gives 3 mod 3 = 0, the first row, and day 99
    // gives -1, which FloorMod lifts to 2, the last row. The subtraction is done in 64 bits so
    // that it cannot overflow.
    return rows_[static_cast<size_t>(FloorMod(int64_t(day) - rows_.front().day, count))].row;
}
