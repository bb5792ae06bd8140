#pragma once
// One small level as both level forms hold it, today's packs and the old JSON levels: its tile
// layers and its scene parts. TileRecord and PartRecord are the records of the form.
#include "level/codec/OrderedMap.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

template <typename TileRecord, typename PartRecord>
class MapFileModel
{
public:
    using Tile = TileRecord;
    using Part = PartRecord;
    using TileDict = OrderedMap<std::unique_ptr<Tile>>;             // cell key -> tile (null: absent)
    using LayerDict = OrderedMap<std::optional<TileDict>>;          // layer key -> tiles
    using ScenePartList = std::vector<std::unique_ptr<Part>>;       // null: absent part
    using ScenePartDict = OrderedMap<std::optional<ScenePartList>>; // scene key -> parts

    std::optional<LayerDict> mapData;
    std::optional<ScenePartDict> allScenePartDict;

    // Get-or-create: missing maps are added empty.
    TileDict& GetMapTile(std::string_view mapName) { return GetOrCreate(mapData, mapName); }
    TileDict& GetGroundAllTile() { return GetMapTile("One"); }
    ScenePartList& GetScenePart(std::string_view sortLevel)
    {
        return GetOrCreate(allScenePartDict, sortLevel);
    }
    std::optional<ScenePartDict>& GetAllScenePart() { return allScenePartDict; }

private:
    template <typename Inner>
    static Inner& GetOrCreate(std::optional<OrderedMap<std::optional<Inner>>>& dict, std::string_view key)
    {
        if (!dict)
            dict.emplace();
        std::optional<Inner>& entry = (*dict)[key];
        if (!entry)
            entry.emplace();
        return *entry;
    }
};
