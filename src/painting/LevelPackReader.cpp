// Kept apart from the player records: the pack model is read here and nowhere else in painting.
#include "level/codec/GTileFile.h"
#include "level/codec/STileFile.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/LevelLayout.h"

#include <fmt/format.h>

#include <stdexcept>

namespace
{
constexpr int kGridSize = 8;
const char* const kUpperLayers[] = {"Two", "Three"};
const char* const kSceneKeys[] = {"Scene1", "Scene2"};

ISOMapFile* FindLevel(const std::string& levelName)
{
    // The pack id is the part before the first dash: "12-3" looks in pack "12". A name without a
    // dash is used whole, because substr then gets npos as its length.
    LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(levelName.substr(0, levelName.find('-')));
    return pack ? pack->GetLevelData(levelName) : nullptr;
}
} // namespace

// True means only that the level was found; Read can still throw on a record of the wrong kind.
bool LevelPackReader::HasLevel(const std::string& levelName)
{
    return FindLevel(levelName) != nullptr;
}

std::optional<LevelLayout> LevelPackReader::Read(const std::string& levelName)
{
    ISOMapFile* level = FindLevel(levelName);
    if (!level)
        return std::nullopt;
    const std::string bigLv = levelName.substr(0, levelName.find('-'));
    LevelLayout layout;
    TileDict& ground = level->GetGroundAllTile();
    // Asks for the cells by key, "0,0", "0,1" up to "7,7", so the result's order does not depend
    // on how the dictionary is stored. Absent or null cells are skipped, so there can be fewer
    // than 64 records.
    for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y)
        {
            const std::unique_ptr<ISOTileFile>* found = ground.find(fmt::format("{0},{1}", x, y));
            if (!found || !*found)
                continue;
            // The dictionary holds the base type; the cast gives null for another kind of tile,
            // and the throw then discards the whole layout, so a caller never gets half a level.
            auto* record = dynamic_cast<GTileFile*>(found->get());
            if (!record)
                throw std::invalid_argument(
                    fmt::format("level pack {0}, level {1}: ground cell {2},{3} is not a "
                                "ground tile",
                                bigLv, levelName, x, y));
            layout.ground.push_back({x, y, record->num, record->colorName.value_or("")});
        }
    for (const char* layer : kUpperLayers)
        for (const auto& [cellKey, tile] : level->GetMapTile(layer))
        {
            if (!tile)
                continue;
            auto* record = dynamic_cast<STileFile*>(tile.get());
            if (!record)
                throw std::invalid_argument(
                    fmt::format("level pack {0}, level {1}: tile {2} of layer {3} is not "
                                "a scene tile",
                                bigLv, levelName, cellKey, layer));
            // The type stays optional here, so a missing type can still be told from an empty one,
            // unlike the colour name above.
            layout.sceneTiles.push_back({layer, cellKey, record->num, record->type});
        }
    for (const char* sceneKey : kSceneKeys)
        for (const std::unique_ptr<ISOSceneFile>& part : level->GetScenePart(sceneKey))
        {
            if (!part)
                continue;
            // A missing name or link becomes an empty text; the numbers are passed on unchanged.
            layout.parts.push_back({sceneKey, part->name.value_or(""), part->x, part->y, part->s, part->o,
                                    part->linkTile.value_or("")});
        }
    return layout;
}
