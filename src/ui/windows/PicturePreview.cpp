/*
 * Turns a grid of block colour names into an isometric image: names are resolved to sprites, the
 * sprites are blended back to front onto a canvas, and the result can be shrunk and wrapped in a
 * sprite. Grids come from a quantised picture, a level's ground or a built-in sample. Card keeps
 * its last result in a static cache and compares the cells' sprites, so a repeated call with the
 * same sprites skips drawing and shrinking.
 */
#include "ui/windows/PicturePreview.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tileworld/TileResMgr.h"
#include "worldmap/mypictures/MyPicturesPack.h"

#include "level/codec/GTileFile.h"
#include "level/runtime/LevelFileMgr.h"

#include <algorithm>
#include <cmath>

namespace
{
// The diamond of a cell is 64 x 37 pixels; a painted block hangs its sides 37 pixels below.
constexpr int kHalfWidth = 32;
// Kept fractional so that each block's top is rounded once from its row: rows 0, 1 and 2 start at
// 0, 19 and 37.
constexpr double kHalfHeight = 18.5;
constexpr int kBlockWidth = 64;
constexpr int kBlockHeight = 74;
constexpr int kCells = PaletteQuantizer::kCells;
// The card's picture fits the same box as the other packs' cards.
constexpr int kCardSize = 112;

// A picture in a wooden frame: what the card shows before the player has pictures of their own.
const char* const kSample[kCells] = {"wwwwwwww", "wsssslsw", "wssslllw", "wsssslsw",
                                     "wgsssssw", "wggsgggw", "wggggggw", "wwwwwwww"};

const char* SampleColour(char key)
{
    switch (key)
    {
    case 'w':
        return "walnut";
    case 's':
        return "sky";
    case 'l':
        return "lemon";
    default:
        return "grass";
    }
}

// The pack's last picture (the highest place), or the sample.
PicturePreview::Colours CardColours()
{
    PicturePreview::Colours colours;
    if (const LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(MyPicturesPack::PackName());
        pack && pack->levelData && !pack->levelData->empty())
    {
        const ISOMapFile* newest = nullptr;
        // Starting at 0 means only places from 1 up can win. The place is the number after the
        // dash; a name without a dash is parsed whole, because npos + 1 wraps to 0.
        int newestPlace = 0;
        for (const auto& [name, level] : *pack->levelData)
            if (const int place = std::atoi(name.substr(name.find('-') + 1).c_str());
                level && place > newestPlace)
                newest = level.get(), newestPlace = place;
        // A pack that has entries but no usable place gives an empty grid, not the sample.
        return newest ? PicturePreview::ColoursOf(*newest) : colours;
    }
    return PicturePreview::Sample();
}

// Each pixel of the small picture is the alpha-weighted average of those it covers.
Image Shrink(const Image& source, int size)
{
    // The longer side sets the scale, which keeps the proportions: 512 x 333 at size 112 gives a
    // scale of about 4.57 and a result of 112 x 72.
    const double scale = std::max(source.Width(), source.Height()) / static_cast<double>(size);
    const int w = std::max(1, static_cast<int>(source.Width() / scale));
    const int h = std::max(1, static_cast<int>(source.Height() / scale));
    Image small(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            // Neighbouring ranges share their truncated bound, so no source pixel is counted
            // twice: at scale 4.57 the first column covers 0 to 3, the second 4 to 8.
            for (int sy = static_cast<int>(y * scale); sy < static_cast<int>((y + 1) * scale); ++sy)
                for (int sx = static_cast<int>(x * scale); sx < static_cast<int>((x + 1) * scale); ++sx, ++n)
                {
                    const Rgba8 p = source.At(sx, sy);
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            // Nothing visible is covered here, and the division by `a` below needs it above zero.
            if (a <= 0)
                continue;
            // Hard edges, as the other cards have.
            if (a / std::max(n, 1) < 128)
                continue;
            small.At(x, y) = Rgba8{static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                                   static_cast<std::uint8_t>(b / a), 255};
        }
    return small;
}

// Blends colours that are not premultiplied, hence the division by the resulting alpha. A value of
// 200 at alpha 128 over 100 at alpha 255 gives (25600 + 12700) / 255 = 150, with alpha 255.
Rgba8 Over(Rgba8 under, Rgba8 over)
{
    if (over.a == 255 || under.a == 0)
        return over.a == 0 ? under : over;
    const int a = over.a + under.a * (255 - over.a) / 255;
    auto mix = [&](int o, int u)
    { return static_cast<std::uint8_t>((o * over.a + u * under.a * (255 - over.a) / 255) / std::max(a, 1)); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), static_cast<std::uint8_t>(a)};
}

// The block sprite each cell is drawn with; none where it stays clear.
using Blocks = std::array<std::array<std::shared_ptr<const Sprite>, kCells>, kCells>;

Blocks BlocksOf(const PicturePreview::Colours& colours)
{
    Blocks blocks;
    TileResMgr* tiles = TileResMgr::Instance;
    // Without the tile manager every cell stays null, and Draw then leaves the whole picture
    // clear.
    if (!tiles)
        return blocks;
    const std::string pack = MyPicturesPack::PackName();
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            if (!colours[x][y].empty())
                blocks[x][y] = tiles->GetSpriteCommon(colours[x][y], pack);
    return blocks;
}

void Blit(Image& target, const Sprite& block, int left, int top)
{
    // The sprite is only a rectangle on its texture's page, so reads are offset by the rectangle's
    // corner.
    const Image& page = block.GetTexture()->Pixels();
    const PixelRect rect = block.Rect();
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x)
        {
            const int tx = left + x, ty = top + y;
            // Parts of a block that fall outside the target are dropped, which keeps the pixel
            // access in range.
            if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height())
                continue;
            target.At(tx, ty) = Over(target.At(tx, ty), page.At(rect.x + x, rect.y + y));
        }
}

Image Draw(const Blocks& blocks)
{
    const int width = kCells * kBlockWidth;
    // The last row starts at 2 * 7 * 18.5 = 259, and its block adds 74, which makes 333.
    const int height = static_cast<int>(std::ceil(2 * (kCells - 1) * kHalfHeight)) + kBlockHeight;
    Image picture(width, height);
    // Back rows first, so that the front blocks' sides cover what lies behind them.
    for (int row = 0; row <= 2 * (kCells - 1); ++row)
        for (int x = 0; x < kCells; ++x)
        {
            // Cells with the same x + y lie on one screen row, so `row` runs over that sum and y
            // follows from x.
            const int y = row - x;
            if (y < 0 || y >= kCells || !blocks[x][y])
                continue;
            // Centres the grid: cell (0, 7) lands at 0 and cell (7, 0) at 448, where its 64 pixels
            // end exactly at the width of 512.
            const int left = (x - y) * kHalfWidth + width / 2 - kHalfWidth;
            const int top = static_cast<int>(std::lround((x + y) * kHalfHeight));
            Blit(picture, *blocks[x][y], left, top);
        }
    return picture;
}

// The last card drawn and the sprites it was drawn from. Sprites are held weakly, so the cache
// keeps no atlas alive, and one that has gone never matches a new sprite at its old address.
struct CardCache
{
    std::array<std::array<const Sprite*, kCells>, kCells> drawn{};
    std::array<std::array<std::weak_ptr<const Sprite>, kCells>, kCells> alive;
    std::shared_ptr<const Sprite> card;

    bool Serves(const Blocks& blocks) const
    {
        if (!card)
            return false;
        // A clear cell matches only a clear cell. For a drawn one the address must be equal and
        // the old sprite still alive.
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y)
                if (drawn[x][y] != blocks[x][y].get() || (drawn[x][y] && alive[x][y].expired()))
                    return false;
        return true;
    }
    void Keep(const Blocks& blocks, std::shared_ptr<const Sprite> picture)
    {
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y)
                drawn[x][y] = blocks[x][y].get(), alive[x][y] = blocks[x][y];
        card = std::move(picture);
    }
};
} // namespace

PicturePreview::Colours PicturePreview::ColoursOf(const PaletteQuantizer::Grid& grid,
                                                  const PaletteQuantizer& palette)
{
    Colours colours;
    // A cell's colour is an optional index into the palette; cells without one keep an empty name.
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            if (grid[x][y].colour)
                colours[x][y] = palette.Colours()[*grid[x][y].colour].name;
    return colours;
}

PicturePreview::Colours PicturePreview::ColoursOf(const ISOMapFile& level)
{
    Colours colours;
    if (!level.mapData)
        return colours;
    const auto* ground = level.mapData->find("One");
    // A level without map data or without the layer "One" gives an empty grid.
    if (!ground || !*ground)
        return colours;
    for (const auto& [key, tile] : **ground)
    {
        // Tiles of other types are skipped, as are keys without a comma. A key such as "3,5" means
        // x = 3, y = 5.
        const auto* block = dynamic_cast<const GTileFile*>(tile.get());
        const size_t comma = key.find(',');
        if (!block || comma == std::string::npos)
            continue;
        const int x = std::atoi(key.substr(0, comma).c_str()), y = std::atoi(key.substr(comma + 1).c_str());
        // Level coordinates may exceed the preview's grid; cells outside it are left out, since
        // the array has no room for them.
        if (x >= 0 && x < kCells && y >= 0 && y < kCells)
            colours[x][y] = block->colorName.value_or("");
    }
    return colours;
}

PicturePreview::Colours PicturePreview::Sample()
{
    Colours colours;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x)
            colours[x][y] = SampleColour(kSample[y][x]);
    return colours;
}

Image PicturePreview::Render(const Colours& colours)
{
    return Draw(BlocksOf(colours));
}

Image PicturePreview::CardPicture(const Colours& colours)
{
    return Shrink(Render(colours), kCardSize);
}

std::shared_ptr<const Sprite> PicturePreview::Card()
{
    static CardCache cache;
    // The sprites are looked up on every call, because they are what the cache is compared by.
    const Blocks blocks = BlocksOf(CardColours());
    if (!cache.Serves(blocks))
        cache.Keep(blocks, ToSprite(Shrink(Draw(blocks), kCardSize)));
    return cache.card;
}

std::shared_ptr<const Sprite> PicturePreview::ToSprite(Image picture)
{
    // The size must be read before the picture is moved into the texture.
    const int w = picture.Width(), h = picture.Height();
    auto texture = std::make_shared<Texture>(std::move(picture), "my picture preview");
    return std::make_shared<Sprite>(texture, PixelRect{0, 0, w, h}, Vec2{0.5f, 0.5f}, 64.0f,
                                    "my picture preview");
}
