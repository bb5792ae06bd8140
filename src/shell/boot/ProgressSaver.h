#pragma once
// Saves the records and the replay steps at safe points, not only at pause and quit, so that a
// crash or a killed process loses little: after a layer or a level is finished, when the player
// leaves a level, and every minute of play in which something changed. Never while the pointer is
// down, so a drag is never cut by a save.
#include "engine/core/Component.h"
#include "shell/base/GState.h"
#include "shell/base/MapType.h"

#include <string>

class UserData;

class ProgressSaver : public ComponentOf<ProgressSaver>
{
public:
    static constexpr double kIntervalSeconds = 60.0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The records this component writes; they must outlive it. Nothing is saved without them.
    void SetRecords(UserData* records) { records_ = records; }
    int SaveCount() const { return saves_; }

private:
    void OnLayerFinished(MapType type);
    void OnLevelFinished(const std::string& levelName, const std::string& bigLevel);
    void OnJumpScene(GState state);
    void OnChanged(float progress);
    void OnBucketsChanged();
    void Save();

    UserData* records_ = nullptr;
    bool savePending_ = false;
    // A finished layer or level is saved a frame later: its own frame already opens the next
    // layer or the end screen, and a save late in a long session takes several milliseconds.
    bool holdAFrame_ = false;
    bool changed_ = false;
    bool inLevel_ = false;
    double sinceSave_ = 0;
    int saves_ = 0;
};
