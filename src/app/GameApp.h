#pragma once
// The game program: reads the options, opens the player's store and the resource folder,
// assembles the engine with the window or headless backend, puts the boot component in the
// scene and runs frames until the run ends, when it sends the quit hooks as a closed window
// would.
#include "shell/LaunchOptions.h"

#include <string>

class GameApp
{
public:
    explicit GameApp(LaunchOptions options, std::string programPath);
    // The process exit code.
    int Run();

private:
    std::string ResourceFolder() const;
    std::string DataFolder() const;
    int PrintRecords();
    bool LoadSettings();

    LaunchOptions options_;
    std::string programPath_;
};
