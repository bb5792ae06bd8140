#pragma once
// The pictures of the day whose bonus star the player has had: day ("2026-12-25") -> level.
#include "player/RecordMap.h"

#include <string>

class DailyRecord
{
public:
    RecordMap<std::string> bonusDays;

    bool HasBonus(const std::string& day) const { return bonusDays.Contains(day); }
};
