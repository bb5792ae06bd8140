// Writing a level edited in the tile grid back into its pack.
#include "level/runtime/LevelFileMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "level/codec/GTileFile.h"
#include "level/codec/STileFile.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

namespace
{
// No renderer or no sprite gives no name, which is kept apart from an empty one.
std::optional<std::string> SpriteName(const SpriteRenderer* renderer)
{
    if (!renderer || !renderer->sprite)
        return std::nullopt;
    return renderer->sprite->Name();
}

// Cells x-major: x from 0 to 7, and for each x, y from 0 to 7.
template <typename MakeTile>
void StoreLayer(ISOMapFile& level, const std::string& TileKey, MakeTile makeTile)
{
    // The stored layer is emptied before the grid is looked up, so a layer without a grid is saved
    // empty instead of keeping its old tiles.
    TileDict& tiles = level.GetMapTile(TileKey);
    tiles.clear();
    TileMgr::TileGrid* grid = TileMgr::GetMapTiles(TileKey);
    if (!grid)
        return;
    for (int x = 0; x < TileMgr::RowNum; ++x)
        for (int y = 0; y < TileMgr::ColNum; ++y)
            if (ISOTileData* tile = (*grid)[x][y])
                tiles.insert_or_assign(tile->iso_pos_str(), makeTile(*tile));
}

void StoreParts(ISOMapFile& level, const std::string& SceneKey)
{
    ScenePartList& parts = level.GetScenePart(SceneKey);
    parts.clear();
    TileMgr::SceneSet* set = TileMgr::GetMapScenePart(SceneKey);
    if (!set)
        return;
    for (ISOSceneData* sd : *set)
    {
        auto part = std::make_unique<ISOSceneFile>();
        part->name = SpriteName(sd->defaultSp);
        Vec3 position = sd->GetNode()->LocalPosition();
        part->x = position.x;
        part->y = position.y;
        // One number holds the scale, taken from x; a different y scale is not stored.
        part->s = sd->GetNode()->LocalScale().x;
        part->o = sd->defaultSp ? sd->defaultSp->sortingOrder : 0;
        // The link is saved as the tile's position string, the same text StoreLayer uses as the
        // tile's key, because a pointer would mean nothing in a file.
        if (sd->linkTile)
            part->linkTile = sd->linkTile->iso_pos_str();
        parts.push_back(std::move(part));
    }
}
} // namespace

// Overwrites a level that is already in the table with what the grid and scene sets hold now; it
// does not create one. The prefix before "-" picks the pack.
void LevelFileMgr::SaveWithScene(const std::string& levelName)
{
    auto pack = m_allLevelMapFile.find(levelName.substr(0, levelName.find('-')));
    ISOMapFile* level = pack == m_allLevelMapFile.end() ? nullptr : pack->second->GetLevelData(levelName);
    if (!level)
    {
        Log::Error("空的levelFile文件,无法保存!-->" + levelName);
        return;
    }
    // This layer is stored with its number and colour sprite, while the layers in TileKeys keep
    // number and type.
    StoreLayer(*level, TileMgr::Key_Tile1,
               [](const ISOTileData& tile)
               { return std::make_unique<GTileFile>(tile.number, SpriteName(tile.colorSp)); });
    for (const std::string& TileKey : TileMgr::TileKeys)
        StoreLayer(*level, TileKey,
                   [](const ISOTileData& tile)
                   { return std::make_unique<STileFile>(tile.number, tile.type); });
    for (const std::string& SceneKey : TileMgr::SceneKeys)
        StoreParts(*level, SceneKey);
    // A file holds a whole pack, so the level's neighbours are written again with it.
    SaveFile(pack->second.get());
}
