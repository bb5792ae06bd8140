#pragma once
// Lays out one small level as an isometric picture: the level base node tree, the 8 x 8
// diamond grid of ground tiles, raised scene tiles placed with a footprint check, scene parts,
// conversions between cells and positions, and the front-most tile or part under a screen point.
// The registries are shared by the level builder, painting, replay and the world map, and
// describe the level built last until the next Clear.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "tileworld/PtrSet.h"
#include "tileworld/Vec2Int.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ISOSceneData;
class ISOTileData;
class Node;
class Sprite;
class SpriteRenderer;

class TileMgr : public ComponentOf<TileMgr>
{
public:
    static constexpr int RowNum = 8;
    static constexpr int ColNum = 8;
    // Indexed [x][y].
    using TileGrid = std::array<std::array<ISOTileData*, ColNum>, RowNum>;
    using SceneSet = PtrSet<ISOSceneData>;
    using TileSet = PtrSet<ISOTileData>;
    // Scene tile → the ground tiles it covers.
    using FillDict = std::unordered_map<ISOTileData*, std::vector<ISOTileData*>>;
    template <typename V>
    using KeyMap = std::map<std::string, V, std::less<>>;

    static inline const std::string Key_Tile1{"One"};
    static inline const std::string Key_Tile2{"Two"};
    static inline const std::string Key_Tile3{"Three"};
    static inline const std::string Key_Scene1{"Scene1"};
    static inline const std::string Key_Scene2{"Scene2"};
    static inline const std::vector<std::string> AllTileKeys{"One", "Two", "Three"};
    static inline const std::vector<std::string> TileKeys{"Two", "Three"};
    static inline const std::vector<std::string> SceneKeys{"Scene1", "Scene2"};

    static constexpr float tileWidthUnit = 1.0f;
    static constexpr float tileHeightUnit = 0.578125f;
    static constexpr float tileTallUnit = 0.578125f;

    static constexpr const char* kMapPrefab = "Level/MapPrefab/Map";

    static TileMgr* instance;

    // The centre of the grid, (0, -2.3125, 0).
    static Vec3 SmallMapCenterLocalPos();

    // Set-up and teardown.
    void Init();
    static void InitContain();
    Node* CreateBase();
    void Clear();
    void OnDestroy() override;

    Node* LevelBase() const { return levelBase; }
    void SetLevelBase(Node* node) { levelBase = node; }
    Node* GroundTileRoot() const { return groundTileRoot; }
    Node* SceneTileRoot() const { return sceneTileRoot; }
    Node* SceneColorRoot() const { return sceneColorRoot; }
    Node* OtherCachedRoot() const { return otherCachedRoot; }
    SpriteRenderer* SpriteShowSp() const { return spriteShowSp; }

    // Registries; none for an unknown key.
    static KeyMap<TileGrid>& GetAllMapTiles() { return mapAllTileDict; }
    static TileGrid* GetMapTiles(std::string_view TileKey);
    static KeyMap<SceneSet>& GetAllMapScenePart() { return mapScenePartDict; }
    static SceneSet* GetMapScenePart(std::string_view SceneKey);
    static TileSet* GetMapFill(std::string_view TileKey);
    static FillDict* GetMapFillDict(std::string_view TileKey);
    // The footprint found by the last footprint check.
    static const std::vector<ISOTileData*>& CheckGroundFillList() { return checkGroundFill; }

    // Coordinates.
    static Vec2 ISOto2D(Vec2 pos);
    static Vec2Int TwoD2ISO(Vec2 worldPos);
    static ISOTileData* GetGroundTile(Vec2Int isoPos);
    static ISOTileData* GetGroundTile(Vec2 worldPos);

    // Map generation.
    static void CreateGroundMap(Node* rootMap, const Node& tileObj);
    static void _CreateMap(Node* rootMap, const Node& tileObj, TileGrid& targetMap, int layer);
    static ISOTileData* GenerateMap(Node* parent, const Node& prafab, Vec2Int IsoPos, Vec2 WorldPos,
                                    int layer);

    // Scene tiles.
    static bool CheckGroundFill(ISOTileData* bottomTile, ISOTileData* topTile, std::string_view topType,
                                const std::string& TileKey);
    // Places a clone of the template `topTile` anchored on `bottomTile`; none when it does not fit.
    ISOTileData* AddTileToSceneMap(ISOTileData* bottomTile, ISOTileData* topTile, int layer,
                                   const std::string& TileKey);
    bool UpdateTilePosOnSceneMap(ISOTileData* bottomTile, ISOTileData* topTile, const std::string& TileKey);
    static void DelGroundFillInfo(ISOTileData* delTile, const std::string& TileKey);
    static void DelSceneTile(ISOTileData* delTile, const std::string& TileKey);

    // Scene parts.
    ISOSceneData* CreateScenePart(std::shared_ptr<const Sprite> sp, bool addCollider);
    static void AddScenePart(ISOSceneData* sd, const std::string& SceneKey);
    static bool RemoveScenePart(ISOSceneData* sd, const std::string& SceneKey);
    static bool ChangeScenePartOwner(ISOSceneData* sd, const std::string& destSceneKey);

    // The tile drawn in front of all others at a world point, when it takes taps (its hit area is
    // on), else none: the drawn sprites are walked front to back in the order they are drawn, so
    // a tap on the visible face of a painted block finds that block, never the tile behind it,
    // and the ground under an upper layer takes no tap. Decorations are not tiles: taps pass
    // through them.
    static ISOTileData* GetFrontTileAt(Vec2 worldPoint);
    // The same under a screen point of the main camera; none without a camera.
    static ISOTileData* GetPivotTargetTile(Vec3 screenPos);
    // The scene part drawn on top under a screen point of the main camera, or none.
    static ISOSceneData* GetPivotTargetScene(Vec3 screenPos);

    bool WantsUpdate() const override { return false; }

private:
    static void AddFootprint(const std::string& TileKey, const std::vector<ISOTileData*>& cells);
    static void RemoveFootprint(const std::string& TileKey, const std::vector<ISOTileData*>& cells);

    static KeyMap<TileGrid> mapAllTileDict;
    static KeyMap<SceneSet> mapScenePartDict;
    static KeyMap<TileSet> mapFill;
    static KeyMap<FillDict> mapFillDict;
    static std::vector<ISOTileData*> checkGroundFill;

    Node* levelBase = nullptr;
    Node* groundTileRoot = nullptr;
    Node* sceneTileRoot = nullptr;
    Node* sceneColorRoot = nullptr;
    Node* otherCachedRoot = nullptr;
    SpriteRenderer* spriteShowSp = nullptr;
};
