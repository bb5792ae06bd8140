#pragma once
// The pictures the showcase adverts show: the player's finished pictures (those of packs still
// being played first) and the pictures shipped with the game, so that the stock never runs dry
// and a rewarded offer always has an advert. A level is photographed from the game camera just
// after it is finished, and the pictures are kept as PNG files for the next launch.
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

    static constexpr const char* kShippedFolder = "Showcase";

    // Loads the kept pictures from `folder` (none when empty) and the shipped ones from the
    // resource folder, and photographs every level finished from now on.
    static void Install(const std::filesystem::path& folder);
    // Keeps the newest pictures; a level handed in again replaces its old picture.
    static void AddFinishedPicture(const std::string& levelName, std::shared_ptr<const Sprite> picture);
    // The shipped pictures, shown after the player's own.
    static void AddShippedPicture(std::shared_ptr<const Sprite> picture);
    // Pictures of packs that are not finished, then those of finished packs (each oldest
    // first), then the shipped ones.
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
    static void LoadKept();
    static void LoadShipped();

    static inline std::vector<Entry> entries_;
    static inline ShowcaseAdvertService::Pictures shipped_;
    static inline std::filesystem::path folder_;
};
