/*
 * Gives the subcommands their shared groundwork: reading arguments, finding and loading the folder
 * of packs, and catching log errors. Open fills the list of loaded pack ids that Has searches, so
 * it has to come first. LogCapture replaces the log sink for as long as it lives.
 */
#include "tools/levelc/PackFolder.h"

#include "tools/levelc/LevelSourceParser.h"

#include "engine/resources/ResourceFolder.h"
#include "level/runtime/LevelFileMgr.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace fs = std::filesystem;

bool PackFolder::ParseArgs(const std::vector<std::string>& args, std::vector<Option> options,
                           std::vector<std::string>& positional, std::string& data, std::string& error)
{
    // The data folder joins the caller's options, so one lookup serves them all. The pointers must
    // stay valid during the call.
    options.emplace_back("--data", &data);
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        std::string* target = nullptr;
        for (const auto& [name, value] : options)
            if (arg == name)
                target = value;
        // The argument after an option is its value whatever it looks like, even with a leading
        // dash. A lone "-" counts as positional.
        if (target)
        {
            if (i + 1 == args.size())
            {
                error = arg + " needs a value";
                return false;
            }
            *target = args[++i];
        }
        else if (arg.size() > 1 && arg[0] == '-')
        {
            error = "unknown option " + arg;
            return false;
        }
        else
            positional.push_back(arg);
    }
    if (data.empty())
        data = DefaultData();
    return true;
}

std::string PackFolder::DefaultResources()
{
    return ResourceFolder::DefaultRoot().string();
}

std::string PackFolder::DefaultData()
{
    return (fs::path(DefaultResources()) / "Data").string();
}

bool PackFolder::Open(const std::string& data, std::string& error)
{
    std::error_code ec;
    // With an error code, is_directory returns false on failure and does not throw.
    if (!fs::is_directory(data, ec))
    {
        error = data + ": no such folder of level packs (--data DIR)";
        return false;
    }
    try
    {
        loaded_ = LevelFileMgr::LoadFolder(data);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    // Reached only when loading did not throw.
    LevelFileMgr::SetSaveFolder(data);
    return true;
}

bool PackFolder::CheckLevelName(const std::string& name, std::string& error)
{
    std::string bigId;
    int cell = 0;
    if (LevelSourceParser::SplitLevelName(name, bigId, cell))
        return true;
    error = "'" + name + "' is not a level name (a pack id, \"-\" and 1 to 16, for example 3-5)";
    return false;
}

bool PackFolder::Has(const std::string& id)
{
    return std::find(loaded_.begin(), loaded_.end(), id) != loaded_.end();
}

// The first error is held back for the subcommand to report. Later errors and warnings go to
// stderr, and info is dropped. The sink keeps this object's address, so the object must stay where
// it is.
LogCapture::LogCapture(const char* command)
{
    previous_ = Log::SetSink(
        [this, command](LogLevel level, std::string_view text)
        {
            if (level == LogLevel::Error && firstError_.empty())
                firstError_ = text;
            else if (level != LogLevel::Info)
                std::fprintf(stderr, "levelc %s: %s: %.*s\n", command,
                             std::string(Log::LevelName(level)).c_str(), static_cast<int>(text.size()),
                             text.data());
        });
}

LogCapture::~LogCapture()
{
    // Captures that overlap must end in reverse order, or an older sink is put back too early.
    Log::SetSink(std::move(previous_));
}
