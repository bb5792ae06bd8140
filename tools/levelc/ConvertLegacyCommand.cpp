// levelc convert-legacy DIR OUT_DIR: old JSON packs to level packs.
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "level/runtime/CopyEngine.h"
#include "level/runtime/LevelFileMgr.h"

#include <cstdio>
#include <exception>
#include <map>

namespace
{
constexpr const char* kName = "convert-legacy";

// Two old files of one pack write the same pack file, and only the later one survives.
void WarnSharedIds(const std::vector<CopyEngine::NamedText>& texts,
                   const std::vector<std::unique_ptr<LevelMapFile>>& packs, const std::string& output)
{
    // An entry is never replaced. If a.json, b.json and c.json all hold pack 40, the warnings pair
    // a.json with b.json and then a.json with c.json.
    std::map<std::string, std::string> firstFile; // pack id -> the first old file holding it
    // One index serves both lists, so packs[i] must be the pack converted from texts[i]; skipping
    // or reordering a pack during conversion would put wrong file names into the warnings.
    for (std::size_t i = 0; i < packs.size(); ++i)
    {
        // Packs without a BigName share the empty id here, so two of them are reported as well.
        const std::string id = packs[i]->BigName.value_or("");
        auto [first, added] = firstFile.emplace(id, texts[i].first);
        if (!added)
            std::fprintf(
                stderr,
                "levelc %s: warning: %s and %s both hold pack %s; %s/%s.json keeps only the later, %s\n",
                kName, first->second.c_str(), texts[i].first.c_str(), id.c_str(), output.c_str(), id.c_str(),
                texts[i].first.c_str());
    }
}

// Reads and converts the whole folder in memory before it saves anything, so one bad old file
// leaves the output folder as it was.
int RunConvertLegacy(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return LevelcFail(kName, "expects two arguments, the folder of old packs and the output folder "
                                 "(levelc convert-legacy --help)");
    const std::string& input = args[0];
    const std::string& output = args[1];
    // Declared outside the `try` because the warnings and the saving below still need both lists.
    std::vector<CopyEngine::NamedText> texts;
    std::vector<std::unique_ptr<LevelMapFile>> packs;
    try
    {
        texts = CopyEngine::ReadFolder(input);
        if (texts.empty())
            return LevelcFail(kName, input + ": no old packs in the folder");
        packs = CopyEngine::ConvertTexts(texts);
    }
    catch (const std::exception& error)
    {
        return LevelcFail(kName, error.what());
    }
    // The warnings come before the saving, so they are printed even when a write then fails.
    WarnSharedIds(texts, packs, output);
    // Starts after the conversion, whose errors arrive as exceptions; saving reports through a
    // count and the log, which ErrorOr reads below.
    LogCapture log(kName);
    // SavePacks is given no folder, so the save folder has to be set before it is called.
    LevelFileMgr::SetSaveFolder(output);
    int written = CopyEngine::SavePacks(packs);
    // With three packs and a count of two the command fails, though files already written remain.
    if (written != static_cast<int>(packs.size()))
        return LevelcFail(kName, log.ErrorOr("some packs were not written"));
    std::printf("converted %d packs into %s\n", written, output.c_str());
    return 0;
}
} // namespace

const LevelcCommand& ConvertLegacyCommand()
{
    static const LevelcCommand command{
        kName, "convert old JSON packs into level packs",
        "usage: levelc convert-legacy DIR OUT_DIR\n"
        "\n"
        "Reads every file of DIR as a pack of the old JSON form ({\"BigName\", \"levelData\": {LEVEL:\n"
        "{\"mapData\", \"allScenePartDict\"}}}, tiles {\"num\", \"type\", \"pos\", \"colorName\"}) and "
        "writes\n"
        "each as OUT_DIR/<BigName>.json, a level pack: tiles of layer \"One\" become ground tiles with\n"
        "their colour, the others scene tiles with their type. Nothing is written unless every file\n"
        "converts; two files of one BigName write the same pack, the later file last, with a warning\n"
        "naming both.\n",
        RunConvertLegacy};
    return command;
}
