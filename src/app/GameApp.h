#pragma once
// The game program: reads the options, opens the player's store and the resource folder,
// assembles the engine with the window or headless backend, puts the boot component in the
// scene and runs frames until the run ends, when it sends the quit hooks as a closed window
// would.
#include "engine/timer/NodeLink.h"
#include "shell/base/LaunchOptions.h"

#include <memory>
#include <string>

class Engine;
class FrameTimeLog;
class GameStart;
class Platform;

class GameApp
{
public:
    // The process exit codes, as the README lists them.
    static constexpr int kExitRunFailed = 1;
    static constexpr int kExitBadFlag = 2;
    static constexpr int kExitCannotStart = 3;
    static constexpr int kExitLevelNotOpened = 4;
    static constexpr int kExitPaintedNothing = 5;

    explicit GameApp(LaunchOptions options, std::string programPath);
    // The process exit code.
    int Run();

private:
    std::string ResourceFolder() const;
    std::string DataFolder() const;
    int PrintRecords();
    bool LoadSettings();

    // What drives a run besides the player: links to the nodes the run's verdict reads.
    struct Drivers
    {
        NodeLink levelRunner;
        NodeLink packBot;
        NodeLink painter;
        NodeLink tour;
    };
    std::unique_ptr<Platform> OpenPlatform() const;
    Drivers StartDrivers(Engine& engine, FrameTimeLog& frameTimes);
    int ExitCode(const GameStart& boot, const Drivers& drivers, Platform& platform,
                 FrameTimeLog& frameTimes) const;

    LaunchOptions options_;
    std::string programPath_;
};
