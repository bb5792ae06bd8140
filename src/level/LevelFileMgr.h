#pragma once
// Owns every level pack of the game: all packs are decoded once at start-up and registered
// with the pack catalogue, so opening a pack or a level later costs no file access.
#include "level/LevelMapFile.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class MapInfo;

class LevelFileMgr
{
public:
    static inline const std::string levelFilePath = "Data/levelFile";
    static inline const std::string levelFilePath3 = "Data/";
    static inline const std::string levelFilePath4 = "/Resources/Data/";

    // Decodes every resource of "Data/" and registers packs and levels with `catalogue`
    // (skipped inside the authoring tools, or when `catalogue` is none). Throws LevelDecodeError
    // for a pack that does not decode, std::invalid_argument for a pack id or level name that
    // is not a decimal number and std::runtime_error for two packs of one name; packs decoded
    // before the failure stay loaded.
    static void Init(MapInfo* catalogue);
    static LevelMapFile* GetLevelMapFile(const std::string& BigLv);
    static std::unordered_map<std::string, std::unique_ptr<LevelMapFile>>& GetAllLevelMapFile();
    // Big level id -> its small level names, rebuilt on every call.
    static const std::map<std::string, std::vector<std::string>>& GetAllLevelStringFile();
    static std::string LevelDataPath();
    static void Clear();

private:
    static inline std::unordered_map<std::string, std::unique_ptr<LevelMapFile>> m_allLevelMapFile;
    static inline std::map<std::string, std::vector<std::string>> m_allLevelStringFile;
};
