// tablec: builds the configuration table file from its spreadsheet sources and reads it back.
#include "CsvReader.h"
#include "DailyRows.h"
#include "TableDump.h"
#include "TableSources.h"
#include "config/Table.h"
#include "config/TableError.h"
#include "config/TableReader.h"
#include "config/TableWriter.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Exit codes let a calling script tell a mistyped command from a failed run, and a rejected table
// header from both.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitBadHeader = 3;

const char* const Usage = "usage: tablec <command> [--help]\n"
                          "commands:\n"
                          "  export SRC_DIR OUT [--packs DIR]\n"
                          "                      build the table file OUT from the .csv sources in SRC_DIR\n"
                          "  dump FILE           print the table file FILE as JSON\n"
                          "  build-id            print the build id the game's reader expects\n";
const char* const ExportHelp =
    "usage: tablec export SRC_DIR OUT [--packs DIR]\n"
    "Reads DailyLevelData.csv, global.csv, language.csv and LevelData.csv from SRC_DIR (a header\n"
    "line of column names, then one line per row), checks them and writes the table file OUT.\n"
    "Texts must be UTF-8. With --packs, every LevelData row needs its pack file DIR/<MapID>.bytes\n"
    "and every pack file in DIR its row, and every DailyLevelData row's level must be in its pack.\n"
    "DailyLevelData rows are dated (ID YYYY-MM-DD), one day after another, each naming a level\n"
    "(MapPreview) of its pack (MapID) and a name key of language.csv. A text left empty in a\n"
    "language other than c_english is shown in English by the game; each such language is listed\n"
    "on stderr with its keys.\n"
    "Exits 0 on success, 1 naming the file at fault.\n";
const char* const DumpHelp =
    "usage: tablec dump FILE\n"
    "Prints {\"header\": <answer>, <table>: [rows]...} with rows keyed by column name. The header\n"
    "answer is 0 (good), 1 (not a table file), 2 (other version), 3 (other build id) or 4 (digest\n"
    "mismatch). Exits 0; 3 on a header failure (printing only the answer); 1 when the body cannot\n"
    "be read. Texts that are not valid UTF-8 are printed with U+FFFD for each bad byte and named on\n"
    "stderr.\n";
const char* const BuildIdHelp =
    "usage: tablec build-id\nPrints the build id written into and expected of table "
    "files.\n";

// Looks at every position, and each command asks this before validating anything, so `export
// --packs --help` prints the help and not a usage error.
bool WantsHelp(const std::vector<std::string>& args)
{
    for (const auto& a : args)
        if (a == "--help" || a == "-h")
            return true;
    return false;
}

// Returns the exit code so that callers can report and leave in one statement. The text goes to
// stderr, since stdout carries the requested output.
int UsageError(const std::string& message, const char* help)
{
    std::cerr << "tablec: " << message << "\n" << help;
    return ExitUsage;
}

// An empty file counts as read and gives no bytes; judging the content is left to the header
// check. False means the path could not be opened or the stream failed.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the target and renames, so a failed export never leaves half a file.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    // Same folder as the target, so the rename stays within one file system in the usual case and
    // needs no copying.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The surrounding block closes the stream before the rename. Truncating discards whatever
        // an interrupted earlier run left under this name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw SourceError(path.string() + ": cannot be written");
    }
    std::error_code error;
    // The error code form does not throw, which leaves room to delete the temporary file first.
    fs::rename(temporary, path, error);
    if (error)
    {
        // Overwriting `error` is harmless because the failure is already known, and a failed
        // removal would not change the message.
        fs::remove(temporary, error);
        throw SourceError(path.string() + ": cannot be written");
    }
}

// A missing translation does not stop the export (the game shows the English text) but the
// translators need the list.
void ReportUntranslated(const Table& table, const fs::path& sources)
{
    const std::string file = (sources / "language.csv").string();
    for (const auto& [language, keys] : UntranslatedKeys(table))
    {
        std::string list;
        // The separator is added only once the list has content, so keys a and b give "a, b".
        for (const std::string& key : keys)
            list += (list.empty() ? "" : ", ") + key;
        std::cerr << "tablec: " << file << ": " << language << " falls back to c_english for " << keys.size()
                  << (keys.size() == 1 ? " key: " : " keys: ") << list << "\n";
    }
}

// Loads, checks, then writes: the output is not touched until every requested check has passed.
// Problems in the sources arrive as exceptions and end as one line on stderr with exit code 1.
int Export(const std::vector<std::string>& args)
{
    // The comma operator prints first and then yields the exit code as the returned value.
    if (WantsHelp(args))
        return std::cout << ExportHelp, ExitOk;
    std::vector<std::string> positional;
    std::string packs;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // --packs may stand before, between or after the two paths, and the argument following it
        // is consumed as its value. If it is repeated, the last folder counts. Anything else is
        // taken as a path, so an unknown option shows up as a wrong number of paths.
        if (args[i] != "--packs")
            positional.push_back(args[i]);
        else if (i + 1 < args.size())
            packs = args[++i];
        else
            return UsageError("--packs needs a folder", ExportHelp);
    }
    if (positional.size() != 2)
        return UsageError("export takes SRC_DIR and OUT", ExportHelp);
    try
    {
        // Filled by the loader and handed to the daily checks, which need it to name the line of a
        // bad row.
        SourceLines lines;
        const Table table = LoadTableSources(positional[0], &lines);
        CheckTableContent(table, positional[0]);
        CheckDailyRows(table, positional[0], lines);
        // Without --packs, nothing is compared with the level packs, so the sheets can be built
        // alone.
        if (!packs.empty())
        {
            CheckPackFiles(table, positional[0], packs);
            CheckDailyLevels(table, positional[0], lines, packs);
        }
        TableWriter writer;
        writer.WriteTable(table);
        WriteBytes(positional[1], writer.Finish());
        // Comes after the file is in place, because missing translations are a notice and leave
        // the exit code at 0.
        ReportUntranslated(table, positional[0]);
        return ExitOk;
    }
    catch (const std::exception& e)
    {
        std::cerr << "tablec: " << e.what() << "\n";
        return ExitFailed;
    }
}

// Works in two stages, header then body, with separate exit codes, so a file of another kind or
// version is told apart from one whose body is damaged.
int Dump(const std::vector<std::string>& args)
{
    if (WantsHelp(args))
        return std::cout << DumpHelp, ExitOk;
    if (args.size() != 1)
        return UsageError("dump takes FILE", DumpHelp);
    const std::string& path = args[0];
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes))
    {
        std::cerr << "tablec: " << path << ": cannot be read\n";
        return ExitFailed;
    }
    TableReader reader(bytes, path);
    // The body is read from this same reader only after the header was accepted.
    const TableHeaderAnswer answer = Table::CheckHeader(reader);
    if (answer != TableHeaderAnswer::OK)
    {
        // Stdout still gets valid JSON, for example {"header": 2}, so a program reading it can
        // learn the reason.
        std::cout << "{\"header\": " << static_cast<int>(answer) << "}\n";
        std::cerr << "combine file crack!\n";
        return ExitBadHeader;
    }
    Table table;
    try
    {
        table.ReadBody(reader);
    }
    catch (const TableReadError& e)
    {
        std::cerr << "tablec: " << e.what() << "\n";
        return ExitFailed;
    }
    std::vector<std::string> badTexts;
    // The ordered type keeps insertion order, so starting with the header puts it ahead of the
    // tables merged in next.
    nlohmann::ordered_json json{{"header", 0}};
    json.update(TableToJson(table, &badTexts));
    for (const std::string& where : badTexts)
        std::cerr << "tablec: " << path << ": " << where << " is not valid UTF-8; shown with U+FFFD\n";
    // The replace handler matters here: the strict default would throw on the texts just listed,
    // outside any try block. Passing false prints non-ASCII letters as they are instead of as
    // escapes.
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return ExitOk;
}

// Needs no file: the id comes from the Table type built into this program.
int BuildId(const std::vector<std::string>& args)
{
    if (WantsHelp(args))
        return std::cout << BuildIdHelp, ExitOk;
    if (!args.empty())
        return UsageError("build-id takes no arguments", BuildIdHelp);
    std::cout << Table::GetBuildID() << "\n";
    return ExitOk;
}
} // namespace

int main(int argc, char** argv)
{
    // Must come first, since argv[1] and the range starting at argv + 2 below rely on a command
    // being present.
    if (argc < 2)
        return UsageError("no command given", Usage);
    const std::string command = argv[1];
    // Holds only what follows the command, so each command counts its arguments from 0.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Help in the command's place prints the general usage; after a command it is answered by that
    // command with its own text.
    if (command == "--help" || command == "-h")
        return std::cout << Usage, ExitOk;
    if (command == "export")
        return Export(args);
    if (command == "dump")
        return Dump(args);
    if (command == "build-id")
        return BuildId(args);
    return UsageError("unknown command \"" + command + "\"", Usage);
}
