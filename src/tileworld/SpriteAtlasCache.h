#pragma once
// Sprite atlases of the resource folder by resource name ("MapAtlas/Tile"), each read once for
// the run, so that templates and the tile resources share one page. A name that is missing or
// is not an atlas gives none, and is not read again.
#include "engine/render/SpriteAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class SpriteAtlasCache
{
public:
    static std::shared_ptr<SpriteAtlas> Load(std::string_view resourceName);
    // A new sprite of that name; none when the atlas or the sprite is missing.
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view atlasName, std::string_view spriteName);
    // Forgets every atlas (when the resource folder changes).
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Atlases();
};
