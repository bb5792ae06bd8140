#pragma once
// A set of sprites packed onto one power-of-two page, written as <dir>/<name>.png plus an
// index <dir>/<name>.json that the game's atlas loader reads.
#include "tools/artgen/SpriteArt.h"

#include <string>
#include <vector>

class Atlas
{
public:
    struct Placement
    {
        int x = 0, y = 0;
    };

    // `path` is the resource path without extension, for example MapAtlas/Tile.
    explicit Atlas(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    // Throws ArtError when the name is already taken in this atlas.
    void Add(SpriteArt sprite);
    const std::vector<SpriteArt>& Sprites() const { return m_sprites; }
    const SpriteArt* Find(const std::string& name) const;

    // Packs the sprites with one transparent pixel around each; returns the page and fills
    // `placements` in sprite order.
    Image Pack(std::vector<Placement>& placements) const;
    std::string IndexJson(const std::vector<Placement>& placements) const;
    // Writes the page and its index below `resourcesDir`, creating folders as needed.
    void Write(const std::string& resourcesDir) const;

private:
    std::string m_path;
    std::vector<SpriteArt> m_sprites;
};
