#pragma once
// The game program: reads the options, opens the player's store and the resource folder,
// assembles the engine with the window or headless backend, puts the boot component in the
// scene and runs frames until the run ends, when it sends the quit hooks as a closed window
// would.
#include "shell/base/LaunchOptions.h"

#include <memory>
#include <string>

class Engine;
class FrameTimeLog;
class GameStart;
class Platform;
class RunClock;
class RunDrivers;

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

    // Tells why the run failed, and answers its exit code.
    static int Verdict(int code, const std::string& why);

private:
    std::string ResourceFolder() const;
    std::string DataFolder() const;
    void ApplyProcessOptions() const;
    int PrintRecords();
    bool FindResources() const;
    bool LoadSettings();
    // A picture of --import-image that cannot be a level fails before anything is written.
    bool CheckImportImage() const;
    bool OpenFrameTimes(FrameTimeLog& frameTimes) const;

    std::unique_ptr<Platform> OpenPlatform() const;
    // The run on an open platform, with the process-wide hooks it needs installed for its length.
    int RunOn(Platform& platform, RunClock& clock, FrameTimeLog& frameTimes);
    // The scene the boot starts from: the main camera, the celebration effects and the boot.
    const GameStart& BuildScene(Engine& engine) const;
    void RunFrames(Engine& engine, Platform& platform, RunClock& clock, FrameTimeLog& frameTimes);
    int ExitCode(const GameStart& boot, const RunDrivers& drivers, Platform& platform,
                 FrameTimeLog& frameTimes) const;

    LaunchOptions options_;
    std::string programPath_;
};
