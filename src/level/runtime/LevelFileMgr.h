#pragma once
// Owns every level pack of the game: all packs are decoded once at start-up and registered
// with the pack catalogue, so opening a pack or a level later costs no file access.
#include "level/codec/LevelMapFile.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class MapInfo;

class LevelFileMgr
{
public:
    static inline const std::string levelFilePath = "Data/levelFile";
    static inline const std::string levelFilePath3 = "Data/";
    static inline const std::string levelFilePath4 = "/Resources/Data/";

    // Decodes every resource of "Data/" and registers packs and levels with `catalogue`
    // (skipped inside the authoring tools, or when `catalogue` is none). One bad pack never
    // stops the others: a pack that does not decode, whose id or a level's pack id is not a
    // decimal number, or whose id is not its file name, is left out with an error naming its
    // file (and the byte, for decoding).
    // Two files of one pack ("3.bytes" and "3.json") are an error too; the ".bytes" is read.
    static void Init(MapInfo* catalogue);
    static LevelMapFile* GetLevelMapFile(const std::string& BigLv);
    static std::unordered_map<std::string, std::unique_ptr<LevelMapFile>>& GetAllLevelMapFile();
    // Big level id -> its small level names, rebuilt on every call.
    static const std::map<std::string, std::vector<std::string>>& GetAllLevelStringFile();
    static std::string LevelDataPath();
    static void Clear();

    // ---- Level authoring: the editing workflow only; the running game never calls these. ----
    // Fills the table from the pack files of a folder, without the resource system: one pack per
    // file name without extension, "<id>.json" (what SaveFile writes) before any other. Throws
    // std::runtime_error (LevelDecodeError for bytes that do not decode) naming the file. Gives
    // the ids loaded, in name order.
    static std::vector<std::string> LoadFolder(const std::string& folder);
    static LevelMapFile& GetOrCreateMapFile(const std::string& BigLv);
    // None (and an error logged) when the id is already in the table.
    static LevelMapFile* CreateLevelMapFile(const std::string& BigLv);
    // The table only; files stay where they are.
    static bool RemoveBig(const std::string& BigLv);
    static bool Remove(const std::string& levelName);
    // Drops `srcName` from the small-level index and adds `targetMapFile` under `destName`.
    static bool ReplaceBig(const std::string& srcName, const std::string& destName,
                           std::unique_ptr<LevelMapFile> targetMapFile);
    // Renames a pack and its levels and saves it under the new id; the old entry and file stay.
    static bool ChangeBigName(const std::string& srcName, const std::string& destName);
    // Moves a small level, swapping with the level already under `destName`; saves both packs.
    static bool ChangeSmallName(const std::string& srcName, const std::string& destName);
    // Writes the level built in the tile grid back into its pack and saves the pack.
    static void SaveWithScene(const std::string& levelName);
    // Writes the pack as "<BigName>.json" into SaveFolder(). A name that is not a decimal
    // integer is refused, so a pack can never choose where its file goes. True when written.
    static bool SaveFile(const LevelMapFile* targetLevelMapFile);
    static void SaveAll() {}
    static bool ToDel(const std::string&) { return false; }
    // Where SaveFile writes: the folder set here, else the application data path + levelFilePath4.
    static std::string SaveFolder();
    static void SetSaveFolder(std::string folder) { m_saveFolder = std::move(folder); }
    // Whether `text` is a decimal int32, the only form a big level id takes.
    static bool IsBigLevelId(const std::string& text);

    // Legacy conversion of older JSON level data; these read the resource folder.
    static void InitOld();
    static void Modify32To10();
    static void MoveDatas();
    static void ChangeISOTileFileToGTileFileAndSTileFile();
    // ---- end of level authoring ----

private:
    static inline std::unordered_map<std::string, std::unique_ptr<LevelMapFile>> m_allLevelMapFile;
    static inline std::map<std::string, std::vector<std::string>> m_allLevelStringFile;
    static inline std::string m_saveFolder; // authoring: SetSaveFolder
};
