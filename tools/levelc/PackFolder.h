#pragma once
// What the authoring subcommands share: the --data folder of packs they read and write, and
// the errors of the level file manager turned into one line of the subcommand.
#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

class PackFolder
{
public:
    using Option = std::pair<const char*, std::string*>; // "--name", where its value goes

    // Splits `--data DIR` and the given options off the arguments; false with `error` set.
    static bool ParseArgs(const std::vector<std::string>& args, std::vector<Option> options,
                          std::vector<std::string>& positional, std::string& data, std::string& error);
    // Data in DefaultResources(): the packs the build compiled for the game.
    static std::string DefaultData();
    // The game's default resource folder, resources beside the levelc binary (else in the
    // working folder): the templates and atlases levels are built from.
    static std::string DefaultResources();
    // Loads every pack of the folder and points the level file manager's saves at it.
    static bool Open(const std::string& data, std::string& error);
    // A level name is a pack id, "-" and the level's place 1 to 16 on the pack's map ("3-5");
    // anything else is refused with `error` saying so, since the game could never show it.
    static bool CheckLevelName(const std::string& name, std::string& error);
    // Whether Open found a pack of that id.
    static bool Has(const std::string& id);
    // The ids Open loaded, in the folder's order.
    static const std::vector<std::string>& Loaded() { return loaded_; }

private:
    static inline std::vector<std::string> loaded_;
};

// While alive, keeps the first error the level file manager logs and passes warnings on to
// stderr under the subcommand's name.
class LogCapture
{
public:
    explicit LogCapture(const char* command);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& FirstError() const { return firstError_; }
    // The first error, or `fallback` when nothing was logged.
    std::string ErrorOr(const std::string& fallback) const
    {
        return firstError_.empty() ? fallback : firstError_;
    }

private:
    std::string firstError_;
    Log::Sink previous_;
};
