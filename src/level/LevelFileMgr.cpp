/*
 * Fills a static table of decoded level packs and answers lookups from it. Init empties the table,
 * decodes the resources one by one and, outside the editor, passes pack ids and level names to the
 * catalogue. The table owns the packs, so pointers from GetLevelMapFile are valid only until the
 * next Init or Clear.
 */
#include "level/LevelFileMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "level/JsonHelper.h"
#include "worldmap/MapInfo.h"

#include <stdexcept>

void LevelFileMgr::Init(MapInfo* catalogue)
{
    m_allLevelMapFile.clear();
    m_allLevelStringFile.clear();
    for (const std::string& resource : Resources::List(levelFilePath3))
    {
        // "Data/101" becomes "101". Without a slash, rfind gives npos, and adding 1 wraps to 0,
        // which keeps the whole name.
        std::string name = resource.substr(resource.rfind('/') + 1);
        std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(resource);
        if (!bytes)
            continue;
        std::unique_ptr<LevelMapFile> pack;
        try
        {
            pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(*bytes);
        }
        catch (const LevelDecodeError& e)
        {
            // Rebuilt from Message() rather than what(), which already contains the byte offset
            // and would show it twice.
            throw LevelDecodeError("level pack " + resource + ": " + e.Message(), e.Offset(), e.InBody());
        }
        if (!pack)
        {
            Log::Error("level pack {0} is empty; skipped", resource);
            continue;
        }
        // Checked first because emplace would silently keep the earlier pack.
        if (m_allLevelMapFile.count(name))
            throw std::runtime_error("two level packs are named " + name);
        // Still valid after the move, since only ownership changes hands.
        LevelMapFile* raw = pack.get();
        m_allLevelMapFile.emplace(name, std::move(pack));
        if (Application::isEditor() || !catalogue)
            continue;
        // The catalogue is given the BigName stored in the pack, while lookups here use the
        // resource name.
        std::string bigName = raw->BigName.value_or("");
        catalogue->AddBigMapID(bigName);
        if (raw->levelData)
            for (const auto& entry : *raw->levelData)
                catalogue->AddLevelInfo(bigName, entry.first);
    }
}

LevelMapFile* LevelFileMgr::GetLevelMapFile(const std::string& BigLv)
{
    auto it = m_allLevelMapFile.find(BigLv);
    return it == m_allLevelMapFile.end() ? nullptr : it->second.get();
}

std::unordered_map<std::string, std::unique_ptr<LevelMapFile>>& LevelFileMgr::GetAllLevelMapFile()
{
    return m_allLevelMapFile;
}

const std::map<std::string, std::vector<std::string>>& LevelFileMgr::GetAllLevelStringFile()
{
    m_allLevelStringFile.clear();
    for (const auto& [id, pack] : m_allLevelMapFile)
    {
        // Creates the entry even for a pack without level data, which then has an empty list.
        auto& names = m_allLevelStringFile[id];
        if (pack->levelData)
            for (const auto& entry : *pack->levelData)
                names.push_back(entry.first);
    }
    return m_allLevelStringFile;
}

std::string LevelFileMgr::LevelDataPath()
{
    return Application::persistentDataPath() + levelFilePath4;
}

void LevelFileMgr::Clear()
{
    m_allLevelMapFile.clear();
    m_allLevelStringFile.clear();
}
