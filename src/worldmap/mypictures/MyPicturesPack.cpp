/*
 * Keeps the player's pictures in step across the pack file, the level table of LevelFileMgr and
 * the catalogue. Load and LoadQuietly decode the file, refuse the whole pack when one level fails
 * the checks, and file a good one through Install. Add and Remove touch the catalogue only once
 * the new file is written, so a failed write leaves the earlier state. Load notes a bad file in
 * damaged_, which makes Add move that file aside before writing a new one.
 */
#include "worldmap/mypictures/MyPicturesPack.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/import/OwnPicture.h"
#include "level/runtime/LevelFileMgr.h"
#include "worldmap/catalogue/MapInfo.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace
{
// The place of a level in the pack's 4 x 4 grid, from 1; 0 for a name that is not one of ours.
int PlaceOf(const std::string& levelName)
{
    const std::string prefix = MyPicturesPack::PackName() + "-";
    if (levelName.rfind(prefix, 0) != 0)
        return 0;
    const std::string number = levelName.substr(prefix.size());
    // Strict, so that each place has one spelling: "900-7" gives 7, while "900-07", "900-0",
    // "900-" and "900-123" give 0. The length limit also keeps stoi from overflowing.
    if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos ||
        number[0] == '0')
        return 0;
    const int place = std::stoi(number);
    // Two digits still reach 99, so "900-17" is turned down here.
    return place <= MyPicturesPack::kMaxLevels ? place : 0;
}

// The error does not name the file; Load and LoadQuietly put it in a message that does.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = "cannot be read";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}
} // namespace

std::filesystem::path MyPicturesPack::File()
{
    return FileIn(Application::persistentDataPath());
}

std::filesystem::path MyPicturesPack::FileIn(const std::filesystem::path& dataFolder)
{
    return dataFolder / kFolder / (PackName() + ".bytes");
}

// Goes by the name alone: "900-16" is accepted whether or not the pack holds such a level.
bool MyPicturesPack::IsMyPicture(const std::string& levelName)
{
    return PlaceOf(levelName) != 0;
}

std::string MyPicturesPack::Unusable(const LevelMapFile& pack)
{
    if (pack.BigName.value_or("") != PackName())
        return fmt::format("it holds pack '{0}', not {1}", pack.BigName.value_or(""), PackName());
    // A pack without level data passes and counts as empty.
    if (pack.levelData)
        for (const auto& [name, level] : *pack.levelData)
        {
            // Also catches a null level, which the ground check below would dereference.
            if (!PlaceOf(name) || !level)
                return fmt::format("level '{0}' is not one of {1}-1 to {1}-{2}", name, PackName(),
                                   kMaxLevels);
            if (std::string why = UnusableGround(*level); !why.empty())
                return fmt::format("level {0}: {1}", name, why);
        }
    return {};
}

// What an import writes: ground cells "x,y" of the 8 x 8 grid, each a colour sprite and a number
// from 1 to the most a level has, and nothing on the layers above.
std::string MyPicturesPack::UnusableGround(ISOMapFile& level)
{
    for (const char* upper : {"Two", "Three"})
        if (!level.GetMapTile(upper).empty())
            return fmt::format("layer {0} is not empty", upper);
    const TileDict& ground = level.GetGroundAllTile();
    if (ground.empty())
        return "it has no ground";
    for (const auto& [key, tile] : ground)
    {
        // Null for a tile of another type; the test further down looks at that before reading its
        // fields.
        const auto* block = dynamic_cast<const GTileFile*>(tile.get());
        // The trailing %c finds leftovers: "3,4" converts two values and passes, "3,4x" converts
        // three and "3" only one, so both are refused.
        int x = -1, y = -1;
        char rest = 0;
        if (std::sscanf(key.c_str(), "%d,%d%c", &x, &y, &rest) != 2 || x < 0 ||
            x >= PaletteQuantizer::kCells || y < 0 || y >= PaletteQuantizer::kCells)
            return fmt::format("cell '{0}' is not on the grid", key);
        if (!block || block->colorName.value_or("").empty() || block->num < 1 ||
            block->num > OwnPicture::kMaxColours)
            return fmt::format("cell {0} is not a ground tile with a colour and a number from 1 to {1}", key,
                               OwnPicture::kMaxColours);
    }
    return {};
}

std::unique_ptr<LevelMapFile> MyPicturesPack::Read(const std::filesystem::path& file, std::string& why)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(file, why);
    if (!bytes)
        return nullptr;
    // Decoding throws on bytes it cannot read; the catch turns that into a reason, so callers
    // handle one kind of failure.
    try
    {
        std::unique_ptr<LevelMapFile> pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(*bytes);
        // An empty reason means success, so it is assigned for a good pack too, which clears old
        // text in `why`.
        why = pack ? Unusable(*pack) : "it is empty";
        return why.empty() ? std::move(pack) : nullptr;
    }
    catch (const std::exception& e)
    {
        why = fmt::format("it does not decode: {0}", e.what());
        return nullptr;
    }
}

int MyPicturesPack::Install(std::unique_ptr<LevelMapFile> pack, MapInfo* catalogue)
{
    const int levels = pack->levelData ? static_cast<int>(pack->levelData->size()) : 0;
    // Has to come before the move below, after which `pack` no longer holds the names.
    if (catalogue && pack->levelData)
        for (const auto& entry : *pack->levelData)
            catalogue->AddLevelInfo(PackName(), entry.first);
    // An empty pack gets no table entry, the same state Remove leaves after the last picture.
    if (levels > 0)
        LevelFileMgr::GetAllLevelMapFile()[PackName()] = std::move(pack);
    return levels;
}

void MyPicturesPack::Load(MapInfo* catalogue)
{
    damaged_ = false;
    const std::filesystem::path file = File();
    std::error_code ec;
    // With an error code exists() returns false instead of throwing, so a path that cannot be
    // queried is treated like a missing file.
    if (!std::filesystem::exists(file, ec))
        return;
    // Sees only packs already in the table, so the shipped ones have to be read before this call.
    if (LevelFileMgr::GetLevelMapFile(PackName()))
    {
        Log::Error("My pictures: a shipped pack already has the id {0}; {1} is not read", PackName(),
                   file.string());
        return;
    }
    std::string why;
    std::unique_ptr<LevelMapFile> pack = Read(file, why);
    if (!pack)
    {
        // Only noted here: the file keeps its name until the next Add, so loading changes nothing
        // on disk.
        damaged_ = true;
        Log::Error("My pictures: the pack file {0} is damaged ({1}); it is kept as it is and the "
                   "pack starts empty, the other packs play",
                   file.string(), why);
        return;
    }
    const int levels = Install(std::move(pack), catalogue);
    Log::Info("My pictures: {0} pictures from {1}", levels, file.string());
}

bool MyPicturesPack::LoadQuietly(const std::filesystem::path& dataFolder, std::string& error)
{
    const std::filesystem::path file = FileIn(dataFolder);
    std::error_code ec;
    // A pack already filed under this id also counts as success and is left alone. Unlike Load,
    // this function does not touch damaged_.
    if (!std::filesystem::exists(file, ec) || LevelFileMgr::GetLevelMapFile(PackName()))
        return true;
    std::string why;
    std::unique_ptr<LevelMapFile> pack = Read(file, why);
    if (!pack)
    {
        error = fmt::format("the pack file {0} of My pictures is damaged ({1})", file.string(), why);
        return false;
    }
    Install(std::move(pack), nullptr);
    return true;
}

// Can be called repeatedly: the card is added only when it is missing, and the id only when the
// order does not hold it yet.
void MyPicturesPack::List(MapInfo& catalogue)
{
    if (!catalogue.GetBigMapInfo(kPackId))
        catalogue.AddBigMapInfo(BigMapInfo{kPackId, kNameKey, kCardPicture, 0});
    for (int32_t id : catalogue.SortMapIDS)
        if (id == kPackId)
            return;
    // AddMapSort takes a whole order, so the current one is copied and extended: {1, 2} becomes
    // {1, 2, 900}. Packs have to be in the order by now to come before this one.
    std::vector<int32_t> order = catalogue.SortMapIDS;
    order.push_back(kPackId);
    catalogue.AddMapSort(std::move(order));
}

int MyPicturesPack::Count()
{
    const LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(PackName());
    return pack && pack->levelData ? static_cast<int>(pack->levelData->size()) : 0;
}

std::optional<std::string> MyPicturesPack::NextName()
{
    LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(PackName());
    // The lowest gap wins: with 900-1 and 900-3 present the answer is 900-2. A removed picture's
    // name is therefore used again.
    for (int place = 1; place <= kMaxLevels; ++place)
    {
        std::string name = fmt::format("{0}-{1}", PackName(), place);
        if (!pack || !pack->GetLevelData(name))
            return name;
    }
    return std::nullopt;
}

LevelMapFile& MyPicturesPack::Pack()
{
    return LevelFileMgr::GetOrCreateMapFile(PackName());
}

std::optional<std::string> MyPicturesPack::Add(std::unique_ptr<ISOMapFile> level, MapInfo* catalogue,
                                               std::string& error)
{
    std::optional<std::string> name = NextName();
    if (!name)
    {
        error = fmt::format("My pictures is full ({0} pictures): remove one first", kMaxLevels);
        return std::nullopt;
    }
    // Has to happen before Write, whose rename would replace the damaged file. If it cannot be
    // moved, nothing is added.
    if (damaged_ && !SetDamagedAside(error))
        return std::nullopt;
    LevelMapFile& pack = Pack();
    // The level goes in first because Write stores the whole pack.
    pack.SaveLevelData(*name, std::move(level));
    if (!Write(pack, error))
    {
        // Undoes the insertion, and drops the table entry if that leaves it empty, so the table
        // does not show a picture the file lacks.
        pack.RemoveLevel(*name);
        if (!pack.levelData || pack.levelData->empty())
            LevelFileMgr::RemoveBig(PackName());
        return std::nullopt;
    }
    if (catalogue)
        catalogue->AddLevelInfo(PackName(), *name);
    return name;
}

bool MyPicturesPack::Remove(const std::string& levelName, MapInfo* catalogue, std::string& error)
{
    LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(PackName());
    if (!pack || !pack->GetLevelData(levelName))
    {
        error = fmt::format("My pictures has no level {0}", levelName);
        return false;
    }
    // Encoding and decoding gives a separate pack to edit. The one in the table stays untouched
    // until the write succeeds, so a failure needs no undoing.
    std::unique_ptr<LevelMapFile> copy =
        JsonHelper::ToObjectByMessagePack<LevelMapFile>(JsonHelper::ToMessagePackBody(pack));
    copy->RemoveLevel(levelName);
    if (!Write(*copy, error))
        return false;
    if (catalogue)
        catalogue->RemoveLevelInfo(levelName);
    // Removing the last picture still writes a pack file, one without levels, and then drops the
    // table entry. Reading that file later gives no entry either, because Install skips an empty
    // pack.
    if (copy->levelData && !copy->levelData->empty())
        LevelFileMgr::GetAllLevelMapFile()[PackName()] = std::move(copy);
    else
        LevelFileMgr::RemoveBig(PackName());
    return true;
}

// Written beside and renamed over the old file, so that a failed write leaves the old pack whole.
bool MyPicturesPack::Write(const LevelMapFile& pack, std::string& error)
{
    const std::filesystem::path file = File();
    // In the same folder as the target, so the rename does not have to cross file systems.
    const std::filesystem::path next = file.string() + ".new";
    std::error_code ec;
    // A failure is not tested here; without the folder the open below fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::vector<std::uint8_t> bytes = JsonHelper::ToMessagePack(&pack);
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because closing flushes the buffer, and a full disk may show only
        // then.
        out.close();
        if (!out)
        {
            std::filesystem::remove(next, ec);
            error = fmt::format("{0} cannot be written", file.string());
            return false;
        }
    }
    std::filesystem::rename(next, file, ec);
    if (ec)
    {
        std::filesystem::remove(next, ec);
        error = fmt::format("{0} cannot be written: {1}", file.string(), ec.message());
        return false;
    }
    return true;
}

// The damaged file stays for the player to recover: "900.bytes.damaged-1", "-2", ...
bool MyPicturesPack::SetDamagedAside(std::string& error)
{
    const std::filesystem::path file = File();
    std::error_code ec;
    // Takes the first unused number, so files set aside earlier are not replaced.
    for (int n = 1; n < 1000; ++n)
    {
        const std::filesystem::path aside = file.string() + ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec))
            continue;
        std::filesystem::rename(file, aside, ec);
        // A refused rename ends the search. damaged_ stays set, so this Add fails and the next one
        // tries again.
        if (ec)
            break;
        Log::Error("My pictures: the damaged pack file is kept as {0}; a new pack starts", aside.string());
        // Cleared only after the rename, when the pack's own file name is free for Write.
        damaged_ = false;
        return true;
    }
    error = fmt::format("the damaged pack file {0} cannot be moved aside", file.string());
    return false;
}
