#pragma once
// The preview pictures of the level packs, by name, as the map panel's resource lists them.
// Pictures the resource does not list by name come from its atlas of pack cards, which the build
// draws from the packs themselves, so a new pack needs no entry here.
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
    // Resource path of the atlas searched by sprite name; empty for none.
    std::string atlas;

    // The first listed picture of that name, else the atlas's sprite of that name; none when
    // neither has it.
    std::shared_ptr<const Sprite> GetPreview(std::string_view name) const;
    bool WantsUpdate() const override { return false; }
};
