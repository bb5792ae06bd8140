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

// `launcher` starts the game, to run it under limits such as "prlimit --fsize=49152".
inline GameRun RunGame(const std::string& arguments, const std::string& launcher = {})
{
    std::string command = launcher + " " + ISOPAINT_PATH + " " + arguments + " 2>&1";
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

#include <csignal>
#include <unistd.h>

// The game running in the background, its output read line by line; killed when dropped.
class RunningGame
{
public:
    explicit RunningGame(const std::string& arguments)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0)
        {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::string command = std::string("exec ") + ISOPAINT_PATH + " " + arguments;
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~RunningGame()
    {
        Kill();
        if (out_)
            fclose(out_);
    }
    // Reads until a line contains `text`; false when the game ended first.
    bool WaitForLine(const std::string& text)
    {
        char line[4096];
        while (out_ && fgets(line, sizeof line, out_))
        {
            output += line;
            if (std::string(line).find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // Whether the game is still running; once it has ended it is reaped.
    bool Running()
    {
        if (pid_ <= 0)
            return false;
        if (waitpid(pid_, nullptr, WNOHANG) == 0)
            return true;
        pid_ = -1;
        return false;
    }
    // Ends the game the hard way, as a crash or the system would: no quit hooks run.
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    std::string output;

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};
