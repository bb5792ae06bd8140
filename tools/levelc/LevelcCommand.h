#pragma once
// One subcommand of levelc. Each lives in its own file and is listed in main.cpp.
#include <string>
#include <vector>

struct LevelcCommand
{
    const char* name;
    const char* summary; // one line for the command list
    const char* usage;   // full help text of the subcommand
    // Gets the arguments after the subcommand name; returns the exit code.
    int (*run)(const std::vector<std::string>& args);
};

const LevelcCommand& DumpCommand();
const LevelcCommand& EncodeCommand();
const LevelcCommand& CompileCommand();
const LevelcCommand& CreatePackCommand();
const LevelcCommand& RenamePackCommand();
const LevelcCommand& MoveLevelCommand();
const LevelcCommand& RemoveLevelCommand();
const LevelcCommand& ConvertLegacyCommand();
const LevelcCommand& ImportImageCommand();
const LevelcCommand& ResaveCommand();
const LevelcCommand& RenderLinksCommand();
const LevelcCommand& RenderPreviewsCommand();
const LevelcCommand& RenderDailyCommand();
const LevelcCommand& ContactSheetCommand();

// Shared by the subcommands: a one-line error on stderr naming the subcommand.
int LevelcFail(const char* command, const std::string& message);
