#include "level/runtime/LevelFileMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "level/codec/JsonHelper.h"
#include "worldmap/catalogue/MapInfo.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace
{
// "Data/2.bytes": the resource's folder and the file's own name, as a player finds it.
std::string FileName(const std::string& resource, const std::filesystem::path& file)
{
    return resource.substr(0, resource.rfind('/') + 1) + file.filename().string();
}

// The file a pack is read from. A second file for the same pack (a ".json" saved by the
// authoring tools beside the compiled ".bytes") is an error, and the log says which one plays.
std::optional<std::filesystem::path> PackFile(const std::string& resource)
{
    std::vector<std::filesystem::path> files = Resources::Folder().Candidates(resource);
    if (files.empty())
        return std::nullopt;
    std::filesystem::path chosen = files.front();
    for (const std::filesystem::path& file : files)
        if (file.extension() == ".bytes")
            chosen = file;
    for (const std::filesystem::path& file : files)
        if (file != chosen)
            Log::Error("level pack {0}: {1} is a second file of the same pack; reading {2}", resource,
                       FileName(resource, file), FileName(resource, chosen));
    return chosen;
}

// The pack, or none with the reason logged.
std::unique_ptr<LevelMapFile> DecodePack(const std::string& resource, const std::string& file,
                                         const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<LevelMapFile> pack;
    try
    {
        pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(bytes);
    }
    catch (const std::exception& e)
    {
        Log::Error("level pack {0} does not decode: {1}; skipped, the other packs play", file, e.what());
        return nullptr;
    }
    if (!pack && bytes.empty())
        Log::Error("level pack {0} is empty; skipped", resource);
    else if (!pack)
        Log::Error("level pack {0} holds no pack; skipped", file);
    return pack;
}

// Why the catalogue cannot file the pack, or nothing: its id or a level's pack id is not a
// number, or its id is not the file's name, under which the world map looks it up.
std::string UnfileableBecause(const LevelMapFile& pack, const std::string& name)
{
    try
    {
        const std::string bigName = pack.BigName.value_or("");
        if (std::to_string(LevelInfo::ParseId(bigName)) != name)
            return "it holds pack '" + bigName + "', which is not its file name";
        if (pack.levelData)
            for (const auto& entry : *pack.levelData)
                LevelInfo::ParseId(entry.first.substr(0, entry.first.find('-')));
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return {};
}
} // namespace

void LevelFileMgr::Init(MapInfo* catalogue)
{
    m_allLevelMapFile.clear();
    m_allLevelStringFile.clear();
    const bool cataloguing = catalogue && !Application::isEditor();
    for (const std::string& resource : Resources::List(levelFilePath3))
    {
        std::string name = resource.substr(resource.rfind('/') + 1);
        std::optional<std::filesystem::path> path = PackFile(resource);
        std::optional<std::vector<uint8_t>> bytes = path ? ResourceFolder::ReadBytes(*path) : std::nullopt;
        if (!bytes)
            continue;
        const std::string file = FileName(resource, *path);
        std::unique_ptr<LevelMapFile> pack = DecodePack(resource, file, *bytes);
        if (!pack)
            continue;
        if (cataloguing)
            if (std::string reason = UnfileableBecause(*pack, name); !reason.empty())
            {
                Log::Error("level pack {0}: {1}; skipped, the other packs play", file, reason);
                continue;
            }
        LevelMapFile* raw = pack.get();
        m_allLevelMapFile.emplace(name, std::move(pack));
        if (!cataloguing)
            continue;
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
