#pragma once
// Runs the levelc binary the build made, as the build and the level authors do.
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct LevelcResult
{
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

inline LevelcResult RunLevelc(const std::string& args, bool withStderr = true)
{
    std::string command =
        std::string("\"") + LEVELC_PATH + "\" " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    LevelcResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string Quote(const std::string& path)
{
    return "\"" + path + "\"";
}
