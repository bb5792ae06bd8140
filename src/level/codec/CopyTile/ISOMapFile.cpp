/*
 * Gives access to the tile layers and scene parts of an old level, creating the dictionary and the
 * named entry on demand, so that asking for one also adds it.
 */
#include "level/codec/CopyTile/ISOMapFile.h"

namespace CopyTile
{
TileDict& ISOMapFile::GetMapTile(std::string_view mapName)
{
    if (!mapData)
        mapData.emplace();
    std::optional<TileDict>& layer = (*mapData)[mapName];
    if (!layer)
        layer.emplace();
    return *layer;
}

TileDict& ISOMapFile::GetGroundAllTile()
{
    return GetMapTile("One");
}

ScenePartList& ISOMapFile::GetScenePart(std::string_view sortLevel)
{
    if (!allScenePartDict)
        allScenePartDict.emplace();
    // An entry may exist and still hold no list, hence the second test.
    std::optional<ScenePartList>& parts = (*allScenePartDict)[sortLevel];
    if (!parts)
        parts.emplace();
    return *parts;
}
} // namespace CopyTile
