/*
 * Builds small levels in memory and puts them in the shared pack table of LevelFileMgr, keyed by
 * the pack number as text. Both installers create a pack, add levels with names such as "3-1" and
 * move it into the table, so installing an id again replaces the pack stored there. The table
 * outlives the call that filled it.
 */
#include "MapPacks.h"

#include "level/codec/GTileFile.h"
#include "level/codec/STileFile.h"
#include "level/runtime/LevelFileMgr.h"

#include <fmt/format.h>

#include <memory>

namespace
{
std::unique_ptr<ISOMapFile> PlainGround()
{
    auto level = std::make_unique<ISOMapFile>();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            level->GetGroundAllTile().insert_or_assign(fmt::format("{0},{1}", x, y),
                                                       std::make_unique<GTileFile>(1, "grass"));
    return level;
}
} // namespace

void InstallMapPack(int bigLv, const std::vector<int>& numbers)
{
    const std::string id = std::to_string(bigLv);
    auto pack = LevelMapFile::CreateLevelFile(id);
    for (int n : numbers)
        pack->AddLevelData(fmt::format("{0}-{1}", id, n), PlainGround());
    LevelFileMgr::GetAllLevelMapFile()[id] = std::move(pack);
}

void InstallBrokenMapPack(int bigLv)
{
    const std::string id = std::to_string(bigLv);
    auto pack = LevelMapFile::CreateLevelFile(id);
    auto level = PlainGround();
    // PlainGround has already put a grass tile at this key; a plain insert would keep it and leave
    // the level intact.
    level->GetGroundAllTile().insert_or_assign("0,0", std::make_unique<STileFile>(1, "1x1"));
    pack->AddLevelData(id + "-1", std::move(level));
    LevelFileMgr::GetAllLevelMapFile()[id] = std::move(pack);
}

void RemoveMapPacks()
{
    LevelFileMgr::Clear();
}

std::vector<std::string> MapPackLevels(const std::string& bigLv)
{
    // Uses find so that an unknown id gives an empty list and adds no entry to the table.
    const auto& all = LevelFileMgr::GetAllLevelStringFile();
    auto it = all.find(bigLv);
    return it == all.end() ? std::vector<std::string>{} : it->second;
}
