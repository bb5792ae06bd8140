/*
 * Rebuilds old level packs as current ones, from pack to level to layer to tile, without changing
 * the old objects. Texts are read, then parsed and converted, and only then saved, so a text that
 * fails to convert stops the run before SavePacks is reached. Missing parts of the old data become
 * empty containers or null entries, not errors.
 */
#include "level/runtime/CopyEngine.h"

#include "level/codec/CopyTile/LevelMapFile.h"
#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/codec/STileFile.h"
#include "level/runtime/LevelFileMgr.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// The old pos is dropped: the cell key carries the position.
std::unique_ptr<ISOTileFile> ConvertTile(const std::string& layerKey, const CopyTile::ISOTileFile* old)
{
    if (!old)
        return nullptr;
    // The layer decides the class: tiles of "One" keep their colour name, those of the other
    // layers their type.
    if (layerKey == "One")
        return std::make_unique<GTileFile>(old->num, old->colorName);
    return std::make_unique<STileFile>(old->num, old->type);
}

// The old levels already hold today's part records.
std::unique_ptr<ISOSceneFile> ConvertPart(const ISOSceneFile* old)
{
    // Copies the record, so the new level owns its parts and the old pack can be destroyed
    // afterwards.
    return old ? std::make_unique<ISOSceneFile>(*old) : nullptr;
}

std::unique_ptr<ISOMapFile> ConvertLevel(const CopyTile::ISOMapFile* old)
{
    auto level = std::make_unique<ISOMapFile>();
    // Both containers are created even for a null level, so the result has empty ones instead of
    // none, and the scene loop below can dereference its dictionary.
    level->mapData.emplace();
    level->allScenePartDict.emplace();
    if (!old)
        return level;
    if (old->mapData)
        for (const auto& [layerKey, cells] : *old->mapData)
        {
            TileDict& tiles = level->GetMapTile(layerKey);
            if (cells)
                for (const auto& [cellKey, tile] : *cells)
                    tiles.insert_or_assign(cellKey, ConvertTile(layerKey, tile.get()));
        }
    if (old->allScenePartDict)
        for (const auto& [sceneKey, parts] : *old->allScenePartDict)
        {
            // A null list becomes an empty one under the same key, and a null part stays as a null
            // entry, so the later parts keep their positions.
            ScenePartList list;
            if (parts)
                for (const auto& part : *parts)
                    list.push_back(ConvertPart(part.get()));
            level->allScenePartDict->insert_or_assign(sceneKey, std::move(list));
        }
    return level;
}
} // namespace

// An old pack without level data gives a pack that has its name and no levels added.
std::unique_ptr<LevelMapFile> CopyEngine::Convert(CopyTile::LevelMapFile& old)
{
    auto pack = std::make_unique<LevelMapFile>(old.BigName);
    if (old.levelData)
        for (const auto& [levelName, level] : *old.levelData)
            pack->AddLevelData(levelName, ConvertLevel(level.get()));
    return pack;
}

std::vector<std::unique_ptr<LevelMapFile>> CopyEngine::ConvertTexts(const std::vector<NamedText>& texts)
{
    std::vector<std::unique_ptr<LevelMapFile>> packs;
    for (const auto& [source, text] : texts)
    {
        std::unique_ptr<CopyTile::LevelMapFile> old;
        try
        {
            old = JsonHelper::ToObject<CopyTile::LevelMapFile>(text, JsonLib::Json);
        }
        catch (const std::exception& error)
        {
            // The parser's message does not know where the text came from, so the source is put in
            // front.
            throw std::runtime_error(source + ": not an old level pack: " + error.what());
        }
        if (!old)
            throw std::runtime_error(source + ": the file is empty");
        packs.push_back(Convert(*old));
    }
    return packs;
}

std::vector<CopyEngine::NamedText> CopyEngine::ReadFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened yields an end iterator instead of an exception, so the loop
    // does not run and the check after it reports the error. Subfolders are not entered, and names
    // starting with a dot are left out.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    if (error)
        throw std::runtime_error(folder.string() + ": cannot list the folder: " + error.message());
    // Directory order is unspecified; sorting makes the order of packs, and which bad file is
    // reported first, repeatable. Paths compare as text, so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    std::vector<NamedText> texts;
    for (const auto& file : files)
    {
        std::string text;
        if (!JsonHelper::ReadFile(file.string(), text))
            throw std::runtime_error(file.string() + ": cannot read the file");
        texts.emplace_back(file.string(), std::move(text));
    }
    return texts;
}

int CopyEngine::SavePacks(const std::vector<std::unique_ptr<LevelMapFile>>& packs)
{
    int written = 0;
    // A pack that SaveFile refuses is not counted and does not stop the rest, so a result below
    // the number of packs means some were not written.
    for (const auto& pack : packs)
        written += LevelFileMgr::SaveFile(pack.get()) ? 1 : 0;
    return written;
}
