#pragma once
// Turns levels of the old JSON form into level packs.
#include "level/codec/LevelMapFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace CopyTile
{
class LevelMapFile;
}

class CopyEngine
{
public:
    using NamedText = std::pair<std::string, std::string>; // where the text came from, the text

    // Converts every old pack of the resource folder "Data/" and writes the packs with
    // LevelFileMgr::SaveFile once all of them are converted. Throws like ConvertTexts.
    static void CopyJsonToMessagePack();

    static std::unique_ptr<LevelMapFile> Convert(CopyTile::LevelMapFile& old);
    // Parses and converts every text, in order. Throws std::runtime_error naming the text that
    // is empty or not an old pack; nothing is returned then.
    static std::vector<std::unique_ptr<LevelMapFile>> ConvertTexts(const std::vector<NamedText>& texts);
    // The files directly inside `folder`, by name; throws std::runtime_error when one cannot be read.
    static std::vector<NamedText> ReadFolder(const std::filesystem::path& folder);
    // Writes every pack with LevelFileMgr::SaveFile; the number written.
    static int SavePacks(const std::vector<std::unique_ptr<LevelMapFile>>& packs);
};
