#pragma once
// The pictures the showcase adverts show: finished pictures of levels from packs the player has
// not finished, handed in by whoever renders them (SceneCapture makes one from a camera).
#include "engine/services/ShowcaseAdvertService.h"

#include <memory>
#include <string>
#include <vector>

class AdShowcase
{
public:
    static constexpr size_t kMaxPictures = 12;

    // Keeps the newest pictures; a level handed in again replaces its old picture.
    static void AddFinishedPicture(const std::string& levelName, std::shared_ptr<const Sprite> picture);
    // The pack is finished: its pictures advertise nothing new any more.
    static void OnPackFinished(const std::string& bigLevelId);
    static ShowcaseAdvertService::Pictures Pictures();
    static void Clear();

private:
    struct Entry
    {
        std::string levelName;
        std::shared_ptr<const Sprite> picture;
    };
    static inline std::vector<Entry> entries_;
};
