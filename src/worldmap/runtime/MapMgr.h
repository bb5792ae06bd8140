#pragma once
// The world map: puts one level pack at a time on screen as a 4 x 4 isometric grid of small
// level previews, tells a tap on a preview from a drag, opens the tapped level for painting and
// rebuilds the pack when the player comes back from a level.
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/timer/NodeLink.h"
#include "shell/base/Singleton.h"
#include "tileworld/Vec2Int.h"
#include "worldmap/runtime/LevelMarks.h"
#include "worldmap/runtime/MapView.h"
#include "worldmap/runtime/SmallMapData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class IMapScreens;
class Node;

class MapMgr : public Singleton<MapMgr>
{
public:
    static constexpr int rowNum = 4;
    static constexpr int colNum = 4;
    // One cell is the footprint of a small level's 8 x 8 tile grid.
    static inline const float tileWidthUnit = 8.0f;
    static inline const float tileHeightUnit = 4.625f;
    // Farther than this from the press, in screen pixels, and the gesture is a drag.
    static constexpr float kDragThreshold = 10.0f;
    // The press bounce of a tapped preview.
    static constexpr float kBounceDepth = 0.2f;
    static constexpr float kBounceSeconds = 0.2f;

    // Held this long without moving, a press on a level is a hold, not a tap.
    static constexpr float kHoldSeconds = 0.6f;

    // Points the tutorial at the level base of cell (0, 0) when its step is due.
    using TutorialHook = std::function<void(Node* firstLevelBase)>;
    // A level held down; true when the hold was answered (the press is then no tap).
    using HoldHook = std::function<bool(const SmallMapData& level)>;

    ~MapMgr() override;

    void OnInit() override;
    // The window layer and the tutorial; both must outlive the map or be reset to none.
    void SetScreens(IMapScreens* screens) { screens_ = screens; }
    void SetTutorialHook(TutorialHook hook) { tutorialHook_ = std::move(hook); }
    void SetHoldHook(HoldHook hook) { holdHook_ = std::move(hook); }

    // A pack card was picked: state Loading, then the pack opens.
    void OnClickNewMap(int bigLv);
    void OnClickNextMap(int bigLv, bool next);
    Task<> OnClickBigItem(int bigLv);
    Task<> LoadMap(int bigLv);
    Task<> ReLoadMap(int bigLv);
    // Back from a level to its pack, rebuilt so that the level shows its new state.
    Task<> Show();
    void HideMap();
    // Undoes pan and zoom.
    void ResetMapPos();
    // The map camera frames the pack as laid out: all of it on screen at scale 1.
    void FrameMapView();
    // The window took a new shape: a pack on screen is framed anew.
    void OnScreenSizeChanged();

    // The per-frame pointer handler: a press that never moves farther than the threshold is a tap.
    void Update();
    void OnBeforeClickSmallMap(const SmallMapData& targetTile);
    Task<> OnAfterClickSmallMap(SmallMapData targetTile);
    // Plays the button sound and stores the level's pack as the player's last one; 0 when the
    // name carries no pack id.
    int OnClickSmallMap(const std::string& lvName);

    // None outside the 4 x 4 grid or for an empty cell.
    SmallMapData* GetSmallMapTile(Vec2Int isoPos);
    // A world point, through the pan and zoom of the level base root.
    SmallMapData* GetSmallMapTile(Vec2 worldPos);
    std::unique_ptr<SmallMapData> RemoveSmallMapTile(Vec2Int isoPos);

    // Top corner of the diamond of cell (x, y), local to the level base root.
    static Vec2 ISOto2D(Vec2 pos);
    static Vec2Int TwoD2ISO(Vec2 p);
    // The name of the small level in cell (row, col): "<bigLv>-<row * 4 + col + 1>".
    static std::string LevelNameOf(int bigLv, int row, int col);

    Node* levelBaseRoot() const { return levelBaseRoot_.Get(); }
    Node* levelActRoot() const { return levelActRoot_.Get(); }
    Vec3 centerPos() const { return centerPos_; }
    Vec3 levelBaseRootPos() const { return levelBaseRootPos_; }
    // The pictures of the pack's levels, local to the level base root.
    const Box2& packBounds() const { return packBounds_; }
    int32_t currentBigLv() const { return currentBigLv_; }

private:
    static bool InGrid(Vec2Int isoPos);
    void ClearGrid();
    // Takes the pack on screen out of the scene.
    void DestroyPack();
    // An unpainted level gets its outline and number.
    void PlaceLevel(Node* levelBase, int row, int col, const std::string& name, bool unpainted);
    void LayOut(int levelCount);
    // Starters that nobody awaits: a failure returns the player to a screen that works.
    Task<> OpenPackGuarded(int bigLv);
    Task<> OpenLevelGuarded(SmallMapData targetTile);
    void BackToPackList();
    void PressBounce(Node* levelBase);
    void LogTap(Vec2 screen, Vec2 world, const SmallMapData* tile) const;
    // Answers a press held long enough on a level; true once it was taken.
    bool CheckHold(Vec2 pointer);
    void LogOnScreen() const;
    // Where the pack's root is and how large.
    std::string Placement() const;
    // The pack of the level open for painting; 0 when none is open.
    static int PackOfOpenLevel();
    // The loading effect has gone after the way back.
    static void BackOnPack(IMapScreens* screens);

    std::array<std::array<std::unique_ptr<SmallMapData>, colNum>, rowNum> smallMapData;
    NodeLink levelBaseRoot_;
    NodeLink levelActRoot_;
    Vec3 centerPos_{0.0f, -9.25f, 0.0f};
    Vec3 levelBaseRootPos_{};
    Box2 packBounds_;
    LevelMarks marks_;
    int32_t currentBigLv_ = 0;

    bool isDrag = false;
    Vec2 firstClickPos{};
    bool OnPointDown = false;
    float pressTime_ = 0;
    bool held_ = false;

    IMapScreens* screens_ = nullptr;
    TutorialHook tutorialHook_;
    HoldHook holdHook_;
};
