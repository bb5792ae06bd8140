// Scene tiles and scene parts of the grid: footprints, placement, moves and the part sets.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <fmt/format.h>

namespace
{
// Ending cut from node names, so that a cloned template yields its bare type code.
constexpr std::string_view kCloneSuffix = "(Clone)";

// Cuts one trailing suffix and leaves other names unchanged. "2x1(Clone)" has 10 characters, 7 of
// them suffix, so "2x1" remains, the three-character form CheckGroundFill demands.
std::string WithoutCloneSuffix(std::string name)
{
    if (name.size() >= kCloneSuffix.size() && name.ends_with(kCloneSuffix))
        name.resize(name.size() - kCloneSuffix.size());
    return name;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Keeps the node position and initLocalPos in step. Placement reads the anchor's initLocalPos and
// not its node, so changing only one of the two would make them disagree.
void PlaceAt(ISOTileData* tile, Vec2 localPos)
{
    tile->GetNode()->SetLocalPosition({localPos.x, localPos.y, 0});
    tile->initLocalPos = localPos;
}
} // namespace

void TileMgr::AddFootprint(const std::string& TileKey, const std::vector<ISOTileData*>& cells)
{
    if (TileSet* fill = GetMapFill(TileKey))
        for (ISOTileData* cell : cells)
            fill->Add(cell);
}

void TileMgr::RemoveFootprint(const std::string& TileKey, const std::vector<ISOTileData*>& cells)
{
    if (TileSet* fill = GetMapFill(TileKey))
        for (ISOTileData* cell : cells)
            fill->Remove(cell);
}

// Claims the cells as well as testing them: after true they are already in the layer's fill set,
// and a caller that then gives up must call RemoveFootprint. The anchor is the corner with the
// lowest x and y, so "2x1" on (3,4) covers (3,4) and (4,4).
bool TileMgr::CheckGroundFill(ISOTileData* bottomTile, ISOTileData* topTile, std::string_view topType,
                              const std::string& TileKey)
{
    // The list is shared by all layers and overwritten by each check, so callers copy it when they
    // need to keep it. After a refusal it may hold part of a footprint.
    checkGroundFill.clear();
    // The first character is the extent along x, the third along y.
    if (topType.size() != 3 || !IsDigit(topType[0]) || !IsDigit(topType[2]))
    {
        Log::Error("tile类型不支持" + std::string(topType));
        return false;
    }
    TileSet* fill = GetMapFill(TileKey);
    if (!fill)
    {
        Log::Error(fmt::format("TileMgr: {0} is not a scene tile layer", TileKey));
        return false;
    }
    if (!bottomTile)
        return false;
    const int n = topType[0] - '0';
    const int m = topType[2] - '0';
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
        {
            ISOTileData* ground =
                GetGroundTile(Vec2Int{bottomTile->iso_pos.x + i, bottomTile->iso_pos.y + j});
            if (!ground)
                return false;
            checkGroundFill.push_back(ground);
        }
    // Every cell is tested before the first is claimed, so a refusal leaves the fill set as it
    // was.
    for (ISOTileData* ground : checkGroundFill)
        if (fill->Contains(ground))
            return false;
    AddFootprint(TileKey, checkGroundFill);
    return true;
}

ISOTileData* TileMgr::AddTileToSceneMap(ISOTileData* bottomTile, ISOTileData* topTile, int layer,
                                        const std::string& TileKey)
{
    if (!bottomTile || !topTile)
        return nullptr;
    // The template's node name serves as its type code. From here on the footprint is held, so
    // each failing exit has to release it.
    if (!CheckGroundFill(bottomTile, topTile, topTile->GetNode()->Name(), TileKey))
        return nullptr;
    const Vec2Int at = bottomTile->iso_pos;
    TileGrid& grid = *GetMapTiles(TileKey);
    // The grid records a tile at its anchor cell only; the other covered cells appear just in the
    // fill set and the fill dictionary.
    if (grid[at.x][at.y])
    {
        // Nothing is left behind: the footprint is released and no clone is made.
        Log::Error("位置冲突,无法放置!!!!");
        RemoveFootprint(TileKey, checkGroundFill);
        return nullptr;
    }

    Node* clone = sceneTileRoot ? Instantiate(*topTile->GetNode(), sceneTileRoot)
                                : Instantiate(*topTile->GetNode(), Engine::Current().GetScene());
    auto* tile = clone->GetComponent<ISOTileData>();
    // The type must be taken before the node is renamed to its cell, since later moves read the
    // footprint size from it.
    tile->type = WithoutCloneSuffix(clone->Name());
    clone->SetName(fmt::format("{0},{1}", at.x, at.y));
    if (tile->defaultSp)
        tile->defaultSp->color = Color::White();
    PlaceAt(tile, bottomTile->initLocalPos);
    tile->TileKey = TileKey;
    tile->iso_pos = at;
    // The "Three" layer is drawn one step above the given order: with layer 10 it gets 11, and
    // "Two" gets 10.
    tile->SetSortOrder(TileKey == Key_Tile3 ? layer + 1 : layer);

    // The fill set was updated by the check; the grid slot and the tile's own copy of the
    // footprint complete the record that moving and deleting rely on.
    grid[at.x][at.y] = tile;
    (*GetMapFillDict(TileKey))[tile] = checkGroundFill;
    return tile;
}

// Releases the old footprint, tries the new one and puts the old one back on refusal. Position and
// iso_pos change only after both tests pass, so restore needs to mend just the registries.
bool TileMgr::UpdateTilePosOnSceneMap(ISOTileData* bottomTile, ISOTileData* topTile,
                                      const std::string& TileKey)
{
    FillDict* dict = GetMapFillDict(TileKey);
    if (!dict || !topTile || !dict->contains(topTile))
    {
        Log::Error("UpdateTilePosOnSceneMap 找不到topTile");
        return false;
    }
    if (!bottomTile)
        return false;
    TileGrid& grid = *GetMapTiles(TileKey);
    // A copy is needed because DelGroundFillInfo erases the dictionary entry; a reference would
    // dangle.
    const std::vector<ISOTileData*> oldCover = (*dict)[topTile];
    const Vec2Int oldPos = topTile->iso_pos;
    // A refused move leaves the tile standing where it was, its cells still covered.
    auto restore = [&]
    {
        grid[oldPos.x][oldPos.y] = topTile;
        (*dict)[topTile] = oldCover;
        AddFootprint(TileKey, oldCover);
    };

    // Released before the check so that a tile can overlap its own old cells: a "2x1" moving from
    // (3,4) to (4,4) would otherwise be blocked by itself.
    DelGroundFillInfo(topTile, TileKey);
    if (!CheckGroundFill(bottomTile, topTile, topTile->type, TileKey))
    {
        restore();
        return false;
    }
    const Vec2Int at = bottomTile->iso_pos;
    if (grid[at.x][at.y])
    {
        Log::Error("位置冲突,无法放置!!!!");
        // The new cells go before the old ones return. The two footprints can share cells, and the
        // reverse order would uncover cells that restore had just claimed.
        RemoveFootprint(TileKey, checkGroundFill);
        restore();
        return false;
    }
    PlaceAt(topTile, bottomTile->initLocalPos);
    topTile->iso_pos = at;
    grid[at.x][at.y] = topTile;
    (*dict)[topTile] = checkGroundFill;
    return true;
}

// Forgets the tile in the fill set, the fill dictionary and the grid, but leaves its node and
// iso_pos alone, so a move can reuse them.
void TileMgr::DelGroundFillInfo(ISOTileData* delTile, const std::string& TileKey)
{
    FillDict* dict = GetMapFillDict(TileKey);
    // The default iterator only fills the gap for a null argument; the next test checks both
    // pointers before comparing it.
    auto it = dict && delTile ? dict->find(delTile) : FillDict::iterator{};
    if (!dict || !delTile || it == dict->end())
    {
        Log::Error(fmt::format("TileMgr: the tile is not placed on layer {0}", TileKey));
        return;
    }
    // Must precede the erase, because the cell list lives inside the entry.
    RemoveFootprint(TileKey, it->second);
    dict->erase(it);
    TileGrid& grid = *GetMapTiles(TileKey);
    const Vec2Int at = delTile->iso_pos;
    // The slot is emptied only if it still holds this very tile, and the range is tested before
    // indexing.
    if (at.x >= 0 && at.x < RowNum && at.y >= 0 && at.y < ColNum && grid[at.x][at.y] == delTile)
        grid[at.x][at.y] = nullptr;
}

// Unregisters before destroying, since the registries hold raw pointers. A tile that was not
// placed is logged and still destroyed.
void TileMgr::DelSceneTile(ISOTileData* delTile, const std::string& TileKey)
{
    if (!delTile)
        return;
    DelGroundFillInfo(delTile, TileKey);
    DestroyImmediate(delTile->GetNode());
}

// The new part belongs to no set yet; AddScenePart does that.
ISOSceneData* TileMgr::CreateScenePart(std::shared_ptr<const Sprite> sp, bool addCollider)
{
    if (!spriteShowSp || !sceneColorRoot)
    {
        Log::Error("TileMgr: no level base to hold the scene part");
        return nullptr;
    }
    Node* clone = Instantiate(*spriteShowSp->GetNode(), sceneColorRoot);
    clone->SetName(WithoutCloneSuffix(clone->Name()));
    auto* renderer = clone->GetComponent<SpriteRenderer>();
    renderer->sprite = std::move(sp);
    if (addCollider)
        clone->AddComponent<PolygonCollider2D>()->isTrigger = true;
    auto* part = clone->AddComponent<ISOSceneData>();
    part->defaultSp = renderer;
    part->Init();
    return part;
}

// A null part, an unknown key or a part already in the set is ignored silently, and SceneKey then
// keeps its value.
void TileMgr::AddScenePart(ISOSceneData* sd, const std::string& SceneKey)
{
    SceneSet* set = GetMapScenePart(SceneKey);
    if (!sd || !set || set->Contains(sd))
        return;
    sd->SceneKey = SceneKey;
    set->Add(sd);
}

bool TileMgr::RemoveScenePart(ISOSceneData* sd, const std::string& SceneKey)
{
    SceneSet* set = GetMapScenePart(SceneKey);
    return set && set->Remove(sd);
}

// Finds the present owner through SceneKey, so that field must match the set holding the part.
// Parts with a linkTile stay put, and a move to the same set is refused because the target already
// contains the part.
bool TileMgr::ChangeScenePartOwner(ISOSceneData* sd, const std::string& destSceneKey)
{
    if (!sd || sd->linkTile)
        return false;
    SceneSet* from = GetMapScenePart(sd->SceneKey);
    SceneSet* to = GetMapScenePart(destSceneKey);
    if (!from || !from->Contains(sd) || !to || to->Contains(sd))
        return false;
    // All tests are done by now, so a refusal never leaves a part between two sets.
    from->Remove(sd);
    to->Add(sd);
    sd->SceneKey = destSceneKey;
    return true;
}
