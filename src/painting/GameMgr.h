#pragma once
// The level manager: owns the player data, the pack catalogue and the tile grid manager; builds
// levels for play and as world-map previews, reveals them with a sweep, counts their tiles and
// progress, frames the camera, gates music and sound by the player's switches, and carries out
// the rules of painting.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/timer/FrameRoutines.h"
#include "painting/SwipePath.h"
#include "player/MapRecord.h"
#include "shell/base/MapType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

class IRecordStore;
struct LevelLayout;
class ISOSceneData;
class ISOTileData;
class ISoundOutput;
class MapInfo;
class Node;
class LastTilesHint;
class PlayCamera;
class Sprite;
class TileMgr;
class UserData;

class GameMgr : public ComponentOf<GameMgr>
{
public:
    using DrawLink = std::function<void(ISOSceneData*, ISOTileData*)>;
    using Action = std::function<void()>;
    using ColorAction = std::function<void(ISOTileData*)>;
    // Number text -> sprite name, in text order.
    using NumberPics = std::map<std::string, std::string>;

    static GameMgr* Instance;

    static constexpr float GameViewWidth = 9.0f;
    static constexpr float MapViewWidth = 22.5f;
    static constexpr float offsetY = 0.3f;

    const std::vector<std::string> AllTileKeys{"One", "Two", "Three"};
    const std::vector<std::string> TileKeys{"Two", "Three"};
    const std::vector<std::string> SceneKeys{"Scene1", "Scene2"};

    std::map<std::string, int32_t> allTileNumDict{{"One", 1}, {"Two", 1}, {"Three", 1}};
    std::map<std::string, int32_t> allTilePaintedNumDict{{"One", 0}, {"Two", 0}, {"Three", 0}};
    std::map<std::string, std::set<int32_t>> checkColFInishedDict{{"One", {}}, {"Two", {}}, {"Three", {}}};
    std::map<std::string, NumberPics> NumberPicDict{{"One", {}}, {"Two", {}}, {"Three", {}}};

    MapType runingMapType = MapType::MapGround;
    int32_t ActiveNumber = 0;
    std::string curLvName;
    // Points into the player's records, which outlive every level.
    MapRecord* curMapRecord = nullptr;
    TileMgr* m_TileMgr = nullptr;
    PlayCamera* m_PlayCamera = nullptr;
    LastTilesHint* m_LastTilesHint = nullptr;
    float cachedCameraSize = 10.0f;
    bool ShowBigFinishedEff = false;

    GameMgr();
    GameMgr(const GameMgr& other);
    ~GameMgr() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    // Boot.
    void Init();
    // Loads the player records from the shared key-value store.
    void LoadRecord();
    // The same from another store, which must outlive this manager.
    void LoadRecord(IRecordStore& store);
    void OnLoadBigMapInfo();

    // Building.
    Task<Node*> LoadConfigToCreateMapAsync(std::string levelName, bool showGroundTile, bool ShowSceneTile,
                                           bool addGroundCollider, bool addSceneCollider,
                                           DrawLink OnDrawLink = nullptr);
    Node* LoadConfigToCreateMap(const std::string& levelName, bool showGroundTile, bool ShowSceneTile,
                                bool addGroundCollider, bool addSceneCollider,
                                const DrawLink& OnDrawLink = nullptr);
    void ShowMapPreview();
    void ShowMapPreviewInEditor();
    void Clear();

    // Revealing.
    void ShowMap(Action onFinished = nullptr);
    void ShowMapAct(MapType mt, Action onFinished = nullptr);
    void ShowMapSceneEmpty(MapType _mapType);
    void HideMapCollider(const std::string& TileKey);

    // Counting.
    void RestTileNum();
    void CaculateTiledNum(const ISOTileData* tile);
    void addTileNum(const std::string& Tile_Key);
    void addTilePaintedNum(const std::string& Tile_Key);
    float CaculatePaintedProgress() const;
    void ClearNumberPicDict();
    NumberPics* GetNumberPicDict(const std::string& TileKey);
    NumberPics* GetRuningNumPicDict();
    // The open record's number -> finished map of the running layer; none without a record.
    MapRecord::NumberFinished* GetRunningNumFinishedDict() const;
    void ClearCheckColFInishedDict();
    std::set<int32_t>* GetCheckColFInishedDict(const std::string& TileKey);

    // Camera. The level view frames the picture in the part of the screen the interface leaves
    // free and then follows the player's pinch, wheel and pan (PlayCamera).
    void AdapterGameView(int bigLv);
    void AdapterMapView(int bigLv);
    PlayCamera* GetPlayCamera() const { return m_PlayCamera; }
    LastTilesHint* GetLastTilesHint() const { return m_LastTilesHint; }

    // Music and sound.
    void SetSoundOutput(ISoundOutput* output) { soundOutput_ = output; }
    void PlayMiusc(const std::string& name);
    void StopMiusc();
    void PlaySound(const std::string& name);

    // Persistence.
    void SaveUserData();

    // Painting rules.
    void BeforePaint();
    // Tints the unpainted tiles of the number on the layer; in colour-blind mode they also
    // carry the number's glyph.
    void HighLightTiles(int number, MapType type);
    // The player's colour-blind switch.
    bool ColourBlind() const;
    // The glyph of the number while the player's colour-blind switch is on, else none.
    std::shared_ptr<const Sprite> ColourBlindGlyph(int number) const;
    void OnUpdate();
    void OnClickTile(ISOTileData* targetTile, MapType _MapType);
    void ColorTile(ISOTileData* targetTile, MapType _mapType, bool animate);
    bool CheckFinishCol(ISOTileData* targetTile, MapType _mapType);
    void OnRecoverCol(MapRecord& mapRecord, ISOTileData* targetTile, MapType _mapType, bool newLevel,
                      const ColorAction& OnColorData);
    void FixedCheckFinish(MapRecord& _maprecord);

    // Accessors.
    MapRecord* GetMapRecord() const { return curMapRecord; }
    UserData* GameUserData() const { return m_UserData.get(); }
    MapInfo* GetMapInfo() const { return m_MapInfo.get(); }
    MapType RuningMapType() const { return runingMapType; }
    // The big level id of a level name: the text before its first "-".
    static std::string BigLevelOf(const std::string& levelName);

private:
    void BuildGround(const std::string& bigLv, bool showGroundTile, bool addGroundCollider,
                     const LevelLayout& level);
    void BuildSceneTiles(const LevelLayout& level);
    void BuildSceneParts(const std::string& bigLv, bool addSceneCollider, const DrawLink& OnDrawLink,
                         const LevelLayout& level);
    void SetUpTile(ISOTileData* tile, MapType type, bool newLevel);
    // The built level's tiles as its record has them, for a preview: painted ones in colour.
    void ShowPreviewTiles();
    void FinishLayer(MapType type);
    void MarkLayerFinished(MapType type);
    static bool LayerHasTiles(MapType type);
    // Paints the first waiting tile of a swipe unless a tile was painted in this frame already.
    void PaintSwiped();
    // Repairs of a damaged level record at set-up (GameMgrRepair.cpp).
    void RepairNumberFlag(MapRecord& mapRecord, const std::string& K, const std::string& N);
    std::vector<TileRecord>& RecordOfTile(MapRecord& mapRecord, const std::string& K, const std::string& N,
                                          const std::string& pos);
    bool WasPainted(const std::string& K, const std::string& N, const std::string& pos) const;
    void MatchNumberFlagsToTiles(MapRecord& record);

    // The open record's number flags as loaded, before the set-up repairs any of them.
    RecordMap<MapRecord::NumberFinished> loadedNumberFlags_;
    std::unique_ptr<IRecordStore> ownStore_;
    std::unique_ptr<UserData> m_UserData;
    std::unique_ptr<MapInfo> m_MapInfo;
    ISoundOutput* soundOutput_ = nullptr;
    std::mt19937 random_;
    SwipePath swipe_;
    RoutineId swipeRoutine_ = 0;
    int64_t paintedFrame_ = -1;
};
