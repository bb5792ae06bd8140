/*
 * Builds one level pack at a time as a grid of previews under two scene nodes, and takes the
 * player between pack list, pack and open level. OnClickNewMap starts the load; once the state is
 * Map, Update sorts each press into drag, hold or tap. A tap finds its cell through the base
 * root's transform and opens that level; Show later rebuilds the pack with its old pan and zoom.
 * LoadMap ends in LayOut, whose stored centre, offset and bounds serve framing and reset. Loads
 * are coroutines, and the guarded starters turn their exceptions into a way back to a usable
 * screen.
 */
#include "worldmap/runtime/MapMgr.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "player/UserData.h"
#include "shell/base/FrameDelay.h"
#include "shell/base/FrameInput.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/base/TransitionMgr.h"
#include "telemetry/StatisticsHelper.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "worldmap/catalogue/LevelInfo.h"
#include "worldmap/runtime/IMapScreens.h"
#include "worldmap/runtime/MapDrag.h"
#include "worldmap/runtime/PackLevels.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

// Takes back the three subscriptions made in OnInit; the events are static and would otherwise
// keep calling a dead object. A handler added there needs its removal here.
MapMgr::~MapMgr()
{
    // Tests end the singleton; the game keeps it for the run.
    FrameInput::OnInputUpate.Remove(this, &MapMgr::Update);
    GameResponse::OnClickNewMap.Remove(this, &MapMgr::OnClickNewMap);
    GameResponse::OnClickNextMap.Remove(this, &MapMgr::OnClickNextMap);
}

void MapMgr::OnInit()
{
    FrameInput::OnInputUpate.Add(this, &MapMgr::Update);
    GameResponse::OnClickNewMap.Add(this, &MapMgr::OnClickNewMap);
    GameResponse::OnClickNextMap.Add(this, &MapMgr::OnClickNextMap);
}

// The player's pan and zoom move the pack, not the camera, so they are kept. A level's camera is
// the level's own affair.
void MapMgr::OnScreenSizeChanged()
{
    Node* baseRoot = levelBaseRoot();
    // While a level is open its pack is hidden or the state is Game, and the camera must then be
    // left alone.
    if (baseRoot && baseRoot->ActiveInHierarchy() && !GameState::IsGame())
        FrameMapView();
}

void MapMgr::OnClickNextMap(int, bool) {}

void MapMgr::OnClickNewMap(int bigLv)
{
    GameState::SetState(GState::Loading);
    OpenPackGuarded(bigLv);
}

// Checks that the pack exists before anything is torn down or built, then awaits the load. Both
// kinds of failure end in the same log line and return to the pack list; only success leaves
// through the early co_return.
Task<> MapMgr::OpenPackGuarded(int bigLv)
{
    std::string failure;
    if (!PackLevels::Of(bigLv))
        failure = fmt::format("there is no level pack Data/{0}", bigLv);
    else
    {
        try
        {
            co_await OnClickBigItem(bigLv);
            co_return;
        }
        catch (const std::exception& e)
        {
            failure = e.what();
        }
    }
    Log::Error("opening pack {0} failed: {1}", bigLv, failure);
    BackToPackList();
}

// Drops whatever part of a pack was built and shows the list again. The state becomes MapUI only
// in the callback of the loading effect, so until then it stays what the caller set.
void MapMgr::BackToPackList()
{
    DestroyPack();
    // A build that failed half-way leaves its level with the grid manager.
    if (GameMgr::Instance)
        GameMgr::Instance->Clear();
    if (screens_)
        screens_->ShowMapList(true);
    TransitionMgr::HideLoadEff([] { GameState::SetState(GState::MapUI); });
}

// Opens a pack from the list. An exception from the load skips everything after it, so the state
// is still Loading when OpenPackGuarded recovers.
Task<> MapMgr::OnClickBigItem(int bigLv)
{
    TransitionMgr::ShowLoadEff();
    Log::Info("开始加载Map");
    co_await ReLoadMap(bigLv);
    ResetMapPos();
    GameState::SetState(GState::Map);
    // The tutorial needs the finished preview, so it is told only after the load. A pack without a
    // level in cell (0, 0) gives no call.
    if (tutorialHook_)
        if (SmallMapData* first = GetSmallMapTile(Vec2Int{0, 0}))
            tutorialHook_(first->lvBase);
    if (screens_)
        screens_->ShowMapList(false);
    FrameMapView();
    LogOnScreen();
    TransitionMgr::HideLoadEff();
}

Task<> MapMgr::ReLoadMap(int bigLv)
{
    DestroyPack();
    co_await LoadMap(bigLv);
}

void MapMgr::DestroyPack()
{
    Node* act = levelActRoot();
    // Before its layout the level base root is not yet under the pack's root.
    if (Node* baseRoot = levelBaseRoot(); baseRoot && !(act && baseRoot->IsChildOf(act)))
        Destroy(baseRoot);
    if (act)
        Destroy(act);
    // The cells hold plain pointers to the preview nodes just destroyed, so they must go along
    // with them.
    ClearGrid();
}

// Creates fresh roots, then builds the previews one by one, suspending at each build. The old pack
// must already be gone, which is why ReLoadMap destroys it first: the links to the old roots are
// overwritten here.
Task<> MapMgr::LoadMap(int bigLv)
{
    if (bigLv == 0)
        Log::Error("错误 bigLv为0,无法加载当前关卡");
    if (TileResMgr::Instance)
        TileResMgr::Instance->CheckMapAtlasIsLoad(bigLv);
    currentBigLv_ = bigLv;

    Scene& scene = Engine::Current().GetScene();
    Node* baseRoot = scene.CreateNode("levelBaseRoot");
    Node* actRoot = scene.CreateNode("levelActRoot");
    levelBaseRoot_ = NodeLink(baseRoot);
    levelActRoot_ = NodeLink(actRoot);
    ClearGrid();
    packBounds_ = {};

    const std::optional<PackLevels> pack = PackLevels::Of(bigLv);
    // Leaves two empty roots, an empty grid and empty bounds, with which FrameMapView does
    // nothing. LayOut has not run, so the base root is still loose and DestroyPack removes it
    // separately.
    if (!pack)
    {
        Log::Error("there is no level pack Data/{0}; the map stays empty", bigLv);
        co_return;
    }

    GameMgr* game = GameMgr::Instance;
    for (int row = 0; row < rowNum; ++row)
        for (int col = 0; col < colNum; ++col)
        {
            const std::string name = LevelNameOf(bigLv, row, col);
            // A level missing from the pack leaves its cell null, so a pack need not fill the
            // grid. A 2 x 2 block at the top uses the numbers 1, 2, 5 and 6, since numbering runs
            // over rows of four.
            if (!pack->Has(name))
                continue;
            // One preview after another: each build owns its own frames.
            Node* levelBase = co_await game->LoadConfigToCreateMapAsync(name, true, false, false, false);
            game->ShowMapPreview();
            // The record must be read before the next build is awaited, while the game manager
            // still holds this level. A level without a record counts as unpainted.
            const MapRecord* record = game->GetMapRecord();
            const bool unpainted = !record || !record->isPaintedOneGrid;
            if (TileMgr::instance)
                TileMgr::instance->SetLevelBase(nullptr);
            // Another load or a return to the list may have replaced or destroyed the roots during
            // the await. The finished preview has no parent in the pack yet, so nothing else would
            // remove it; it is destroyed here before the throw ends this load.
            if (!levelBaseRoot_.Is(baseRoot) || !levelBaseRoot_.Alive())
            {
                if (levelBase)
                    Destroy(levelBase);
                throw std::runtime_error(
                    fmt::format("the map of pack {0} went away while it was built", bigLv));
            }
            PlaceLevel(levelBase, row, col, name, unpainted);
        }
    LayOut(pack->Count());
    GameResponse::OnLoadMap.Invoke(bigLv);
}

// Hangs a built preview into the grid and records it in its cell. A null preview leaves the cell
// empty, so it takes no taps and adds nothing to the bounds.
void MapMgr::PlaceLevel(Node* levelBase, int row, int col, const std::string& name, bool unpainted)
{
    if (!levelBase)
        return;
    // The number shown is the one in the level's name: row 1, column 2 gives 1 * 4 + 2 + 1 = 7.
    if (unpainted)
        marks_.Add(levelBase, row * colNum + col + 1);
    const Vec2 at = ISOto2D(Vec2{static_cast<float>(row), static_cast<float>(col)});
    levelBase->SetParent(levelBaseRoot(), false);
    levelBase->SetLocalPosition(Vec3{at.x, at.y, 0.0f});
    auto cell = std::make_unique<SmallMapData>();
    cell->iso_pos = fmt::format("{0},{1}", row, col);
    cell->lvName = name;
    cell->lvBase = levelBase;
    smallMapData[row][col] = std::move(cell);
    GameResponse::OnLevelLoadFromBigMap.Invoke(levelBase, name);
}

// Joins the two roots and computes the placement that reset and framing return to. It needs the
// filled grid, because the bounds are taken from the occupied cells.
void MapMgr::LayOut(int levelCount)
{
    Node* baseRoot = levelBaseRoot();
    Node* actRoot = levelActRoot();
    const Vec2 centre = TileMgr::ISOto2D(Vec2{16.0f, 16.0f});
    centerPos_ = Vec3{centre.x, centre.y, 0.0f};
    actRoot->SetPosition(centerPos_);
    const float h = std::fabs(TileMgr::ISOto2D(Vec2{8.0f, 8.0f}).y);
    // Puts the centre of the used block of 2 x 2, 3 x 3 or 4 x 4 cells on the pack centre.
    float d = h;
    if (levelCount == 9)
        d = 1.5f * h;
    else if (levelCount == 16)
        d = 2.0f * h;
    baseRoot->SetParent(actRoot, false);
    baseRoot->SetLocalPosition(Vec3{0.0f, d, 0.0f});
    std::vector<Vec2Int> used;
    for (int row = 0; row < rowNum; ++row)
        for (int col = 0; col < colNum; ++col)
            if (smallMapData[row][col])
                used.push_back(Vec2Int{row, col});
    packBounds_ = MapView::PackBounds(used);
    MapDrag::Instance()->SetTrans(baseRoot, centerPos_.xy(), packBounds_);
    // Kept relative to the act root, before the player can pan; FrameMapView adds the act root's
    // position to it, and ResetMapPos writes it back.
    levelBaseRootPos_ = baseRoot->LocalPosition();
}

void MapMgr::FrameMapView()
{
    Camera* camera = Camera::main();
    Node* baseRoot = levelBaseRoot();
    if (!camera || !baseRoot || packBounds_.Empty())
        return;
    // Framed as laid out: the player's pan and zoom move the pack, never the camera.
    const Vec3 at = levelActRoot() ? levelActRoot()->Position() + levelBaseRootPos_ : levelBaseRootPos_;
    Box2 world;
    world.Add(packBounds_.min + at.xy());
    world.Add(packBounds_.max + at.xy());
    MapView::Frame(*camera, world);
}

void MapMgr::HideMap()
{
    if (Node* baseRoot = levelBaseRoot())
        baseRoot->SetActive(false);
}

void MapMgr::ResetMapPos()
{
    if (Node* act = levelActRoot())
        act->SetPosition(centerPos_);
    if (Node* baseRoot = levelBaseRoot())
    {
        baseRoot->SetLocalPosition(levelBaseRootPos_);
        baseRoot->SetLocalScale(Vec3{1.0f, 1.0f, 1.0f});
    }
}

// Runs one press from button down to button up. The flags last across frames: once isDrag is set,
// moving back to the starting point does not make the gesture a tap again.
void MapMgr::Update()
{
    if (!GameState::IsMap())
        return;
    const Vec2 pointer = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0))
    {
        firstClickPos = pointer;
        OnPointDown = true;
        isDrag = false;
        held_ = false;
        pressTime_ = Time::unscaledTime();
        return;
    }
    if (!OnPointDown)
        return;
    // A second finger makes the gesture a pinch, never a tap.
    if ((pointer - firstClickPos).Length() > kDragThreshold || Input::touchCount() >= 2)
        isDrag = true;
    // Comes after the drag test, so a finger that has just moved too far can no longer trigger a
    // hold.
    if (!isDrag && !held_)
        held_ = CheckHold(pointer);
    if (!Input::GetMouseButtonUp(0))
        return;
    // The gesture's result is copied before the flags are cleared for the next press.
    const bool moved = isDrag;
    const bool tap = !moved && !held_;
    OnPointDown = false;
    isDrag = false;
    if (moved)
        Log::Info("map moved, pack {0} {1}", currentBigLv_, Placement());
    Camera* camera = Camera::main();
    if (!tap || !camera)
        return;
    const Vec3 world = camera->ScreenToWorldPoint(Vec3{pointer.x, pointer.y, 0.0f});
    SmallMapData* tile = GetSmallMapTile(world.xy());
    LogTap(pointer, world.xy(), tile);
    if (tile)
        OnBeforeClickSmallMap(*tile);
}

// Called each frame of a still press until it returns true, so a hook that declines is asked again
// on the next frame. The time test comes first and spares short taps the cell lookup.
bool MapMgr::CheckHold(Vec2 pointer)
{
    if (!holdHook_ || Time::unscaledTime() - pressTime_ < kHoldSeconds)
        return false;
    Camera* camera = Camera::main();
    if (!camera)
        return false;
    const Vec3 world = camera->ScreenToWorldPoint(Vec3{pointer.x, pointer.y, 0.0f});
    SmallMapData* tile = GetSmallMapTile(world.xy());
    // A hold off the levels, or one nobody answers, stays a press.
    if (!tile || !holdHook_(*tile))
        return false;
    Log::Info("map hold on level {0}", tile->lvName);
    return true;
}

// Where a tap landed and what the pan and zoom made of it, to check a player's "I tapped that one"
// against.
void MapMgr::LogTap(Vec2 screen, Vec2 world, const SmallMapData* tile) const
{
    Log::Info("map tap at screen ({0:.1f}, {1:.1f}) world ({2:.4f}, {3:.4f}), pack {4} {5}: {6}", screen.x,
              screen.y, world.x, world.y, currentBigLv_, Placement(),
              tile ? fmt::format("cell {0} level {1}", tile->iso_pos, tile->lvName)
                   : std::string("no level"));
}

void MapMgr::LogOnScreen() const
{
    const Camera* camera = Camera::main();
    const Vec3 eye = camera ? camera->GetNode()->Position() : Vec3{};
    Log::Info("pack {0} on the world map {1}, camera ({2:.4f}, {3:.4f}) half-height {4:.4f}", currentBigLv_,
              Placement(), eye.x, eye.y, camera ? camera->orthographicSize : 0.0f);
}

std::string MapMgr::Placement() const
{
    const Node* baseRoot = levelBaseRoot();
    const Vec3 at = baseRoot ? baseRoot->Position() : Vec3{};
    const float scale = baseRoot ? baseRoot->LocalScale().x : 1.0f;
    return fmt::format("at ({0:.4f}, {1:.4f}) scale {2:.4f}", at.x, at.y, scale);
}

void MapMgr::OnBeforeClickSmallMap(const SmallMapData& targetTile)
{
    StatisticsHelper::UnLockSmallLv(targetTile.lvName, false);
    OpenLevelGuarded(targetTile);
}

// Takes the tile by value, because rebuilding the pack frees the grid's cells while this coroutine
// still needs the level's name. A failed level leads back to its pack, and if that fails too, to
// the pack list.
Task<> MapMgr::OpenLevelGuarded(SmallMapData targetTile)
{
    std::string failure;
    try
    {
        co_await OnAfterClickSmallMap(targetTile);
        co_return;
    }
    catch (const std::exception& e)
    {
        // Only the text is kept here: C++ forbids co_await inside a catch handler, so the rebuild
        // has to run after it.
        failure = e.what();
    }
    Log::Error("opening level {0} failed: {1}", targetTile.lvName, failure);
    try
    {
        co_await Show();
        co_return;
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    Log::Error("rebuilding pack {0} failed: {1}", currentBigLv_, failure);
    // Show may have thrown before it brought the map windows back, and BackToPackList only shows
    // the list, so the windows switched for the level are restored here.
    if (screens_)
    {
        screens_->HideGamePlay();
        screens_->ShowMapPanel();
        screens_->ShowBottom(true);
    }
    BackToPackList();
}

// Swaps the pack for the level behind the loading effect. The pack is only hidden, not destroyed,
// so Show can still read its pan and zoom.
Task<> MapMgr::OnAfterClickSmallMap(SmallMapData targetTile)
{
    const int bigLv = OnClickSmallMap(targetTile.lvName);
    GameState::SetState(GState::Loading);
    PressBounce(targetTile.lvBase);
    TransitionMgr::ShowLoadEff();
    if (Node* baseRoot = levelBaseRoot())
        baseRoot->SetActive(false);
    if (screens_)
    {
        screens_->ShowBottom(false);
        screens_->HideMapPanel();
        screens_->ShowGamePlay();
    }
    GameMgr* game = GameMgr::Instance;
    co_await game->LoadConfigToCreateMapAsync(targetTile.lvName, false, false, true, false);
    game->BeforePaint();
    game->AdapterGameView(bigLv);
    const std::string lvName = targetTile.lvName;
    // Three steps follow one another: a frame passes, the loading effect goes, the map is shown.
    // Only then does the state become Game. The callbacks copy the name because this coroutine and
    // its tile may have ended by then.
    FrameDelay::Instance()->DelayFrameDoAction(
        1,
        [game, lvName]
        {
            TransitionMgr::HideLoadEff(
                [game, lvName]
                {
                    game->ShowMap(
                        [game, lvName]
                        {
                            GameState::SetState(GState::Game);
                            const MapRecord* record = game->GetMapRecord();
                            // A start is reported only for a level with an unfinished record;
                            // opening a finished one is not counted.
                            if (record && !record->isFinish)
                            {
                                EconomyMgr* economy = EconomyMgr::InstanceNotAutoCreate();
                                StatisticsHelper::GameStart(lvName,
                                                            economy ? economy->GetPaintBucketNum() : 0);
                            }
                        });
                });
        });
}

void MapMgr::PressBounce(Node* levelBase)
{
    if (!levelBase)
        return;
    // The resting height is read once and the way back aims at it, so the preview ends exactly
    // where it began: from y = 0 down to -0.2 and back, 0.2 seconds each way.
    const float y = levelBase->LocalPosition().y;
    TweenService::LocalMoveY(levelBase, y - kBounceDepth, kBounceSeconds)
        ->OnComplete([levelBase, y] { TweenService::LocalMoveY(levelBase, y, kBounceSeconds); });
}

int MapMgr::OnClickSmallMap(const std::string& lvName)
{
    GameMgr* game = GameMgr::Instance;
    if (game)
        game->PlaySound("button");
    int bigLv = 0;
    try
    {
        // For "3-7" the part before the dash is "3", giving pack 3. A name without a dash is
        // parsed whole, and one that is no number returns 0 before the stored last pack is
        // touched.
        bigLv = LevelInfo::ParseId(lvName.substr(0, lvName.find('-')));
    }
    catch (const std::invalid_argument&)
    {
        Log::Error("记录当前点击的小关卡失败");
        return 0;
    }
    if (game && game->GameUserData())
        game->GameUserData()->SetLastBigLv(bigLv);
    return bigLv;
}

int MapMgr::PackOfOpenLevel()
{
    const std::string level = GameMgr::Instance ? GameMgr::Instance->curLvName : std::string();
    if (level.find('-') == std::string::npos)
        return 0;
    try
    {
        return LevelInfo::ParseId(GameMgr::BigLevelOf(level));
    }
    catch (const std::invalid_argument&)
    {
        return 0;
    }
}

// Returns from a level to its pack. Position and scale are read before the reload, which destroys
// the node that holds them, and applied to the new base root afterwards.
Task<> MapMgr::Show()
{
    // A level opened by a link or a flag was never reached through its pack's map.
    if (const int pack = PackOfOpenLevel(); pack > 0)
        currentBigLv_ = pack;
    GameState::SetState(GState::Loading);
    // Moves the camera far aside during the rebuild; FrameMapView below brings it back once the
    // pack has bounds.
    if (Camera* camera = Camera::main())
        camera->GetNode()->SetPosition(Vec3{-1000.0f, 0.0f, 0.0f});
    if (screens_)
        screens_->HideGamePlay();
    TransitionMgr::ShowLoadEff();
    // The player comes back to the pack as they left it, panned and zoomed.
    const std::optional<Vec3> keptAt =
        levelBaseRoot() ? std::optional(levelBaseRoot()->Position()) : std::nullopt;
    const float keptScale = levelBaseRoot() ? levelBaseRoot()->LocalScale().x : 1.0f;
    co_await ReLoadMap(currentBigLv_);
    if (screens_)
    {
        screens_->ShowMapPanel();
        screens_->ShowBottom(true);
    }
    FrameMapView();
    if (Node* baseRoot = levelBaseRoot(); baseRoot && keptAt)
    {
        // The scale goes in before the position, because how far the pack may be moved depends on
        // its size.
        baseRoot->SetLocalScale(Vec3{keptScale, keptScale, keptScale});
        MapDrag::Instance()->ClampPos(keptAt->xy());
    }
    IMapScreens* screens = screens_;
    FrameDelay::Instance()->DelayFrameDoAction(
        1, [screens] { TransitionMgr::HideLoadEff([screens] { BackOnPack(screens); }); });
}

// Static, and looks the map up without creating it, so a late callback neither uses a destroyed
// map nor starts a new one.
void MapMgr::BackOnPack(IMapScreens* screens)
{
    GameState::SetState(GState::Map);
    if (MapMgr* map = InstanceNotAutoCreate())
        map->LogOnScreen();
    if (screens)
        screens->CheckPlayFinishedEff();
}

bool MapMgr::InGrid(Vec2Int isoPos)
{
    if (isoPos.x >= 0 && isoPos.x < rowNum && isoPos.y >= 0 && isoPos.y < colNum)
        return true;
    Log::Info("没有在地图范围内");
    return false;
}

SmallMapData* MapMgr::GetSmallMapTile(Vec2Int isoPos)
{
    return InGrid(isoPos) ? smallMapData[isoPos.x][isoPos.y].get() : nullptr;
}

// Undoing the base root's pan and zoom first lets the grid formula work at scale 1. With the root
// at the origin and scale 2, world (0, -4.625) becomes local (0, -2.3125) and hits cell (0, 0); at
// scale 1 the same point is in cell (1, 1).
SmallMapData* MapMgr::GetSmallMapTile(Vec2 worldPos)
{
    Node* baseRoot = levelBaseRoot();
    if (!baseRoot)
        return nullptr;
    const Vec3 local = baseRoot->InverseTransformPoint(Vec3{worldPos.x, worldPos.y, 0.0f});
    return GetSmallMapTile(TwoD2ISO(local.xy()));
}

std::unique_ptr<SmallMapData> MapMgr::RemoveSmallMapTile(Vec2Int isoPos)
{
    if (!InGrid(isoPos))
        return nullptr;
    // Ownership passes to the caller and the cell is null afterwards. The preview node and the
    // pack's bounds stay as they are.
    return std::move(smallMapData[isoPos.x][isoPos.y]);
}

void MapMgr::ClearGrid()
{
    for (auto& row : smallMapData)
        for (auto& cell : row)
            cell.reset();
}

Vec2 MapMgr::ISOto2D(Vec2 pos)
{
    return {(pos.x - pos.y) * tileWidthUnit / 2.0f, (pos.x + pos.y) * -tileHeightUnit / 2.0f};
}

// Inverse of ISOto2D: (4, -2.3125) gives (1, 0). Floor rather than a plain cast matters just
// outside the grid, where -0.2 must become -1 and miss instead of being cut to cell 0.
Vec2Int MapMgr::TwoD2ISO(Vec2 p)
{
    const float x = p.x / tileWidthUnit - p.y / tileHeightUnit;
    const float y = -(p.x / tileWidthUnit + p.y / tileHeightUnit);
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

std::string MapMgr::LevelNameOf(int bigLv, int row, int col)
{
    return fmt::format("{0}-{1}", bigLv, row * colNum + col + 1);
}
