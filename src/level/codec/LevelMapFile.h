#pragma once
// One level pack: the small levels of one big level, keyed by level name ("3-5").
#include "level/codec/ISOMapFile.h"
#include "level/codec/OrderedMap.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

using LevelDict = OrderedMap<std::unique_ptr<ISOMapFile>>; // level name -> level (null: absent)

class LevelMapFile
{
public:
    LevelMapFile();
    explicit LevelMapFile(std::optional<std::string> _BigName);
    static std::unique_ptr<LevelMapFile> CreateLevelFile(std::optional<std::string> _BigName);

    std::optional<LevelDict> levelData;
    std::optional<std::string> BigName; // the big level id, also the pack's resource name

    std::optional<LevelDict>& GetAllLevelData() { return levelData; }
    // None when the pack has no such level.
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

// The JSON view of a pack that the authoring tools read and write.
void to_json(nlohmann::ordered_json& j, const LevelMapFile& pack);
void from_json(const nlohmann::ordered_json& j, LevelMapFile& pack);
