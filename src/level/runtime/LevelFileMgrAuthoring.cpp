// The editing workflow's operations on the pack table. They read and write pack files directly,
// not through the resource folder, so levelc runs them on any folder of packs.
#include "level/runtime/LevelFileMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "level/codec/JsonHelper.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace
{
struct SmallName
{
    std::string big;
    std::string number; // the second "-"-separated field
};

// False for a name without the "-" and a field after it.
bool SplitSmallName(const std::string& levelName, SmallName& out)
{
    std::size_t dash = levelName.find('-');
    if (dash == std::string::npos || dash + 1 == levelName.size())
        return false;
    std::size_t end = levelName.find('-', dash + 1);
    out.big = levelName.substr(0, dash);
    // With "12-3-a", dash is 2 and end is 4, so big is "12", number is "3" and the rest is
    // dropped. Without a second "-" the number runs to the end of the name. "12--3" gives an empty
    // number and is refused.
    out.number = levelName.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
    return !out.number.empty();
}

// Hands the level over to the caller. The pointer is moved out before RemoveLevel, because the
// dictionary owns the level and removing the entry first would destroy it. Returns null when the
// pack has no dictionary or no such entry.
std::unique_ptr<ISOMapFile> TakeLevel(LevelMapFile& pack, const std::string& levelName)
{
    std::unique_ptr<ISOMapFile>* stored = pack.levelData ? pack.levelData->find(levelName) : nullptr;
    if (!stored)
        return nullptr;
    std::unique_ptr<ISOMapFile> level = std::move(*stored);
    pack.RemoveLevel(levelName);
    return level;
}

// The pack table keeps one owner per id; an entry that must show the same pack under a second
// id gets an exact copy through the pack encoding.
std::unique_ptr<LevelMapFile> CopyPack(const LevelMapFile& pack)
{
    return JsonHelper::ToObjectByMessagePack<LevelMapFile>(JsonHelper::ToMessagePackBody(&pack));
}
} // namespace

// The whole text must be one decimal number in the int32 range: "12" and "-5" pass, while "12a",
// "+5" and "3000000000" fail. The text is not normalized, so "7" and "07" both pass yet are
// different keys in the table.
bool LevelFileMgr::IsBigLevelId(const std::string& text)
{
    if (text.empty() || text == "-")
        return false;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Replaces the table with the packs of one folder and returns their names. Files are grouped by
// stem first, so that one file is decoded per name. The old table is cleared up front, so an
// exception leaves it empty or partly filled.
std::vector<std::string> LevelFileMgr::LoadFolder(const std::string& folder)
{
    std::vector<std::string> loaded;
    m_allLevelMapFile.clear();
    m_allLevelStringFile.clear();
    std::map<std::string, std::vector<std::filesystem::path>> byName;
    std::error_code error;
    // If the folder cannot be opened, the constructor sets error and yields the end iterator, so
    // both loops do nothing and the check after them throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && file.front() != '.' && entry.path().extension() != ".tmp")
            byName[entry.path().stem().string()].push_back(entry.path());
    }
    for (auto& [name, files] : byName)
    {
        // ".json" sorts first, then path order decides: "7.bytes", "7.json" and "7.txt" become
        // "7.json", "7.bytes", "7.txt", and files[0] is read. SaveFile writes ".json", so a saved
        // pack wins over another file of the same stem.
        std::sort(files.begin(), files.end(),
                  [](const auto& a, const auto& b) {
                      return (a.extension() == ".json") != (b.extension() == ".json")
                                 ? a.extension() == ".json"
                                 : a < b;
                  });
        if (files.size() > 1)
            Log::Warning("pack " + name + ": " + files[0].filename().string() + " is used, " +
                         files[1].filename().string() + " beside it is not");
        std::string bytes;
        if (!JsonHelper::ReadFile(files[0].string(), bytes))
            throw std::runtime_error(files[0].string() + ": cannot read the file");
        std::unique_ptr<LevelMapFile> pack;
        try
        {
            pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        }
        catch (const LevelDecodeError& e)
        {
            throw LevelDecodeError(files[0].string() + ": " + e.Message(), e.Offset(), e.InBody());
        }
        if (!pack)
            continue;
        // The key is the file's stem, whatever name the pack holds inside.
        m_allLevelMapFile.emplace(name, std::move(pack));
        loaded.push_back(name);
    }
    if (error)
        throw std::runtime_error(folder + ": cannot list the folder: " + error.message());
    return loaded;
}

LevelMapFile& LevelFileMgr::GetOrCreateMapFile(const std::string& BigLv)
{
    auto it = m_allLevelMapFile.find(BigLv);
    if (it == m_allLevelMapFile.end())
        it = m_allLevelMapFile.emplace(BigLv, LevelMapFile::CreateLevelFile(BigLv)).first;
    return *it->second;
}

LevelMapFile* LevelFileMgr::CreateLevelMapFile(const std::string& BigLv)
{
    if (m_allLevelMapFile.count(BigLv))
    {
        Log::Error("不能重复创建大地图->" + BigLv);
        return nullptr;
    }
    return m_allLevelMapFile.emplace(BigLv, LevelMapFile::CreateLevelFile(BigLv)).first->second.get();
}

bool LevelFileMgr::RemoveBig(const std::string& BigLv)
{
    return m_allLevelMapFile.erase(BigLv) > 0;
}

// The pack id is the part before the first "-"; for a name without one, find gives npos and substr
// keeps the whole name. The change stays in memory until the pack is saved.
bool LevelFileMgr::Remove(const std::string& levelName)
{
    auto it = m_allLevelMapFile.find(levelName.substr(0, levelName.find('-')));
    return it != m_allLevelMapFile.end() && it->second->RemoveLevel(levelName);
}

// srcName only has to exist: its string entry is dropped but its pack entry stays. A pack already
// under destName is replaced.
bool LevelFileMgr::ReplaceBig(const std::string& srcName, const std::string& destName,
                              std::unique_ptr<LevelMapFile> targetMapFile)
{
    if (!m_allLevelMapFile.count(srcName))
        return false;
    m_allLevelStringFile.erase(srcName);
    m_allLevelMapFile.insert_or_assign(destName, std::move(targetMapFile));
    return true;
}

// Renames a pack and its levels together: "5" to "9" turns "5-3" into "9-3". Afterwards srcName
// still holds the renamed pack and destName holds a copy of it.
bool LevelFileMgr::ChangeBigName(const std::string& srcName, const std::string& destName)
{
    if (!IsBigLevelId(destName))
    {
        Log::Error("destName of ChangeBigName is error!");
        return false;
    }
    auto source = m_allLevelMapFile.find(srcName);
    if (source == m_allLevelMapFile.end())
    {
        Log::Error("ChangeBigName faile-->" + srcName + "-->" + destName);
        return false;
    }
    if (m_allLevelMapFile.count(destName))
    {
        Log::Error("ChangeBigName faile already have same BigName-->" + srcName + "-->" + destName);
        return false;
    }
    LevelMapFile& pack = *source->second;
    // Every name is checked before anything moves, so a refusal changes nothing.
    LevelDict renamed;
    if (pack.levelData)
        for (const auto& entry : *pack.levelData)
        {
            SmallName parts;
            if (!SplitSmallName(entry.first, parts))
            {
                Log::Error("ChangeBigName: level " + entry.first + " of pack " + srcName +
                           " has no number after a \"-\"; nothing renamed");
                return false;
            }
            // The null values reserve the new names and expose clashes: "5-3-a" and "5-3-b" would
            // both become "9-3".
            if (!renamed.emplace(destName + "-" + parts.number, nullptr).second)
            {
                Log::Error("ChangeBigName: two levels of pack " + srcName + " would both become " + destName +
                           "-" + parts.number + "; nothing renamed");
                return false;
            }
        }
    // Levels are paired with their new names by position, so this needs renamed to iterate in the
    // order its names were added.
    auto target = renamed.begin();
    if (pack.levelData)
        for (auto& entry : *pack.levelData)
            (target++)->second = std::move(entry.second);
    pack.ReplaceLevelDataDict(std::move(renamed));
    pack.ChangeBigName(destName);
    // Copied after both renames, so that the entry under destName carries the new names.
    ReplaceBig(srcName, destName, CopyPack(pack));
    SaveFile(&pack);
    return true;
}

bool LevelFileMgr::ChangeSmallName(const std::string& srcName, const std::string& destName)
{
    SmallName src, dest;
    if (!SplitSmallName(srcName, src) || !SplitSmallName(destName, dest))
    {
        Log::Error("ChangeSmallName: " + srcName + " -> " + destName +
                   ": a level name is a big level id, "
                   "\"-\" and a number");
        return false;
    }
    // A pack of another name could not be saved, and the level would be gone from its old file.
    if (!IsBigLevelId(src.big) || !IsBigLevelId(dest.big))
    {
        Log::Error("ChangeSmallName: " + srcName + " -> " + destName + ": the big level id is not a number");
        return false;
    }
    // This may insert into the table, so it comes before the source is looked up.
    LevelMapFile* destPack = &GetOrCreateMapFile(dest.big);
    auto source = m_allLevelMapFile.find(src.big);
    if (source == m_allLevelMapFile.end() || !source->second->GetLevelData(srcName))
        return false;
    LevelMapFile& srcPack = *source->second;
    // Taking the level out first frees its slot for a swap: when "5-1" goes to an occupied "6-2",
    // the old "6-2" is stored as "5-1" before the moved level takes its place. With equal names
    // the level just goes back.
    std::unique_ptr<ISOMapFile> moving = TakeLevel(srcPack, srcName);
    if (destPack->GetLevelData(destName))
    {
        srcPack.AddLevelData(srcName, TakeLevel(*destPack, destName));
        Log::Info("发生互相替换行为");
    }
    destPack->AddLevelData(destName, std::move(moving));
    SaveFile(&srcPack);
    SaveFile(destPack);
    return true;
}

std::string LevelFileMgr::SaveFolder()
{
    return m_saveFolder.empty() ? Application::persistentDataPath() + levelFilePath4 : m_saveFolder;
}

bool LevelFileMgr::SaveFile(const LevelMapFile* targetLevelMapFile)
{
    std::filesystem::path folder = SaveFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        Log::Error("cannot create the level folder " + folder.string() + ": " + error.message());
        return false;
    }
    if (!targetLevelMapFile || !targetLevelMapFile->BigName || targetLevelMapFile->BigName->empty())
    {
        Log::Error("保存失败,文件名为空");
        return false;
    }
    const std::string& name = *targetLevelMapFile->BigName;
    // The name becomes the file name, and this check limits it to digits and a leading minus, so
    // it cannot hold a path separator.
    if (!IsBigLevelId(name))
    {
        Log::Error("level pack \"" + name +
                   "\" not saved: its name is not a big level id (a decimal number)");
        return false;
    }
    // The extension is ".json" but the content is MessagePack, the format LoadFolder decodes.
    return JsonHelper::ToJsonFile(targetLevelMapFile, (folder / (name + ".json")).string(),
                                  JsonLib::MessagePack);
}
