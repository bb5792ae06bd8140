// levelc encode JSON OUT: the pack that dump describes, written as a pack file.
#include "tools/levelc/ArtCatalog.h"
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackChecker.h"
#include "tools/levelc/PackFolder.h"

#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"

#include <cstdio>
#include <filesystem>

namespace
{
constexpr const char* kName = "encode";

// Empty paths mean "not given" until ParseOptions has put in the defaults.
struct Options
{
    std::string input;
    std::string output;
    std::string atlasDir;
    std::string palette;
    bool unchecked = false;
};

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    std::vector<std::string> rest;
    // --unchecked takes no value, while the options handed to ParseArgs below each take one, so it
    // is picked out first and everything else is passed on in its order.
    for (const std::string& arg : args)
        if (arg == "--unchecked")
            options.unchecked = true;
        else
            rest.push_back(arg);
    std::vector<std::string> positional;
    std::string data; // not used: encode reads and writes the files it is given
    if (!PackFolder::ParseArgs(rest, {{"--atlas-dir", &options.atlasDir}, {"--palette", &options.palette}},
                               positional, data, error))
    {
        error += " (levelc encode --help)";
        return false;
    }
    if (positional.size() != 2)
    {
        error = "expects two arguments, the JSON file and the pack to write (levelc encode --help)";
        return false;
    }
    options.input = positional[0];
    options.output = positional[1];
    // The two defaults start from different places: the atlases are looked for in levelc's own
    // resources, the palette from the working folder. Run from elsewhere, the command needs
    // --palette.
    if (options.atlasDir.empty())
        options.atlasDir = (std::filesystem::path(PackFolder::DefaultResources()) / "MapAtlas").string();
    if (options.palette.empty())
        options.palette = "content/palette/palette.json";
    return true;
}

// The rules of compile, so that a pack written by hand plays like a compiled one.
bool CheckPack(const LevelMapFile& pack, const Options& options, std::string& error)
{
    ArtCatalog art;
    // The palette is loaded first and a failure stops there, so `error` names one file. The option
    // names are added because the path may be a default the user never typed.
    if (!art.LoadPalette(options.palette, error) || !art.LoadAtlasDir(options.atlasDir, error))
    {
        error += " (--palette FILE, --atlas-dir DIR)";
        return false;
    }
    SourceErrors errors;
    // The input path is passed along with the pack so that the checker's messages can name the
    // file.
    if (PackChecker::Check(pack, options.input, art, errors))
        return true;
    for (const std::string& line : errors.Lines())
        std::fprintf(stderr, "levelc encode: %s\n", line.c_str());
    // The single problems have been printed by now; `error` carries only the total, for instance
    // "3 error(s); out.bytes not written", which RunEncode passes to LevelcFail.
    error = std::to_string(errors.Count()) + " error(s); " + options.output + " not written";
    return false;
}

// Goes from JSON text to pack to bytes and opens the output last, so a failure in reading,
// checking or encoding leaves an existing output file untouched.
int RunEncode(const std::vector<std::string>& args)
{
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error))
        return LevelcFail(kName, error);
    const std::string& input = options.input;
    const std::string& output = options.output;
    std::string text;
    if (!JsonHelper::ReadFile(input, text))
        return LevelcFail(kName, input + ": cannot read the file");

    std::unique_ptr<LevelMapFile> pack;
    try
    {
        // Catches std::exception because the text may fail in two ways, as JSON or as a pack; both
        // end in one message that names the input.
        pack = JsonHelper::ToObject<LevelMapFile>(text, JsonLib::Json);
    }
    catch (const std::exception& e)
    {
        return LevelcFail(kName, input + ": " + e.what());
    }
    // A null pointer is a result and not an exception, and it has to be stopped here because
    // CheckPack takes the pack by reference.
    if (!pack)
        return LevelcFail(kName, input + ": the file is empty");
    // With --unchecked the palette and the atlas indexes are not even read, so encoding then works
    // without them.
    if (!options.unchecked && !CheckPack(*pack, options, error))
        return LevelcFail(kName, error);

    std::vector<std::uint8_t> bytes;
    try
    {
        // Encoding has its own `try` because an unchecked pack can get this far with content the
        // checker would have refused.
        bytes = JsonHelper::ToMessagePack(pack.get());
    }
    catch (const std::exception& e)
    {
        return LevelcFail(kName, input + ": " + e.what());
    }
    // The bytes are passed with their length, so zero bytes inside the pack do not cut it short.
    if (!JsonHelper::WriteFile(output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        return LevelcFail(kName, output + ": cannot write the file");
    return 0;
}
} // namespace

const LevelcCommand& EncodeCommand()
{
    static const LevelcCommand command{
        kName, "write a level pack from its JSON form",
        "usage: levelc encode JSON OUT [--atlas-dir DIR] [--palette FILE] [--unchecked]\n"
        "\n"
        "Reads a pack in the JSON form that 'levelc dump' prints and writes it to OUT as a level pack:\n"
        "its msgpack body, LZ4-compressed in the pack envelope when the body is 64 bytes or more.\n"
        "Missing members are absent (a missing part scale is 1).\n"
        "\n"
        "The pack must keep the rules of 'levelc compile' (level names, a full ground, colours and\n"
        "sprites that exist, footprints inside the grid and apart, decorations linked to tiles that\n"
        "exist, numbers from 1 without gaps); every problem is printed and nothing is written.\n"
        "\n"
        "  --atlas-dir DIR   the atlas indexes sprites are checked against (default: resources/MapAtlas\n"
        "                    beside levelc)\n"
        "  --palette FILE    the colour names (default: content/palette/palette.json)\n"
        "  --unchecked       write the pack as it is, for codec fixtures the game need not play\n",
        RunEncode};
    return command;
}
