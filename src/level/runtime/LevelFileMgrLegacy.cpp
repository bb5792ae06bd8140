// Conversions of older JSON level data into the pack table; they read the resource folder.
#include "level/runtime/LevelFileMgr.h"

#include "engine/resources/Resources.h"
#include "level/codec/JsonHelper.h"

// Splits one JSON file that holds the levels of many packs into a pack per big level id. A missing
// or undecodable file leaves the table empty.
void LevelFileMgr::InitOld()
{
    m_allLevelMapFile.clear();
    std::optional<std::string> text = Resources::LoadText("Level/LevelFile");
    if (!text)
        return;
    std::unique_ptr<LevelMapFile> all = JsonHelper::ToObject<LevelMapFile>(*text, JsonLib::Json);
    if (!all || !all->levelData)
        return;
    for (auto& [levelName, level] : *all->levelData)
    {
        // "12-3" goes to pack "12", which is made when its first level turns up; the level itself
        // is moved, not copied.
        std::string bigLv = levelName.substr(0, levelName.find('-'));
        auto it = m_allLevelMapFile.find(bigLv);
        if (it == m_allLevelMapFile.end())
            it = m_allLevelMapFile.emplace(bigLv, std::make_unique<LevelMapFile>(bigLv)).first;
        it->second->AddLevelData(levelName, std::move(level));
    }
}

// Sets o to 10 on the parts of "Scene1" in one pack and saves it. The pack is not put in the
// table, which stays empty afterwards.
void LevelFileMgr::Modify32To10()
{
    m_allLevelMapFile.clear();
    m_allLevelStringFile.clear();
    std::optional<std::string> text = Resources::LoadText("Data/32");
    if (!text)
        return;
    std::unique_ptr<LevelMapFile> pack = JsonHelper::ToObject<LevelMapFile>(*text, JsonLib::Json);
    if (!pack)
        return;
    if (pack->levelData)
        for (auto& entry : *pack->levelData)
            if (entry.second)
                for (auto& part : entry.second->GetScenePart("Scene1"))
                    if (part)
                        part->o = 10;
    SaveFile(pack.get());
}

void LevelFileMgr::MoveDatas()
{
    m_allLevelMapFile.clear();
    m_allLevelStringFile.clear();
    for (const std::string& resource : Resources::List(levelFilePath3))
    {
        std::optional<std::string> text = Resources::LoadText(resource);
        std::unique_ptr<LevelMapFile> pack =
            text ? JsonHelper::ToObject<LevelMapFile>(*text, JsonLib::Json) : nullptr;
        // The key is the last segment of the resource path, so "a/b/12" is stored as "12". Without
        // a "/", rfind gives npos, adding 1 wraps to 0 and the whole name is kept.
        if (pack)
            m_allLevelMapFile.insert_or_assign(resource.substr(resource.rfind('/') + 1), std::move(pack));
    }
}

void LevelFileMgr::ChangeISOTileFileToGTileFileAndSTileFile()
{
    Init(nullptr);
}
