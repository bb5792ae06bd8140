#pragma once
// One level pack as both level forms hold it, today's packs and the old JSON levels: the small
// levels of one big level, keyed by level name ("3-5"). Pack is the pack class deriving from
// this, Level its level class; PackFileModel.cpp defines the members for both forms.
#include "level/codec/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

template <typename Pack, typename Level>
class PackFileModel
{
public:
    using LevelDict = OrderedMap<std::unique_ptr<Level>>; // level name -> level (null: absent)

    PackFileModel();
    explicit PackFileModel(std::optional<std::string> _BigName);
    static std::unique_ptr<Pack> CreateLevelFile(std::optional<std::string> _BigName);

    std::optional<LevelDict> levelData;
    std::optional<std::string> BigName; // the big level id, also the pack's resource name

    std::optional<LevelDict>& GetAllLevelData() { return levelData; }
    // None when the pack has no such level.
    Level* GetLevelData(std::string_view levelName);
    // Keeps an existing level (logging an error); returns the level stored under the name.
    Level* AddLevelData(const std::string& levelName, std::unique_ptr<Level> addFile);
    Level& CreateLevelData(std::string_view levelName);
    Level& GetOrCreateLevelData(std::string_view levelName) { return CreateLevelData(levelName); }
    void SaveLevelData(const std::string& levelName, std::unique_ptr<Level> _isoMapFile);
    bool RemoveLevel(std::string_view levelName);
    void ChangeBigName(std::optional<std::string> _BigName) { BigName = std::move(_BigName); }
    void ReplaceLevelDataDict(std::optional<LevelDict> replaceData) { levelData = std::move(replaceData); }
};
