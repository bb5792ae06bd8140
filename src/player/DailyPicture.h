#pragma once
// The picture of the day by the game's clock: the table's row for the player's local date, the
// time left until the next one (local midnight), and the bonus star for painting it to the end
// on its own day, given once per day.
#include "config/DailyLevelDataDefine.h"

#include <cstdint>
#include <string>

class UserData;

class DailyPicture
{
public:
    // The local date of the game's clock, as days since 1970-01-01.
    static int32_t Today();
    // The row of that day; none when the table has no rows.
    static const DailyLevelDataDefine* RowFor(int32_t day);
    // Seconds from now to the next local midnight, 1 to 86,400.
    static int64_t SecondsToNext();
    // Whole hours and minutes of `seconds`, as a clock counting down shows them.
    static void HoursMinutes(int64_t seconds, int64_t& hours, int64_t& minutes);
    // Whether today's bonus star is still to be had: not yet given today.
    static bool BonusOpen(const UserData& user);

    // A finished level that is today's picture earns today's bonus star, once per day: true when
    // it gave the star (the record and the star count change; saving is the caller's).
    static bool GrantBonus(UserData& user, const std::string& levelName);
};
