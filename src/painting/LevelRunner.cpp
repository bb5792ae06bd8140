/*
 * Waits frame by frame until the game is up, then builds the named level and hands the screen to
 * it. Update() polls for readiness and starts OpenAsync() once; that coroutine checks the name,
 * loads the level and shows it through nested callbacks, the innermost of which enters the Game
 * state. A bad name fails before anything has changed, while a failed load is undone by
 * BackToPackList(). Separately, the layer-finished event brings on the next layer or the replay
 * while the runner stands in for the panel.
 */
#include "painting/LevelRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "painting/LevelLayout.h"
#include "player/EconomyMgr.h"
#include "player/UserData.h"
#include "shell/base/FrameDelay.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/base/TransitionMgr.h"
#include "telemetry/StatisticsHelper.h"
#include "tileworld/TileResMgr.h"

#include <charconv>

namespace
{
// The big level id as a number; false when the name does not start with one.
bool ParseBigLevel(const std::string& levelName, int& bigLv)
{
    // The number must fill the whole id: "40" parses, "4x" is refused because parsing stops at the
    // x. The size test refuses a name that is nothing but its id. bigLv may hold leading digits
    // even when the result is false, so read it only after true.
    const std::string id = GameMgr::BigLevelOf(levelName);
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), bigLv);
    return !id.empty() && error == std::errc() && end == id.data() + id.size() &&
           id.size() < levelName.size();
}

double Now()
{
    return Engine::Current().GetTime().unscaledTime;
}
} // namespace

LevelRunner* LevelRunner::OpenLevel(const std::string& levelName, bool standInForPanel)
{
    // The name and flag are set after AddComponent(), so Awake() must not count on them. The
    // caller can still set the callbacks, origin and failsRun on the returned runner.
    Node* node = Engine::Current().GetScene().CreateNode("[LevelRunner]");
    auto* runner = node->AddComponent<LevelRunner>();
    runner->levelName = levelName;
    runner->standInForPanel = standInForPanel;
    return runner;
}

void LevelRunner::Awake()
{
    // The boot timeout is counted from here, in unscaled time.
    startTime_ = Now();
    GameResponse::OnTileLayerFinshed.Add(this, &LevelRunner::OnTileLayerFinshed);
}

void LevelRunner::OnDestroy()
{
    // Pairs with the Add() in Awake(), so the event cannot call into a destroyed runner.
    GameResponse::OnTileLayerFinshed.Remove(this, &LevelRunner::OnTileLayerFinshed);
}

void LevelRunner::Update()
{
    if (started_)
        return;
    // The boot ends by leaving the loading state with the level manager and its records up.
    const bool ready = GameMgr::Instance && GameMgr::Instance->GameUserData() && !GameState::IsLoading();
    if (!ready)
    {
        // Fail() also sets started_, so the timeout is reported and the quit requested only once.
        // The quit does not depend on failsRun.
        if (Now() - startTime_ > kBootTimeoutSeconds)
        {
            Fail("the game did not finish starting with its level manager");
            Engine::Current().RequestQuit();
        }
        return;
    }
    // Set before the coroutine starts: it can be suspended in the load for many frames, and
    // Update() must not start a second one meanwhile.
    started_ = true;
    OpenAsync();
}

void LevelRunner::Fail(const std::string& why)
{
    started_ = true;
    failed_ = failsRun;
    Log::Error("{0} {1}: {2}", origin, levelName, why);
}

// The half-built map is cleared and the list put back while the loading cover is still up; only
// then is the cover told to go.
void LevelRunner::BackToPackList()
{
    if (GameMgr::Instance)
        GameMgr::Instance->Clear();
    if (onGiveUp)
        onGiveUp();
    TransitionMgr::HideLoadEff([] { GameState::SetState(GState::MapUI); });
}

Task<> LevelRunner::OpenAsync()
{
    // Both name checks come before the state change and the cover, so failing here leaves nothing
    // to undo.
    int bigLv = 0;
    if (!ParseBigLevel(levelName, bigLv))
    {
        Fail("a level name is a pack id, \"-\" and a number, for example 40-1");
        co_return;
    }
    if (!LevelPackReader::HasLevel(levelName))
    {
        Fail("there is no such level in the level packs");
        co_return;
    }
    GameMgr* mgr = GameMgr::Instance;
    mgr->GameUserData()->SetLastBigLv(bigLv);
    GameState::SetState(GState::Loading);
    TransitionMgr::ShowLoadEff();
    if (TileResMgr::Instance)
        TileResMgr::Instance->CheckMapAtlasIsLoad(bigLv);
    // Only the load is guarded: a std::exception from it becomes a report and a return to the
    // list. Steps after the load are outside this handler.
    try
    {
        co_await mgr->LoadConfigToCreateMapAsync(levelName, false, false, true, false);
    }
    catch (const std::exception& e)
    {
        Fail(e.what());
        BackToPackList();
        co_return;
    }
    if (beforeSetUp)
        beforeSetUp();
    mgr->BeforePaint();
    mgr->AdapterGameView(bigLv);
    // Copies only: the runner may be gone by then, the level manager lives for the run.
    FrameDelay::Instance()->DelayFrameDoAction(
        1,
        [mgr, name = levelName]
        {
            TransitionMgr::HideLoadEff(
                [mgr, name]
                {
                    mgr->ShowMap(
                        [mgr, name]
                        {
                            // Game is entered only once the map has been shown; until then
                            // PlayCamera::Update() takes no input.
                            GameState::SetState(GState::Game);
                            // A level already finished, or one without a record, is not counted as
                            // a start.
                            if (mgr->curMapRecord && !mgr->curMapRecord->isFinish)
                                StatisticsHelper::GameStart(name,
                                                            EconomyMgr::Instance()->GetPaintBucketNum());
                            Log::Info("level {0} is open", name);
                        });
                });
        });
}

void LevelRunner::OnTileLayerFinshed(MapType type)
{
    if (!standInForPanel || !GameMgr::Instance)
        return;
    if (type == MapType::MapScene2)
    {
        // The name is copied because the runner may be destroyed during the delay.
        FrameDelay::Instance()->DelayDoAction(kLayerRevealDelay, [name = levelName]
                                              { GameReplay::Instance()->RePlayPaintedStep(name); });
        return;
    }
    // The last layer was handled above, so ground leads to MapScene and MapScene to MapScene2. The
    // manager is looked up again after the delay, as it may be gone by then.
    const MapType next = type == MapType::MapGround ? MapType::MapScene : MapType::MapScene2;
    FrameDelay::Instance()->DelayDoAction(kLayerRevealDelay,
                                          [next]
                                          {
                                              if (GameMgr::Instance)
                                                  GameMgr::Instance->ShowMapSceneEmpty(next);
                                          });
}
