#pragma once
// Runs the built game as a player's machine would and collects what it printed.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

struct GameRun
{
    int exitCode = -1;
    std::string output;
};

inline GameRun RunGame(const std::string& arguments)
{
    std::string command = std::string(ISOPAINT_PATH) + " " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh data directory per test, removed afterwards.
struct TempDataDir
{
    std::filesystem::path path;
    explicit TempDataDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("isopaint-e2e-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path);
    }
    ~TempDataDir() { std::filesystem::remove_all(path); }
    std::string Arg() const { return "--data-dir " + path.string(); }
};
