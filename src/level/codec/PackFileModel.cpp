/*
 * Manages a pack's dictionary of levels, which owns each level through a unique_ptr. The
 * dictionary itself is optional: lookup treats a missing one as holding nothing, while adding,
 * creating, saving and removing first put an empty one in place. Levels are handed out as plain
 * pointers or references that last until the level is replaced or removed.
 */
#include "level/codec/PackFileModel.h"

#include "engine/core/Log.h"
#include "level/codec/CopyTile/LevelMapFile.h"
#include "level/codec/LevelMapFile.h"

template <typename Pack, typename Level>
PackFileModel<Pack, Level>::PackFileModel() : levelData(std::in_place)
{
}

template <typename Pack, typename Level>
PackFileModel<Pack, Level>::PackFileModel(std::optional<std::string> _BigName)
    : levelData(std::in_place), BigName(std::move(_BigName))
{
}

template <typename Pack, typename Level>
std::unique_ptr<Pack> PackFileModel<Pack, Level>::CreateLevelFile(std::optional<std::string> _BigName)
{
    return std::make_unique<Pack>(std::move(_BigName));
}

template <typename Pack, typename Level>
Level* PackFileModel<Pack, Level>::GetLevelData(std::string_view levelName)
{
    if (!levelData)
        return nullptr;
    std::unique_ptr<Level>* level = levelData->find(levelName);
    // Null stands both for an unknown name and for a name stored with a null level.
    return level ? level->get() : nullptr;
}

template <typename Pack, typename Level>
Level* PackFileModel<Pack, Level>::AddLevelData(const std::string& levelName, std::unique_ptr<Level> addFile)
{
    if (!levelData)
        levelData.emplace();
    // When the name is taken, addFile is destroyed with the call, so callers must go on with the
    // returned pointer.
    auto [stored, added] = levelData->emplace(levelName, std::move(addFile));
    if (!added)
        Log::Error("已经创建过了,直接返回-->" + levelName);
    return stored->get();
}

template <typename Pack, typename Level>
Level& PackFileModel<Pack, Level>::CreateLevelData(std::string_view levelName)
{
    if (!levelData)
        levelData.emplace();
    std::unique_ptr<Level>& level = (*levelData)[levelName];
    // Fills a new entry and one stored as null alike. The reference survives growth of the map,
    // since the level lives on the heap.
    if (!level)
        level = std::make_unique<Level>();
    return *level;
}

template <typename Pack, typename Level>
void PackFileModel<Pack, Level>::SaveLevelData(const std::string& levelName,
                                               std::unique_ptr<Level> _isoMapFile)
{
    if (!levelData)
        levelData.emplace();
    // Destroys any level already under this name, leaving pointers to it dangling.
    levelData->insert_or_assign(levelName, std::move(_isoMapFile));
}

template <typename Pack, typename Level>
bool PackFileModel<Pack, Level>::RemoveLevel(std::string_view levelName)
{
    if (!levelData)
        levelData.emplace();
    return levelData->erase(levelName);
}

// The member definitions are visible only here, so another pack form needs its own line to link.
template class PackFileModel<LevelMapFile, ISOMapFile>;
template class PackFileModel<CopyTile::LevelMapFile, CopyTile::ISOMapFile>;
