// levelc dump PACK: the pack as JSON on stdout.
#include "tools/levelc/LevelcCommand.h"

#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"

#include <cstdio>

namespace
{
// Decodes the whole pack before it prints, so a damaged file leaves stdout empty and a program
// reading the output never gets half a document.
int RunDump(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return LevelcFail("dump", "expects one argument, the pack file (levelc dump --help)");
    const std::string& path = args[0];
    std::string bytes;
    if (!JsonHelper::ReadFile(path, bytes))
        return LevelcFail("dump", path + ": cannot read the file");
    // Reported apart from decoding errors, so that an empty file gets a plain message and not a
    // decoder's complaint.
    if (bytes.empty())
        return LevelcFail("dump", path + ": the file is empty");

    std::unique_ptr<LevelMapFile> pack;
    try
    {
        // The span only looks at `bytes` and copies nothing, so that string has to live until the
        // decoding is done.
        pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    catch (const LevelDecodeError& error)
    {
        return LevelcFail("dump", path + ": " + error.what());
    }
    // A pack may decode to a null pointer, which is printed as the JSON value null. The ordered
    // type keeps members in the order they were added; the default JSON type would sort them by
    // name.
    nlohmann::ordered_json json = pack ? nlohmann::ordered_json(*pack) : nlohmann::ordered_json(nullptr);
    std::string text = JsonHelper::DumpJson(json, 2);
    text += '\n';
    // Written by length, so the text is never read as a format string.
    std::fwrite(text.data(), 1, text.size(), stdout);
    // The text may still sit in the stream's buffer, so a full disk or a closed pipe can show up
    // only at the flush.
    return std::fflush(stdout) == 0 ? 0 : LevelcFail("dump", "cannot write to stdout");
}
} // namespace

const LevelcCommand& DumpCommand()
{
    static const LevelcCommand command{
        "dump", "print a level pack as JSON",
        "usage: levelc dump PACK\n"
        "\n"
        "Decodes the level pack PACK and prints it as JSON on stdout:\n"
        "  {\"BigName\": ..., \"levelData\": {LEVEL: {\"mapData\": {LAYER: {CELL: TILE}},\n"
        "                                      \"allScenePartDict\": {SCENE: [PART, ...]}}}}\n"
        "A tile is {\"kind\": \"G\", \"num\": N, \"colorName\": TEXT} or {\"kind\": \"S\", \"num\": N, "
        "\"type\": TEXT};\n"
        "a part is {\"name\", \"x\", \"y\", \"linkTile\", \"s\", \"o\"}. Absent values are null; members "
        "keep the\n"
        "order of the file. A pack that does not decode prints the error with its byte offset and exits 1.\n",
        RunDump};
    return command;
}
