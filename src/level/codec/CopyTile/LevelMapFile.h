#pragma once
// One pack of the old JSON levels, read only to be converted into a level pack.
#include "level/codec/CopyTile/ISOMapFile.h"
#include "level/codec/OrderedMap.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace CopyTile
{
using LevelDict = OrderedMap<std::unique_ptr<ISOMapFile>>; // level name -> level (null: absent)

class LevelMapFile
{
public:
    LevelMapFile();
    explicit LevelMapFile(std::optional<std::string> _BigName);
    static std::unique_ptr<LevelMapFile> CreateLevelFile(std::optional<std::string> _BigName);

    std::optional<LevelDict> levelData;
    std::optional<std::string> BigName;

    std::optional<LevelDict>& GetAllLevelData() { return levelData; }
    ISOMapFile* GetLevelData(std::string_view levelName);
    // Keeps an existing level (logging an error); returns the level stored under the name.
    ISOMapFile* AddLevelData(const std::string& levelName, std::unique_ptr<ISOMapFile> addFile);
    ISOMapFile& CreateLevelData(std::string_view levelName);
    ISOMapFile& GetOrCreateLevelData(std::string_view levelName) { return CreateLevelData(levelName); }
    void SaveLevelData(const std::string& levelName, std::unique_ptr<ISOMapFile> _isoMapFile);
    bool RemoveLevel(std::string_view levelName);
    void ChangeBigName(std::optional<std::string> _BigName) { BigName = std::move(_BigName); }
    void ReplaceLevelDataDict(std::optional<LevelDict> replaceData) { levelData = std::move(replaceData); }
};

// The old files: one JSON object per record, members named as the fields. Throws
// std::invalid_argument naming the member that does not fit.
void from_json(const nlohmann::ordered_json& j, LevelMapFile& pack);
} // namespace CopyTile
