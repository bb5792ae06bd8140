/*
 * Copies the names of a pack's non-null levels out of the level file manager; a pack without level
 * data yields an empty set, not none.
 */
#include "worldmap/runtime/PackLevels.h"

#include "level/runtime/LevelFileMgr.h"

std::optional<PackLevels> PackLevels::Of(int bigLv)
{
    LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(std::to_string(bigLv));
    if (!pack)
        return std::nullopt;
    PackLevels levels;
    if (const auto& all = pack->GetAllLevelData())
        for (const auto& [name, level] : *all)
            if (level)
                levels.names.insert(name);
    return levels;
}
