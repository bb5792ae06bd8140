#pragma once
// The pictures the showcase adverts show: finished pictures of levels from packs the player has
// not finished. A level is photographed from the game camera just after it is finished, and
// the pictures are kept as PNG files so that the next launch has something to show.
#include "engine/services/ShowcaseAdvertService.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AdShowcase
{
public:
    static constexpr size_t kMaxPictures = 12;
    static constexpr int kPictureSize = 384;
    // Long enough for the last tile's drop to land.
    static constexpr float kCaptureDelay = 0.6f;

    // Loads the kept pictures from `folder` (none when empty) and photographs every level
    // finished from now on.
    static void Install(const std::filesystem::path& folder);
    // Keeps the newest pictures; a level handed in again replaces its old picture.
    static void AddFinishedPicture(const std::string& levelName, std::shared_ptr<const Sprite> picture);
    // The pack is finished: its pictures advertise nothing new any more.
    static void OnPackFinished(const std::string& bigLevelId);
    // Pictures of packs that are not finished, oldest first.
    static ShowcaseAdvertService::Pictures Pictures();
    static void Clear();

    static void OnLevelFinished(const std::string& levelName, const std::string& bigLevelId);
    // Level names as file names: letters, digits, "-" and "_" only.
    static bool IsSafeName(const std::string& levelName);
    // Blocks until the pictures being written are on disk or `seconds` have passed.
    static bool WaitForKeptPictures(double seconds);

private:
    struct Entry
    {
        std::string levelName;
        std::shared_ptr<const Sprite> picture;
    };
    static void Drop(const Entry& entry);
    static void Keep(const std::string& levelName, const Sprite& picture);

    static inline std::vector<Entry> entries_;
    static inline std::filesystem::path folder_;
};
