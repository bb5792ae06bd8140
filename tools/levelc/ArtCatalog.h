#pragma once
// The names a level may use: the palette's colours and the sprites of the shared atlas and of
// each pack's own atlas.
#include "engine/image/Image.h"

#include <map>
#include <optional>
#include <set>
#include <string>

class ArtCatalog
{
public:
    // The loaders return false and fill `error` (naming the file) when a file is missing or
    // malformed.
    bool LoadPalette(const std::string& path, std::string& error);
    // Every "*.json" index of a MapAtlas folder: "Tile" is shared, "<id>Map" belongs to pack id.
    bool LoadAtlasDir(const std::string& dir, std::string& error);
    // The sprite lists of the art README (its bullets under "## Decorations"), for builds that
    // have not drawn the atlases.
    bool LoadArtReadme(const std::string& path, std::string& error);

    // A palette colour; with atlases loaded, also one the shared atlas draws a block of.
    bool HasColour(const std::string& name) const
    {
        return colours_.contains(name) && (!atlasLoaded_ || shared_.contains(name));
    }
    // The palette's value of a colour; none for a name it lacks or one not written as [r, g, b].
    std::optional<Rgba8> ColourValue(const std::string& name) const;
    // A sprite of the shared atlas or of the pack's own one.
    bool HasSprite(const std::string& bigId, const std::string& name) const;

private:
    bool atlasLoaded_ = false;
    std::set<std::string> colours_;
    std::map<std::string, Rgba8> values_;
    std::set<std::string> shared_;
    std::map<std::string, std::set<std::string>> packs_; // pack id -> its own sprites
};
