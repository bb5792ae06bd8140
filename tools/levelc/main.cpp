// levelc: the command-line tool for level packs.
#include "tools/levelc/LevelcCommand.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The one list behind both the help and the dispatch: a command missing here cannot be run. Its
// order is the order of the help.
const LevelcCommand* const kCommands[] = {
    &DumpCommand(),         &EncodeCommand(),      &CompileCommand(),     &CreatePackCommand(),
    &RenamePackCommand(),   &MoveLevelCommand(),   &RemoveLevelCommand(), &ConvertLegacyCommand(),
    &ImportImageCommand(),  &ResaveCommand(),      &RenderLinksCommand(), &RenderPreviewsCommand(),
    &ContactSheetCommand(), &RenderDailyCommand(),
};

void PrintHelp(std::FILE* out)
{
    std::fprintf(
        out, "usage: levelc <command> [arguments]   (levelc <command> --help for details)\n\ncommands:\n");
    for (const LevelcCommand* command : kCommands)
        std::fprintf(out, "  %-14s %s\n", command->name, command->summary);
}
} // namespace

// Returns 1 so that a command can print its error and leave in one statement. Exit code 2 is kept
// for main's own cases, no command or an unknown one.
int LevelcFail(const char* command, const std::string& message)
{
    std::fprintf(stderr, "levelc %s: %s\n", command, message.c_str());
    return 1;
}

int main(int argc, char** argv)
{
    // Only problems belong on the tool's stderr.
    Log::SetUserFilter(LogLevel::Warning);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
    {
        PrintHelp(stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help")
    {
        PrintHelp(stdout);
        return 0;
    }
    for (const LevelcCommand* command : kCommands)
    {
        // args[0] is a std::string, so this compares the text and not the pointers.
        if (args[0] != command->name)
            continue;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // A help flag anywhere after the command wins and nothing is run, so "remove-level 3-5
        // --help" removes nothing.
        for (const std::string& arg : rest)
        {
            if (arg == "--help" || arg == "-h")
            {
                std::fputs(command->usage, stdout);
                return 0;
            }
        }
        // The command gets its arguments without its own name, and its result becomes the exit
        // code.
        return command->run(rest);
    }
    std::fprintf(stderr, "levelc: unknown command '%s' (levelc --help lists them)\n", args[0].c_str());
    return 2;
}
