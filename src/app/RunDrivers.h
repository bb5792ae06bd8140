#pragma once
// What drives a run besides the player, as the options ask: the level or pack it opens, the bots
// that play and the screen probe. Made once the boot is in the scene; at the end of the run it
// tells whether one of them failed.
#include "engine/timer/NodeLink.h"

#include <string>

class FrameTimeLog;
struct LaunchOptions;

class RunDrivers
{
public:
    RunDrivers(const LaunchOptions& options, FrameTimeLog& frameTimes);

    // The exit code of the first driver that failed, in the order the README lists the codes;
    // 0 when none did.
    int ExitCode() const;

private:
    // Opens the level of --level or of a link handed over at start; answers its name, empty
    // when none was asked for.
    std::string OpenLevel();
    void StartPackBots(FrameTimeLog& frameTimes);
    void StartPainter(bool levelAsked);
    void StartProbe();

    const LaunchOptions& options_;
    NodeLink levelRunner_;
    NodeLink packBot_;
    NodeLink painter_;
    NodeLink tour_;
    NodeLink imports_;
};
