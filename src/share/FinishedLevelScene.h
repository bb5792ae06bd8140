#pragma once
// A scene of its own in which levels of the game's packs are built finished, as the world map's
// previews build them, for exporting their replays without starting the game. One at a time:
// building the next level replaces the last.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <string>

class GameMgr;

class FinishedLevelScene
{
public:
    // Reads every pack of the resource folder (Resources::Root()) and the tile templates.
    FinishedLevelScene();
    ~FinishedLevelScene();
    FinishedLevelScene(const FinishedLevelScene&) = delete;
    FinishedLevelScene& operator=(const FinishedLevelScene&) = delete;

    // False with `error` for a name that is no level of the packs, or a level that cannot be built.
    bool Build(const std::string& levelName, std::string& error);

private:
    ManualClock clock_;
    Engine engine_;
    GameMgr* mgr_ = nullptr;
};
