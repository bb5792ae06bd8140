#pragma once
// The preview pictures of the level packs, by name, as the map panel's resource lists them.
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Sprite;

class MapPreview : public ComponentOf<MapPreview>
{
public:
    std::vector<std::shared_ptr<const Sprite>> mapPreview;

    // The first picture of that name; none when there is none.
    std::shared_ptr<const Sprite> GetPreview(std::string_view name) const;
    bool WantsUpdate() const override { return false; }
};
