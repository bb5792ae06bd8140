#pragma once
// The "My pictures" pack: levels made from the player's own pictures, kept in one pack file in
// the player's data folder (never in the resources), listed after the shipped packs with a card
// of its own. A damaged file is set aside with an error naming it; the shipped packs never wait
// on it.
#include "level/codec/LevelMapFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class MapInfo;

class MyPicturesPack
{
public:
    static constexpr int32_t kPackId = 900;
    static constexpr int kMaxLevels = 16;
    static constexpr const char* kNameKey = "map_name_mypictures";
    static constexpr const char* kCardPicture = "MapPreview_MyPictures";
    static constexpr const char* kFolder = "MyPictures";

    // <data folder>/MyPictures/900.bytes, of the game's data folder or of the one given.
    static std::filesystem::path File();
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder);
    static std::string PackName() { return std::to_string(kPackId); }
    static bool IsMyPicture(const std::string& levelName);

    // Reads the pack file into the level table and `catalogue` (none: the table only). A missing
    // file is an empty pack; a damaged one is logged, left where it is and the pack starts empty.
    static void Load(MapInfo* catalogue);
    // Reads the pack file of `dataFolder` into the level table alone, logging nothing, for a
    // command that only reads: false with `error` naming the file when it is damaged. A missing
    // file is an empty pack.
    static bool LoadQuietly(const std::filesystem::path& dataFolder, std::string& error);
    // The card after the shipped packs, with or without pictures.
    static void List(MapInfo& catalogue);

    static int Count();
    // The level name the next picture gets (the first free place), none when the pack is full.
    static std::optional<std::string> NextName();
    // Writes the pack with `level` as NextName() and files it; the name, or none with `error`.
    static std::optional<std::string> Add(std::unique_ptr<ISOMapFile> level, MapInfo* catalogue,
                                          std::string& error);
    // Writes the pack without the level; false with `error` when it is not there or not written.
    static bool Remove(const std::string& levelName, MapInfo* catalogue, std::string& error);
    // Whether Load found the file damaged (it is moved aside before the next write).
    static bool Damaged() { return damaged_; }

private:
    static LevelMapFile& Pack();
    // The pack in `file`, or none with why it is damaged.
    static std::unique_ptr<LevelMapFile> Read(const std::filesystem::path& file, std::string& why);
    // Files a pack read whole in the level table and `catalogue` (none: the table only); its size.
    static int Install(std::unique_ptr<LevelMapFile> pack, MapInfo* catalogue);
    static bool Write(const LevelMapFile& pack, std::string& error);
    static bool SetDamagedAside(std::string& error);
    // Why a decoded pack cannot be the player's pictures, or nothing.
    static std::string Unusable(const LevelMapFile& pack);
    static std::string UnusableGround(ISOMapFile& level);

    static inline bool damaged_ = false;
};
