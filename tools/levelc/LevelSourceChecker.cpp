/*
 * Checks one parsed level against the rules for colours, ground, scene tiles and decorations, and
 * adds a message with a source line for each breach. Check runs the steps in order on a temporary
 * checker; most steps carry on after an error so that one run shows as many problems as possible.
 * The button check comes last and only for a level without errors, because it follows links that
 * the decoration check must have confirmed.
 */
#include "tools/levelc/LevelSourceChecker.h"

#include "tools/artgen/GroundArt.h"

#include <array>
#include <cstdio>
#include <map>

namespace
{
constexpr int kGrid = LevelSource::kGridSize;

std::string Cell(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

std::string Describe(const LevelSource::SceneTile& tile)
{
    return tile.type + " at " + Cell(tile.x, tile.y);
}
} // namespace

bool LevelSourceChecker::Check(const LevelSource& level, const ArtCatalog& art, SourceErrors& errors)
{
    // The list may already hold errors from before this call, so success means that the count has
    // not grown, not that the list is empty.
    const std::size_t before = errors.Count();
    LevelSourceChecker checker(level, art, errors);
    checker.CheckColours();
    checker.CheckGround();
    checker.CheckTiles(level.two, "Two");
    checker.CheckTiles(level.three, "Three");
    checker.CheckDecorations(level.two, "Two", "Scene1");
    checker.CheckDecorations(level.three, "Three", "Scene2");
    if (errors.Count() == before)
    {
        checker.CheckButtons(level.two, "Two");
        checker.CheckButtons(level.three, "Three");
    }
    return errors.Count() == before;
}

void LevelSourceChecker::CheckColours()
{
    // Each map goes from a value to the line that used it first. emplace does not overwrite, so a
    // third use of a letter still points to the first line.
    std::map<char, int> keys;
    std::map<int, int> numbers;
    std::map<std::string, int> names;
    for (const LevelSource::Colour& colour : level_.colours)
    {
        const std::string key(1, colour.key);
        if (auto [it, added] = keys.emplace(colour.key, colour.line); !added)
            Error(colour.line, "letter " + key + " is already defined on line " + std::to_string(it->second));
        // A number out of range is not recorded, so its repeats are reported for the range and not
        // as duplicates.
        if (colour.num < 1 || colour.num > kMaxNumber)
            Error(colour.line, "colour number " + std::to_string(colour.num) + " is outside 1 to " +
                                   std::to_string(kMaxNumber));
        else if (auto [it, added] = numbers.emplace(colour.num, colour.line); !added)
            Error(colour.line, "number " + std::to_string(colour.num) + " already has a colour on line " +
                                   std::to_string(it->second));
        // The contrast is measured only for a known colour at its first use, so a repeated colour
        // does not give the same contrast message twice.
        if (!art_.HasColour(colour.name))
            Error(colour.line, "unknown colour '" + colour.name +
                                   "' (not in the palette, or the atlas has no block of it)");
        else if (auto [it, added] = names.emplace(colour.name, colour.line); !added)
            Error(colour.line, "colour " + colour.name + " already has a number on line " +
                                   std::to_string(it->second) + "; two numbers must not look alike");
        else
            CheckUnpaintedContrast(colour);
    }
}

void LevelSourceChecker::CheckUnpaintedContrast(const LevelSource::Colour& colour)
{
    const std::optional<Rgba8> value = art_.ColourValue(colour.name);
    if (!value)
        return;
    const double contrast = GroundArt::UnpaintedContrast(*value);
    if (contrast >= GroundArt::kMinUnpaintedDeltaE)
        return;
    char figures[64];
    // Only the message is rounded; the test above compares the full value.
    std::snprintf(figures, sizeof figures, "%.1f, at least %.0f", contrast, GroundArt::kMinUnpaintedDeltaE);
    Error(colour.line, "colour " + colour.name +
                           " looks like an unpainted tile: its colour difference from the unpainted ground "
                           "and its ring is " +
                           figures);
}

void LevelSourceChecker::CheckGround()
{
    // Cells of rows that were not read hold a zero character, and each would be reported as an
    // unknown letter.
    if (level_.groundRows != kGrid)
        return;
    // For a letter defined twice the first colour stays, matching the line that CheckColours
    // names. The pointers refer to level_.colours, which must not change while they are in use.
    std::map<char, const LevelSource::Colour*> legend;
    for (const LevelSource::Colour& colour : level_.colours)
        legend.emplace(colour.key, &colour);
    std::set<char> used;
    std::set<int> numbers;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
        {
            const char key = level_.ground[y][x];
            auto colour = legend.find(key);
            // An unknown letter is reported for each cell it fills and adds no number, so the
            // numbering check below sees only numbers that the ground really uses.
            if (colour == legend.end())
            {
                Error(level_.groundRowLines[y],
                      "letter " + std::string(1, key) + " at cell " + Cell(x, y) + " is not in [colours]");
                continue;
            }
            used.insert(key);
            numbers.insert(colour->second->num);
        }
    for (const LevelSource::Colour& colour : level_.colours)
        if (!used.contains(colour.key))
            Error(colour.line, "colour " + std::string(1, colour.key) + " (" + colour.name +
                                   ") is not used on the ground");
    CheckNumbering(numbers, "the ground", level_.groundLine);
}

void LevelSourceChecker::CheckTiles(const LevelSource::SceneLayer& layer, const char* layerKey)
{
    // Holds, as [x][y], the accepted tile that covers each cell, or null. It is local to the call,
    // so tiles of layers "Two" and "Three" may lie over each other.
    std::array<std::array<const LevelSource::SceneTile*, kGrid>, kGrid> covered{};
    std::set<int> numbers;
    for (const LevelSource::SceneTile& tile : layer.tiles)
    {
        // A bad number is left out of the numbering, but the tile's place is still checked.
        if (tile.num < 1 || tile.num > kMaxNumber)
            Error(tile.line, "colour number " + std::to_string(tile.num) + " is outside 1 to " +
                                 std::to_string(kMaxNumber));
        else
            numbers.insert(tile.num);
        const int n = LevelSource::ExtentX(tile);
        const int m = LevelSource::ExtentY(tile);
        // Has to come before covered is indexed. A "2x1" tile at x = 7 gives 7 + 2 = 9, past the 8
        // columns, and is dropped here.
        if (tile.x < 0 || tile.y < 0 || tile.x + n > kGrid || tile.y + m > kGrid)
        {
            Error(tile.line, "scene tile " + Describe(tile) + " reaches outside the 8 x 8 grid");
            continue;
        }
        const LevelSource::SceneTile* clash = nullptr;
        // Both loops stop at the first covered cell, so a tile is reported against one other tile
        // even if it overlaps several.
        for (int i = 0; i < n && !clash; ++i)
            for (int j = 0; j < m && !clash; ++j)
                clash = covered[tile.x + i][tile.y + j];
        if (clash)
        {
            Error(tile.line, "scene tile " + Describe(tile) + " overlaps " + Describe(*clash) + " (line " +
                                 std::to_string(clash->line) + ") on layer " + layerKey);
            continue;
        }
        // Reached only by tiles that fit and are free of overlap, so a rejected tile cannot cause
        // further clashes with the tiles after it.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j)
                covered[tile.x + i][tile.y + j] = &tile;
    }
    // A layer without tiles also gets here, with an empty set, so its count of 0 is held against
    // kMinColours.
    CheckNumbering(numbers, std::string("layer ") + layerKey, layer.line);
}

void LevelSourceChecker::CheckDecorations(const LevelSource::SceneLayer& layer, const char* layerKey,
                                          const char* sceneKey)
{
    // Compares tiles by address, which works because TileAt returns pointers into the same
    // layer.tiles that the last loop walks.
    std::set<const LevelSource::SceneTile*> dressed;
    for (const LevelSource::Decoration& part : layer.decorations)
    {
        if (!art_.HasSprite(level_.bigId, part.sprite))
            Error(part.line, "unknown sprite '" + part.sprite + "' (not in the shared atlas nor in pack " +
                                 level_.bigId + "'s)");
        if (part.on)
        {
            const int x = (*part.on)[0];
            const int y = (*part.on)[1];
            const LevelSource::SceneTile* tile = LevelSource::TileAt(layer, x, y);
            if (!tile)
            {
                // Helps when the link names a covered cell instead of the anchor: for a "2x1" tile
                // at 3,4 a link to 4,4 is answered with the anchor 3,4.
                std::string hint;
                for (const LevelSource::SceneTile& other : layer.tiles)
                    if (x >= other.x && y >= other.y && x < other.x + LevelSource::ExtentX(other) &&
                        y < other.y + LevelSource::ExtentY(other))
                        hint = " (the tile covering it is anchored at " + Cell(other.x, other.y) + ")";
                Error(part.line, std::string("[") + sceneKey + "] decoration " + part.sprite + " links to " +
                                     Cell(x, y) + ", but no tile of layer " + layerKey +
                                     " is anchored there" + hint);
                // Without its tile and an 'at' point, GroundPoint would return just the offset
                // from 0,0, and the grid test below could add a misleading second error.
                continue;
            }
            dressed.insert(tile);
        }
        const std::array<float, 2> point = LevelSource::GroundPoint(part, layer);
        // The far edge counts as inside: 8.0 passes and 8.1 does not.
        if (point[0] < 0.0f || point[1] < 0.0f || point[0] > kGrid || point[1] > kGrid)
            Error(part.line, "decoration " + part.sprite + " stands outside the grid (at " +
                                 std::to_string(point[0]) + "," + std::to_string(point[1]) + ")");
    }
    // A decoration with only an 'at' point is linked to no tile, so it does not count here even if
    // it stands on one.
    for (const LevelSource::SceneTile& tile : layer.tiles)
        if (!dressed.contains(&tile))
            Error(tile.line, "scene tile " + Describe(tile) + " of layer " + layerKey +
                                 " carries no decoration ([" + sceneKey + "] ... on " + Cell(tile.x, tile.y) +
                                 "), so painting it shows nothing");
}

void LevelSourceChecker::CheckButtons(const LevelSource::SceneLayer& layer, const char* layerKey)
{
    // A colour button of a raised layer shows the first decoration linked to a tile of its number.
    std::map<int, const LevelSource::Decoration*> pictures;
    // TileAt's result is used without a null test, which holds only because Check comes here after
    // CheckDecorations found a tile for every link. emplace keeps the first decoration of each
    // number, in the order of the list.
    for (const LevelSource::Decoration& part : layer.decorations)
        if (part.on)
            pictures.emplace(LevelSource::TileAt(layer, (*part.on)[0], (*part.on)[1])->num, &part);
    std::map<std::string, int> byPicture;
    // Numbers come in rising order, so the error lands on the higher one. If 1 and 3 both start
    // with the same sprite, the line of 3's first decoration is reported as "numbers 1 and 3".
    for (const auto& [num, part] : pictures)
        if (auto [it, added] = byPicture.emplace(part->sprite, num); !added)
            Error(part->line, "numbers " + std::to_string(it->second) + " and " + std::to_string(num) +
                                  " of layer " + layerKey + " would both show " + part->sprite +
                                  " on their colour button; give one of them another first decoration");
}

// The set is sorted and free of duplicates, so walking it beside a counter from 1 finds the first
// gap. The count is tested separately, and one call can report both faults.
void LevelSourceChecker::CheckNumbering(const std::set<int>& numbers, const std::string& what, int line)
{
    const int count = static_cast<int>(numbers.size());
    if (count < kMinColours || count > kMaxColours)
        Error(line, what + " uses " + std::to_string(count) + " colour numbers; a layer needs " +
                        std::to_string(kMinColours) + " to " + std::to_string(kMaxColours));
    int expected = 1;
    for (int num : numbers)
    {
        if (num != expected)
        {
            // For 1, 2, 4 the counter stands at 3 when 4 comes, so 3 is reported. The walk ends
            // there, since each later number would differ from the counter as well.
            Error(line, what + " skips number " + std::to_string(expected) +
                            "; numbers run from 1 upward without gaps");
            return;
        }
        ++expected;
    }
}
