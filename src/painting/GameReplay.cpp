/*
 * Loads the recorded painting steps at start, appends to them while the player paints, and plays
 * one level's steps back as a timed animation. A replay start resets the recorded tiles and queues
 * raw pointers to them. A frame routine then calls Step, which takes from the ground queue first
 * and the scene queue second, as fast as the real time since the start demands. A run ends in
 * Finish, which tells the listeners, or quietly through Stop or the loss of the level.
 */
#include "painting/GameReplay.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "painting/CellKey.h"
#include "player/KeyValueRecordStore.h"
#include "player/RecordBackup.h"
#include "shell/base/GameResponse.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace
{
constexpr float kOffsetY = 0.3f;

double RealNow()
{
    return Engine::Current().GetTime().unscaledTime;
}
} // namespace

void GameReplay::OnDestroy()
{
    // The routine captures `this`, so it has to be stopped while the object still exists.
    Stop();
    SceneSingleton<GameReplay>::OnDestroy();
}

void GameReplay::GetData()
{
    KeyValueStore& store = KeyValueStore::Shared();
    std::string text = store.GetText(Replay_Key);
    std::vector<std::string> problems;
    // An empty text can also mean that the key holds a value of another kind; that value is
    // fetched so that it can be backed up and still parsed for levels.
    if (text.empty())
        if (std::optional<std::string> unreadable = store.GetUnreadable(Replay_Key))
        {
            text = std::move(*unreadable);
            problems.emplace_back("the store holds it as a value of another kind");
        }
    m_LvReplayData = LevelReplayData::FromJson(text, problems);
    if (problems.empty())
        return;
    KeyValueRecordStore records(store);
    // The backup is made here, at load, because the next SaveData writes over Replay_Key with only
    // the levels that could be read.
    const std::string backupKey = KeepUnreadableText(records, Replay_Key, text);
    std::string reasons;
    for (const std::string& problem : problems)
        reasons.append(reasons.empty() ? "" : "; ").append(problem);
    Log::Error("The stored \"{0}\" is unreadable ({1}); kept it under \"{2}\" and kept the steps of the {3} "
               "levels that read",
               Replay_Key, reasons, backupKey, m_LvReplayData.m_allLevelPaintedSteps.Size());
}

void GameReplay::SaveData()
{
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetText(Replay_Key, m_LvReplayData.WriteForSave());
    store.Save();
}

void GameReplay::AddPaintedStep(const std::string& lvName, const std::string& TileKey,
                                const std::string& iso_pos)
{
    m_LvReplayData.AddStep(lvName, TileKey, iso_pos);
}

void GameReplay::ClearPaintedStep()
{
    m_replayGroundStack.clear();
    m_replaySceneStack.clear();
}

// Stop leaves the queues filled, so they are emptied separately before the new steps go in. A
// level without steps gives a step count of 0 and an interval of 0; the first Step then finishes
// at once, and onComplete runs before this method returns.
void GameReplay::RePlayPaintedStep(const std::string& lvName, std::function<void()> onComplete)
{
    // One animation at a time: a second start replaces the first.
    Stop();
    ClearPaintedStep();
    ++runCount_;
    isRuning_ = true;
    const ReplayData& steps = m_LvReplayData.GetLevelPaintedStep(lvName);
    PrepareGround(steps);
    PrepareScenes(steps);

    stepCount_ = m_replayGroundStack.size() + m_replaySceneStack.size();
    played_ = 0;
    // With 40 queued steps and 2 seconds, one step falls due every 0.05 seconds. The zero case
    // avoids a division by zero.
    interval_ = stepCount_ > 0 ? repalyTime / static_cast<float>(stepCount_) : 0.0f;
    onComplete_ = std::move(onComplete);
    // Without an open level the link stays unset, and Step then skips its check for a lost level.
    levelLink_ = TileMgr::instance && TileMgr::instance->LevelBase()
                     ? NodeLink(TileMgr::instance->LevelBase())
                     : NodeLink();
    startTime_ = RealNow();
    Log::Info("replay of {0} started", lvName);
    // The first step runs at once, like a routine started in this frame.
    if (Step())
        m_replayRoutine = FrameRoutines::Get().Start([this] { return Step(); });
}

void GameReplay::PrepareGround(const ReplayData& steps)
{
    const ReplayData::StepList* cells = steps.GetPaintedSteps(TileMgr::Key_Tile1);
    if (!cells)
        return;
    for (const std::string& cell : *cells)
    {
        ISOTileData* tile = GridTileAt(TileMgr::Key_Tile1, cell);
        // A recorded cell may have no tile in the open grid; it is skipped and takes no share of
        // the replay time.
        if (!tile)
            continue;
        // A drop still under way ends first, so that the raise starts from the resting place.
        TweenService::Kill(tile->colorSp->GetNode(), true);
        tile->BeforePaint(kOffsetY);
        tile->defaultSp->SetEnabled(false);
        m_replayGroundStack.push_back(tile);
    }
}

void GameReplay::PrepareScenes(const ReplayData& steps)
{
    for (const std::string& key : TileMgr::TileKeys)
    {
        const ReplayData::StepList* cells = steps.GetPaintedSteps(key);
        if (!cells)
            continue;
        for (const std::string& cell : *cells)
        {
            ISOTileData* tile = GridTileAt(key, cell);
            if (!tile)
                continue;
            // Each part is queued as its own step, so a tile with three parts counts three times
            // in stepCount_.
            for (ISOSceneData* part : tile->GetScenes())
            {
                if (!part)
                    continue;
                TweenService::Kill(part->defaultSp->GetNode(), true);
                part->BeforePaint(kOffsetY);
                m_replaySceneStack.push_back(part);
            }
        }
    }
}

bool GameReplay::Step()
{
    // This check comes before PlayNext because the queues hold raw pointers. Neither onComplete_
    // nor OnReplayFinished is called on this path.
    if (levelLink_.IsSet() && !levelLink_.Alive())
    {
        // The level was left under the animation: nothing is left to show.
        ClearPaintedStep();
        isRuning_ = false;
        m_replayRoutine = 0;
        return false;
    }
    // Frame times are sums of steps; a due time met to a microsecond is met.
    const double elapsed = RealNow() - startTime_ + 1e-6;
    // Step n is due at n times the interval. With 4 steps over 2 seconds they fall due at 0, 0.5,
    // 1.0 and 1.5; a frame arriving at 1.1 with one step played plays the next two, and Finish
    // comes at 2.0.
    while (played_ < stepCount_ && static_cast<double>(played_) * interval_ <= elapsed && PlayNext())
        ++played_;
    // The last step keeps its interval too, so that the whole replay spreads over `repalyTime`.
    if (played_ < stepCount_ || static_cast<double>(stepCount_) * interval_ > elapsed)
        return true;
    Finish();
    return false;
}

bool GameReplay::PlayNext()
{
    if (!m_replayGroundStack.empty())
    {
        ISOTileData* tile = m_replayGroundStack.front();
        m_replayGroundStack.pop_front();
        tile->PaintGround(true, kOffsetY);
        return true;
    }
    if (m_replaySceneStack.empty())
    {
        // Emptied under the animation: what is left is done.
        played_ = stepCount_;
        return false;
    }
    ISOSceneData* part = m_replaySceneStack.front();
    m_replaySceneStack.pop_front();
    part->Paint(true, kOffsetY);
    return true;
}

void GameReplay::Finish()
{
    // The callback is moved out before it runs, because it may call RePlayPaintedStep or Stop, and
    // both assign onComplete_.
    std::function<void()> onComplete = std::move(onComplete_);
    onComplete_ = nullptr;
    uint64_t run = runCount_;
    if (onComplete)
        onComplete();
    GameResponse::OnReplayFinished.Invoke();
    // If a callback of run 7 starts run 8, the counts differ, and clearing the flag and the
    // routine id here would make the new replay look stopped and leave Stop unable to end it.
    if (run == runCount_)
    {
        isRuning_ = false;
        m_replayRoutine = 0;
    }
    Log::Info("回放结束");
}

void GameReplay::Stop()
{
    // Id 0 means that no routine is registered, as when the first Step already ended the replay.
    if (m_replayRoutine != 0)
        FrameRoutines::Get().Stop(m_replayRoutine);
    m_replayRoutine = 0;
    onComplete_ = nullptr;
    isRuning_ = false;
}
