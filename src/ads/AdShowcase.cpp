#include "ads/AdShowcase.h"

#include <algorithm>

namespace
{
// The text before the first "-" of a level name.
std::string BigLevelOf(const std::string& levelName)
{
    return levelName.substr(0, levelName.find('-'));
}
} // namespace

void AdShowcase::AddFinishedPicture(const std::string& levelName, std::shared_ptr<const Sprite> picture)
{
    if (!picture)
        return;
    std::erase_if(entries_, [&](const Entry& e) { return e.levelName == levelName; });
    entries_.push_back({levelName, std::move(picture)});
    if (entries_.size() > kMaxPictures)
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kMaxPictures));
}

void AdShowcase::OnPackFinished(const std::string& bigLevelId)
{
    std::erase_if(entries_, [&](const Entry& e) { return BigLevelOf(e.levelName) == bigLevelId; });
}

ShowcaseAdvertService::Pictures AdShowcase::Pictures()
{
    ShowcaseAdvertService::Pictures pictures;
    for (const Entry& e : entries_)
        pictures.push_back(e.picture);
    return pictures;
}

void AdShowcase::Clear()
{
    entries_.clear();
}
