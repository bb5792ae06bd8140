// levelc encode JSON OUT: the pack that dump describes, written as a pack file.
#include "tools/levelc/LevelcCommand.h"

#include "level/JsonHelper.h"
#include "level/LevelMapFile.h"

namespace
{
int RunEncode(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return LevelcFail(
            "encode", "expects two arguments, the JSON file and the pack to write (levelc encode --help)");
    const std::string& input = args[0];
    const std::string& output = args[1];
    std::string text;
    if (!JsonHelper::ReadFile(input, text))
        return LevelcFail("encode", input + ": cannot read the file");

    std::unique_ptr<LevelMapFile> pack;
    try
    {
        pack = JsonHelper::ToObject<LevelMapFile>(text, JsonLib::Json);
    }
    catch (const std::exception& error)
    {
        return LevelcFail("encode", input + ": " + error.what());
    }
    if (!pack)
        return LevelcFail("encode", input + ": the file is empty");

    std::vector<std::uint8_t> bytes;
    try
    {
        bytes = JsonHelper::ToMessagePack(pack.get());
    }
    catch (const std::exception& error)
    {
        return LevelcFail("encode", input + ": " + error.what());
    }
    if (!JsonHelper::WriteFile(output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        return LevelcFail("encode", output + ": cannot write the file");
    return 0;
}
} // namespace

const LevelcCommand& EncodeCommand()
{
    static const LevelcCommand command{
        "encode", "write a level pack from its JSON form",
        "usage: levelc encode JSON OUT\n"
        "\n"
        "Reads a pack in the JSON form that 'levelc dump' prints and writes it to OUT as a level pack:\n"
        "its msgpack body, LZ4-compressed in the pack envelope when the body is 64 bytes or more.\n"
        "Missing members are absent (a missing part scale is 1).\n",
        RunEncode};
    return command;
}
