/*
 * Builds the level's node tree, fills the ground grid with tiles and finds the tile or scene part
 * under a point. CreateBase makes the roots under levelBase and passes the ground template through
 * CreateGroundMap and _CreateMap to GenerateMap, once per cell. ISOto2D and TwoD2ISO convert
 * between cells and positions for both building and lookup. The registries are static and hold
 * plain pointers to tiles and parts in the node tree, so Clear empties them together with
 * destroying that tree.
 */
#include "tileworld/TileMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/MapLayer.h"
#include "tileworld/TileResMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace
{
// Every known key gets an entry up front, so the getters can treat a missing key as an unknown
// one.
template <typename V>
TileMgr::KeyMap<V> EmptyPerKey(const std::vector<std::string>& keys)
{
    TileMgr::KeyMap<V> map;
    for (const std::string& key : keys)
        map[key] = V{};
    return map;
}

// Rounded down; points far off (or not numbers) land far outside the grid instead of overflowing.
int CellIndex(float v)
{
    constexpr float kFar = 1e9f;
    if (std::isnan(v))
        return static_cast<int>(-kFar);
    // Floor and not a plain cast: -0.2 must become -1, outside the grid, where a cast would give
    // cell 0. The limit of 1e9 still fits an int.
    return static_cast<int>(std::clamp(std::floor(v), -kFar, kFar));
}

// Without a parent the copy goes to the top of the current scene.
Node* InstantiateUnder(const Node& original, Node* parent)
{
    if (parent)
        return Instantiate(original, parent);
    return Instantiate(original, Engine::Current().GetScene());
}

Node* InstantiateMapRoot(Node* levelBase, const char* name, Vec3 at)
{
    const Node* mapTemplate = Resources::LoadPrefab(TileMgr::kMapPrefab);
    Node* root = nullptr;
    if (mapTemplate)
        root = Instantiate(*mapTemplate, levelBase);
    else
    {
        Log::Error(
            fmt::format("TileMgr: template {0} is missing, using an empty grid root", TileMgr::kMapPrefab));
        root = levelBase->CreateChild(name);
    }
    root->SetName(name);
    root->SetLocalPosition(at);
    // The template may bring its own name, position and rotation, so all three are set again here.
    root->SetLocalEulerAngles({});
    return root;
}
} // namespace

TileMgr* TileMgr::instance = nullptr;
// The registries exist, empty, before anything asks for them.
TileMgr::KeyMap<TileMgr::TileGrid> TileMgr::mapAllTileDict = EmptyPerKey<TileGrid>(AllTileKeys);
TileMgr::KeyMap<TileMgr::SceneSet> TileMgr::mapScenePartDict = EmptyPerKey<SceneSet>(SceneKeys);
TileMgr::KeyMap<TileMgr::TileSet> TileMgr::mapFill = EmptyPerKey<TileSet>(TileKeys);
TileMgr::KeyMap<TileMgr::FillDict> TileMgr::mapFillDict = EmptyPerKey<FillDict>(TileKeys);
std::vector<ISOTileData*> TileMgr::checkGroundFill;

Vec3 TileMgr::SmallMapCenterLocalPos()
{
    // Cell (4, 4) gives x = 0 and y = -4 tile heights.
    const Vec2 centre = ISOto2D({4, 4});
    return {centre.x, centre.y, 0};
}

void TileMgr::Init()
{
    instance = this;
}

void TileMgr::OnDestroy()
{
    // A newer manager may have taken over the instance; destroying the old one must not unset it.
    if (instance == this)
        instance = nullptr;
}

// Replaces the registries without destroying any node. Pointers obtained earlier from GetMapTiles
// and the similar getters must be fetched again.
void TileMgr::InitContain()
{
    mapAllTileDict = EmptyPerKey<TileGrid>(AllTileKeys);
    mapScenePartDict = EmptyPerKey<SceneSet>(SceneKeys);
    mapFill = EmptyPerKey<TileSet>(TileKeys);
    mapFillDict = EmptyPerKey<FillDict>(TileKeys);
}

// Overwrites the root pointers without destroying what they point to, so call Clear before
// building another level.
Node* TileMgr::CreateBase()
{
    levelBase = Engine::Current().GetScene().CreateNode("LevelBase");
    groundTileRoot = InstantiateMapRoot(levelBase, "MapGroundTile", {0, 0, 0});
    const Node* groundTemplate = TileResMgr::Instance ? TileResMgr::Instance->GetGroundTileObj() : nullptr;
    if (groundTemplate)
        CreateGroundMap(groundTileRoot, *groundTemplate);
    else
        Log::Error("TileMgr: no ground tile template, the level has no ground");
    // Raised by tileTallUnit so that scene tiles sit on top of the ground blocks.
    sceneTileRoot = InstantiateMapRoot(levelBase, "MapSceneTile", {0, tileTallUnit, 0});
    sceneColorRoot = levelBase->CreateChild("sceneColorRoot");
    otherCachedRoot = levelBase->CreateChild("OtherCached");
    Node* spriteShow = otherCachedRoot->CreateChild("SpriteShowGo");
    spriteShowSp = spriteShow->AddComponent<SpriteRenderer>();
    spriteShowSp->sortingOrder = MapLayer::MapSceneLayer;
    return levelBase;
}

void TileMgr::Clear()
{
    // The registries are emptied before the nodes die, so a lookup made during destruction cannot
    // meet a dying tile.
    InitContain();
    checkGroundFill.clear();
    if (levelBase)
        DestroyImmediate(levelBase);
    // All the roots hang below levelBase and went with it, so every pointer is reset; a second
    // Clear then finds nothing to destroy.
    levelBase = nullptr;
    groundTileRoot = nullptr;
    sceneTileRoot = nullptr;
    sceneColorRoot = nullptr;
    otherCachedRoot = nullptr;
    spriteShowSp = nullptr;
}

// Null for an unknown key; find is used because indexing would add one.
TileMgr::TileGrid* TileMgr::GetMapTiles(std::string_view TileKey)
{
    auto it = mapAllTileDict.find(TileKey);
    return it == mapAllTileDict.end() ? nullptr : &it->second;
}

TileMgr::SceneSet* TileMgr::GetMapScenePart(std::string_view SceneKey)
{
    auto it = mapScenePartDict.find(SceneKey);
    return it == mapScenePartDict.end() ? nullptr : &it->second;
}

TileMgr::TileSet* TileMgr::GetMapFill(std::string_view TileKey)
{
    auto it = mapFill.find(TileKey);
    return it == mapFill.end() ? nullptr : &it->second;
}

TileMgr::FillDict* TileMgr::GetMapFillDict(std::string_view TileKey)
{
    auto it = mapFillDict.find(TileKey);
    return it == mapFillDict.end() ? nullptr : &it->second;
}

// Gives the top corner of the cell's diamond: cell (2, 1) lies at half a tile width and -1.5 tile
// heights.
Vec2 TileMgr::ISOto2D(Vec2 pos)
{
    return {(pos.x - pos.y) * (tileWidthUnit * 0.5f), (pos.x + pos.y) * (tileHeightUnit * -0.5f)};
}

// The inverse of ISOto2D, rounded down to the cell. Half a tile height below the corner of cell
// (2, 1), at (0.5 widths, -2 heights), it computes 2.5 and 1.5, which gives (2, 1) again.
Vec2Int TileMgr::TwoD2ISO(Vec2 worldPos)
{
    const float x = worldPos.x / tileWidthUnit - worldPos.y / tileHeightUnit;
    const float y = -(worldPos.x / tileWidthUnit + worldPos.y / tileHeightUnit);
    return {CellIndex(x), CellIndex(y)};
}

// Outside the grid it logs and returns null; inside, the cell can still be null when no ground was
// built.
ISOTileData* TileMgr::GetGroundTile(Vec2Int isoPos)
{
    if (isoPos.x < 0 || isoPos.y < 0 || isoPos.x > RowNum - 1 || isoPos.y > ColNum - 1)
    {
        Log::Error("没有在地图范围内");
        return nullptr;
    }
    return mapAllTileDict[Key_Tile1][isoPos.x][isoPos.y];
}

ISOTileData* TileMgr::GetGroundTile(Vec2 worldPos)
{
    // Cell (0, 0) lies at the grid's origin, so its world position serves to undo any shift of the
    // ground root.
    ISOTileData* origin = mapAllTileDict[Key_Tile1][0][0];
    if (!origin)
        return nullptr;
    const Vec3 o = origin->GetNode()->Position();
    const Vec2 local{worldPos.x - o.x, worldPos.y - o.y};
    // Far-off points would overflow the cell integers; they are outside the grid anyway.
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || std::abs(local.x) > 1e6f ||
        std::abs(local.y) > 1e6f)
    {
        Log::Error("没有在地图范围内");
        return nullptr;
    }
    return GetGroundTile(TwoD2ISO(local));
}

void TileMgr::CreateGroundMap(Node* rootMap, const Node& tileObj)
{
    _CreateMap(rootMap, tileObj, mapAllTileDict[Key_Tile1], MapLayer::MapGroundLayer);
}

// Overwrites the cells without destroying tiles already in them.
void TileMgr::_CreateMap(Node* rootMap, const Node& tileObj, TileGrid& targetMap, int layer)
{
    for (int x = 0; x < RowNum; ++x)
        for (int y = 0; y < ColNum; ++y)
            targetMap[x][y] = GenerateMap(rootMap, tileObj, {x, y},
                                          ISOto2D({static_cast<float>(x), static_cast<float>(y)}), layer);
}

ISOTileData* TileMgr::GenerateMap(Node* parent, const Node& prafab, Vec2Int IsoPos, Vec2 WorldPos, int layer)
{
    Node* node = InstantiateUnder(prafab, parent);
    // The copy is switched on in case the template is kept inactive.
    node->SetActive(true);
    node->SetLocalPosition({WorldPos.x, WorldPos.y, 0});
    // The same text as the tile's iso_pos_str, for example "0,7".
    node->SetName(fmt::format("{0},{1}", IsoPos.x, IsoPos.y));
    auto* tile = node->GetComponent<ISOTileData>();
    if (!tile)
    {
        Log::Error(fmt::format("TileMgr: tile template {0} has no ISOTileData", prafab.Name()));
        return nullptr;
    }
    tile->iso_pos = IsoPos;
    const Vec3 local = node->LocalPosition();
    // ResetPos returns the tile to this spot.
    tile->initLocalPos = {local.x, local.y};
    tile->SetSortOrder(layer);
    return tile;
}

namespace
{
// `found` separates a missing camera from a point that really lies at the world's origin.
Vec3 WorldUnder(Vec3 screenPos, bool& found)
{
    Camera* camera = Camera::main();
    found = camera != nullptr;
    return camera ? camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0}) : Vec3{};
}
} // namespace

// Goes by what is drawn and not by colliders: among all tiles whose unpainted or colour sprite
// covers the point, the greatest sort key wins. On equal keys the first one met stays.
ISOTileData* TileMgr::GetFrontTileAt(Vec2 worldPoint)
{
    ISOTileData* front = nullptr;
    WorldSortKey frontKey;
    for (auto& [key, grid] : mapAllTileDict)
        for (auto& column : grid)
            for (ISOTileData* tile : column)
            {
                if (!tile)
                    continue;
                for (const SpriteRenderer* sp : {tile->defaultSp, tile->colorSp})
                {
                    if (!sp || !sp->DrawsOver(worldPoint))
                        continue;
                    const WorldSortKey spKey = sp->SortKeyNow();
                    if (!front || frontKey < spKey)
                    {
                        front = tile;
                        frontKey = spKey;
                    }
                }
            }
    // Tested only on the winner, so a front tile without an active collider blocks the point and
    // does not let a tile behind it be picked.
    if (!front || !front->m_collider || !front->m_collider->IsActiveAndEnabled())
        return nullptr;
    return front;
}

ISOTileData* TileMgr::GetPivotTargetTile(Vec3 screenPos)
{
    bool found = false;
    const Vec3 world = WorldUnder(screenPos, found);
    return found ? GetFrontTileAt(world.xy()) : nullptr;
}

ISOSceneData* TileMgr::GetPivotTargetScene(Vec3 screenPos)
{
    bool found = false;
    const Vec3 world = WorldUnder(screenPos, found);
    if (!found)
        return nullptr;
    ISOSceneData* best = nullptr;
    int bestOrder = 0;
    float bestY = 0;
    for (PolygonCollider2D* hit : Physics2D::OverlapPointAll(world.xy()))
    {
        auto* part = hit->GetNode()->GetComponent<ISOSceneData>();
        if (!part || !part->defaultSp)
            continue;
        const int order = part->defaultSp->sortingOrder;
        const float y = part->GetNode()->Position().y;
        // The higher sorting order wins, and on equal orders the lower part, which stands nearer
        // the viewer. With order 10 at y 1.5 and order 10 at y 0.5 the second wins; order 15 at y
        // 3 beats both.
        if (!best || order > bestOrder || (order == bestOrder && y < bestY))
        {
            best = part;
            bestOrder = order;
            bestY = y;
        }
    }
    return best;
}
