/*
 * Looks up, adds, replaces and removes the levels of a pack held in memory. The map itself is
 * optional: a lookup treats an absent one as holding no level, while the adding and removing calls
 * first create it empty. Levels handed back by pointer or reference stay owned by the pack.
 */
#include "level/codec/LevelMapFile.h"

#include "engine/core/Log.h"

LevelMapFile::LevelMapFile() : levelData(std::in_place) {}

LevelMapFile::LevelMapFile(std::optional<std::string> _BigName)
    : levelData(std::in_place), BigName(std::move(_BigName))
{
}

std::unique_ptr<LevelMapFile> LevelMapFile::CreateLevelFile(std::optional<std::string> _BigName)
{
    return std::make_unique<LevelMapFile>(std::move(_BigName));
}

ISOMapFile* LevelMapFile::GetLevelData(std::string_view levelName)
{
    if (!levelData)
        return nullptr;
    std::unique_ptr<ISOMapFile>* level = levelData->find(levelName);
    // Null for an unknown name, and also for a known name whose stored level is null.
    return level ? level->get() : nullptr;
}

ISOMapFile* LevelMapFile::AddLevelData(const std::string& levelName, std::unique_ptr<ISOMapFile> addFile)
{
    if (!levelData)
        levelData.emplace();
    auto [stored, added] = levelData->emplace(levelName, std::move(addFile));
    // A name already present is logged as an error, and the caller gets the level stored before,
    // not the one passed in.
    if (!added)
        Log::Error("已经创建过了,直接返回-->" + levelName);
    return stored->get();
}

ISOMapFile& LevelMapFile::CreateLevelData(std::string_view levelName)
{
    if (!levelData)
        levelData.emplace();
    std::unique_ptr<ISOMapFile>& level = (*levelData)[levelName];
    if (!level)
        level = std::make_unique<ISOMapFile>();
    return *level;
}

void LevelMapFile::SaveLevelData(const std::string& levelName, std::unique_ptr<ISOMapFile> _isoMapFile)
{
    if (!levelData)
        levelData.emplace();
    levelData->insert_or_assign(levelName, std::move(_isoMapFile));
}

bool LevelMapFile::RemoveLevel(std::string_view levelName)
{
    if (!levelData)
        levelData.emplace();
    return levelData->erase(levelName);
}
