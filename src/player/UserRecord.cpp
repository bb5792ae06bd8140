/*
 * Answers questions about packs by joining the level names from an installed callback with the
 * player's own level records. Both callbacks are process-wide and shared by every UserRecord, so
 * they must be set before pack answers mean anything. A pack without levels gets fallback values
 * instead of an error.
 */
#include "player/UserRecord.h"

namespace
{
UserRecord::PackLevelSource& PackLevels()
{
    static UserRecord::PackLevelSource source;
    return source;
}

UserRecord::StarLimit& Limit()
{
    static UserRecord::StarLimit limit;
    return limit;
}

std::vector<std::string> LevelsOf(const std::string& bigLv)
{
    const auto& source = PackLevels();
    return source ? source(bigLv) : std::vector<std::string>{};
}
} // namespace

void UserRecord::SetPackLevelSource(PackLevelSource source)
{
    PackLevels() = std::move(source);
}

void UserRecord::SetStarLimit(StarLimit limit)
{
    Limit() = std::move(limit);
}

int UserRecord::StarsOf(const std::string& levelName, int layerStars)
{
    const StarLimit& limit = Limit();
    // With a limit of 1, three painted layers earn 1 star; with a limit of 3, two layers earn 2.
    return limit ? std::min(layerStars, limit(levelName)) : layerStars;
}

MapRecord* UserRecord::GetLevelRecord(const std::string& levelName)
{
    // The non-const lookup counts the level as handed out for changing, so later saves write it
    // afresh; readers should use the const overload.
    return m_MapRecord.Find(levelName);
}

const MapRecord* UserRecord::GetLevelRecord(const std::string& levelName) const
{
    return m_MapRecord.Find(levelName);
}

bool UserRecord::DelRecord(const std::string& lvName)
{
    return m_MapRecord.Erase(lvName);
}

void UserRecord::InitTotalFinishedLvNum()
{
    isInitTotalFinishedLvNum = true;
    // Adds to the count already held, so that must be zero beforehand, as UserData::LoadLevels
    // makes it after a salvage.
    for (const auto& [name, record] : m_MapRecord)
        if (record.isFinish)
            ++totalFinishedLvNum;
}

bool UserRecord::CheckBigMapFinish(const std::string& BigLv) const
{
    // An empty or missing pack skips the loop and counts as finished.
    for (const std::string& level : LevelsOf(BigLv))
    {
        const MapRecord* record = GetLevelRecord(level);
        if (!record || !record->isFinish)
            return false;
    }
    return true;
}

float UserRecord::GetBigMapProgress(const std::string& BigLv) const
{
    std::vector<std::string> levels = LevelsOf(BigLv);
    if (levels.empty())
        return 1.0f;
    int stars = 0;
    for (const std::string& level : levels)
        if (const MapRecord* record = GetLevelRecord(level))
            stars += record->GetStarCount();
    // Three stars a level is full: two levels with 3 and 1 stars give 4 / 6, about 0.67.
    return static_cast<float>(stars) / static_cast<float>(3 * levels.size());
}

int UserRecord::GetBigMapTotalStar(const std::string& BigLv) const
{
    size_t count = LevelsOf(BigLv).size();
    return count == 0 ? 1 : static_cast<int>(3 * count);
}

int UserRecord::GetBigMapSize(int BigLv) const
{
    size_t count = LevelsOf(std::to_string(BigLv)).size();
    return count == 0 ? 1 : static_cast<int>(count);
}
