/*
 * Gathers the sprites of the art builders into atlases: the map tiles first, then one atlas per
 * pack id, then the interface. Sprites are moved into their Atlas, whose Add throws on a repeated
 * name, so builders that feed the same atlas must not share sprite names. Packing and writing are
 * left to the caller.
 */
#include "tools/artgen/ArtSet.h"

#include "tools/artgen/BuildingArt.h"
#include "tools/artgen/GlyphArt.h"
#include "tools/artgen/GroundArt.h"
#include "tools/artgen/LifeArt.h"
#include "tools/artgen/NatureArt.h"
#include "tools/artgen/PackArt.h"
#include "tools/artgen/UiArt.h"

namespace
{
void AddAll(Atlas& atlas, std::vector<SpriteArt> sprites)
{
    for (SpriteArt& s : sprites)
        atlas.Add(std::move(s));
}

Atlas TileAtlas(const Palette& palette)
{
    Atlas atlas("MapAtlas/Tile");
    for (const Palette::Entry& e : palette.Entries())
        atlas.Add(GroundArt::Block(e.name, e.color));
    atlas.Add(GroundArt::Unpainted("ground"));
    for (int d = 0; d <= 9; ++d)
        atlas.Add(GroundArt::Digit(d));
    AddAll(atlas, GlyphArt::Build());
    for (const auto& [n, m] :
         {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {3, 3}})
        atlas.Add(GroundArt::SceneTile(n, m));
    AddAll(atlas, NatureArt::Build(palette));
    AddAll(atlas, BuildingArt::Build(palette));
    AddAll(atlas, LifeArt::Build(palette));
    return atlas;
}
} // namespace

const std::vector<int>& ArtSet::PackIds()
{
    // The order here is the order in Build's result: 40Map follows Tile directly, and 8Map comes
    // just before the UI atlas.
    static const std::vector<int> ids = {40, 1, 2, 3, 4, 5, 6, 7, 8};
    return ids;
}

std::vector<Atlas> ArtSet::Build(const Palette& palette)
{
    std::vector<Atlas> atlases;
    atlases.push_back(TileAtlas(palette));
    for (int id : PackIds())
    {
        Atlas pack("MapAtlas/" + std::to_string(id) + "Map");
        AddAll(pack, PackArt::Build(id, palette));
        atlases.push_back(std::move(pack));
    }
    Atlas ui("UIAtlas/UI");
    AddAll(ui, UiArt::Build(palette));
    // The same glyphs are in the Tile atlas too, which works because names must be unique only
    // within one atlas.
    AddAll(ui, GlyphArt::Build());
    atlases.push_back(std::move(ui));
    return atlases;
}
