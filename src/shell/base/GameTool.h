#pragma once
// Time stamps and the local calendar. Stored stamps are whole UTC seconds since 1970 in decimal
// text, so that a change of time zone or of daylight saving moves no stamp; builds before that
// stamped the local wall clock, which LocalStampToUtc reads back.
#include <cstdint>

struct LocalDateTime
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;

    bool operator==(const LocalDateTime&) const = default;
};

class GameTool
{
public:
    // Whole UTC seconds now: the value of every stored stamp.
    static int64_t GetCurrentTimeUnix();
    // UTC seconds now with their fraction, for elapsed times.
    static double CurrentUnixSeconds();
    // Seconds from 1970-01-01 00:00:00 to `target` on the same calendar, truncated toward zero.
    static int64_t GetTargetTimeUnix(const LocalDateTime& target);
    // The inverse: 1970-01-01 00:00:00 plus `unix` seconds on the same calendar.
    static LocalDateTime GetUnixDateTime(int64_t unix);
    // The device's local wall-clock time now.
    static LocalDateTime Now();
    // The local date and time of a stored stamp.
    static LocalDateTime ToLocalDateTime(int64_t utcUnix);
    // A stamp written on the local wall clock, as UTC seconds under the device's zone rules.
    static int64_t LocalStampToUtc(int64_t localUnix);
};
