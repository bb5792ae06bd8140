#pragma once
// Whole-second time stamps on the device's local wall clock, as every stored time of the game
// uses them: seconds from 1970-01-01 00:00:00 local time.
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
    static int64_t GetCurrentTimeUnix();
    static int64_t GetTargetTimeUnix(const LocalDateTime& target);
    static LocalDateTime GetUnixDateTime(int64_t unix);
    // The device's local wall-clock time now.
    static LocalDateTime Now();
};
