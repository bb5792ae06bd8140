#pragma once
// Remembers, for every level, the order in which its tiles were painted, keeps it across runs
// under the store key "Replay", and plays it back as a short animation: ground tiles first, then
// the decorations of layer "Two" and of layer "Three", spread over `repalyTime` seconds of real
// time.
#include "engine/timer/FrameRoutines.h"
#include "engine/timer/NodeLink.h"
#include "painting/LevelReplayData.h"
#include "shell/base/SceneSingleton.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class ISOSceneData;
class ISOTileData;

class GameReplay : public SceneSingleton<GameReplay>
{
public:
    static constexpr const char* Replay_Key = "Replay";

    float repalyTime = 2.0f;
    std::deque<ISOTileData*> m_replayGroundStack;
    std::deque<ISOSceneData*> m_replaySceneStack;
    LevelReplayData m_LvReplayData;

    void OnInit() override { GetData(); }
    void OnDestroy() override;

    // An absent, empty or unreadable text gives an empty record; an unreadable one is kept
    // under its own key first, so that no stored step is lost.
    void GetData();
    // Writes every level's steps under "Replay" and commits the store; the text of a level whose
    // steps have not changed since the last save is copied from that save.
    void SaveData();

    void AddPaintedStep(const std::string& lvName, const std::string& TileKey, const std::string& iso_pos);
    // Empties the replay queues; the stored steps stay.
    void ClearPaintedStep();
    // Sets the open level's recorded tiles back to empty and starts the animation.
    void RePlayPaintedStep(const std::string& lvName, std::function<void()> onComplete = nullptr);
    // Stops the animation without its completion; tiles not yet replayed stay hidden.
    void Stop();

    bool IsRuning() const { return isRuning_; }
    // Seconds between two replayed steps of the running animation.
    float StepInterval() const { return interval_; }
    // Real time at which the running (or the last) replay started.
    double StartTime() const { return startTime_; }

private:
    void PrepareGround(const ReplayData& steps);
    void PrepareScenes(const ReplayData& steps);
    // One frame of the animation: every step due by now, counted from the start, so that frames
    // longer than the interval play several; false once it has ended.
    bool Step();
    // Plays the first queued step; false when both queues are empty.
    bool PlayNext();
    void Finish();

    bool isRuning_ = false;
    // Counts starts, so that a completion that starts the next replay keeps it running.
    uint64_t runCount_ = 0;
    RoutineId m_replayRoutine = 0;
    float interval_ = 0;
    size_t stepCount_ = 0;
    size_t played_ = 0;
    double startTime_ = 0;
    std::function<void()> onComplete_;
    // The replayed level; the animation ends quietly when it goes.
    NodeLink levelLink_;
};
