#pragma once
// One small level: its tile layers and its scene parts.
#include "level/codec/ISOSceneFile.h"
#include "level/codec/ISOTileFile.h"
#include "level/codec/OrderedMap.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

using TileDict = OrderedMap<std::unique_ptr<ISOTileFile>>;        // cell key -> tile (null: absent)
using LayerDict = OrderedMap<std::optional<TileDict>>;            // layer key -> tiles
using ScenePartList = std::vector<std::unique_ptr<ISOSceneFile>>; // null: absent part
using ScenePartDict = OrderedMap<std::optional<ScenePartList>>;   // scene key -> parts

class ISOMapFile
{
public:
    std::optional<LayerDict> mapData;
    std::optional<ScenePartDict> allScenePartDict;

    // Get-or-create: missing maps are added empty.
    TileDict& GetMapTile(std::string_view mapName);
    TileDict& GetGroundAllTile();
    ScenePartList& GetScenePart(std::string_view sortLevel);
    std::optional<ScenePartDict>& GetAllScenePart() { return allScenePartDict; }
};
