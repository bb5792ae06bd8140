#include "tools/levelc/PackChecker.h"

#include "tools/levelc/LevelSource.h"
#include "tools/levelc/LevelSourceChecker.h"
#include "tools/levelc/LevelSourceParser.h"

#include "level/codec/GTileFile.h"
#include "level/codec/LevelMapFile.h"
#include "level/codec/STileFile.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace
{
constexpr int kGrid = LevelSource::kGridSize;
// Letters for the ground colours in the order they are handed out. They are 52, and the array is
// one longer for its terminator, which the limit in ReadGround counts on.
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// "3,5" -> {3, 5}, both inside the grid.
bool ParseCell(const std::string& key, std::array<int, 2>& cell)
{
    const std::size_t comma = key.find(',');
    if (comma == std::string::npos)
        return false;
    const char* end = key.data() + key.size();
    // The first number must end exactly at the comma and the second at the end of the key, so "3
    // ,5" and "3,5x" fail. "8,0" parses but is outside the grid. cell may hold a partial result
    // after a failure.
    auto [xEnd, xError] = std::from_chars(key.data(), key.data() + comma, cell[0]);
    auto [yEnd, yError] = std::from_chars(key.data() + comma + 1, end, cell[1]);
    return xError == std::errc() && yError == std::errc() && xEnd == key.data() + comma && yEnd == end &&
           cell[0] >= 0 && cell[1] >= 0 && cell[0] < kGrid && cell[1] < kGrid;
}

// Turns one level of a pack into a level source, adding what the parser would refuse.
class LevelReader
{
public:
    // Keeps references, so the file text and the error list must outlive the reader.
    LevelReader(const std::string& file, SourceErrors& errors) : file_(file), errors_(errors) {}

    // Expects a fresh source, since the entries are added to what it holds. Absent layers and
    // lists are passed over; an absent ground still shows up in the row count test.
    void Read(const ISOMapFile& level, LevelSource& source)
    {
        source_ = &source;
        if (level.mapData)
            for (const auto& [layer, tiles] : *level.mapData)
            {
                if (!tiles)
                    continue;
                if (layer == "One")
                    ReadGround(*tiles);
                else if (layer == "Two" || layer == "Three")
                    ReadSceneTiles(layer, *tiles, layer == "Two" ? source.two : source.three);
                else
                    Error("unknown layer \"" + layer + "\"; the layers are One, Two and Three");
            }
        // ReadGround sets the row count only when the whole grid is covered, so one missing cell
        // is enough to end up here.
        if (source.groundRows != kGrid)
            Error("layer One needs a ground tile on each of the 64 cells");
        if (level.allScenePartDict)
            for (const auto& [scene, parts] : *level.allScenePartDict)
            {
                if (!parts)
                    continue;
                if (scene == "Scene1" || scene == "Scene2")
                    ReadDecorations(scene, *parts, scene == "Scene1" ? source.two : source.three);
                else
                    Error("unknown decoration list \"" + scene + "\"; the lists are Scene1 and Scene2");
            }
    }

private:
    void Error(const std::string& message) { errors_.Add(file_, 0, message); }

    // A pack stores a number and a colour name on each ground tile, where a source has a letter.
    // Each new pair of number and name gets the next letter: 1 grass becomes a, 2 sand becomes b,
    // and a later 1 grass is a again. One number with two names makes two colours, so the conflict
    // is kept and not merged away.
    void ReadGround(const TileDict& tiles)
    {
        std::map<std::pair<int, std::string>, char> letters;
        std::array<std::array<bool, kGrid>, kGrid> filled{};
        int count = 0;
        for (const auto& [key, tile] : tiles)
        {
            std::array<int, 2> cell{};
            // The cast gives null both for another kind of tile and for an empty pointer, so one
            // test covers the two.
            const auto* ground = dynamic_cast<const GTileFile*>(tile.get());
            if (!ParseCell(key, cell) || !ground)
            {
                Error("layer One: \"" + key + "\" is not a ground tile on a cell 0,0 to 7,7");
                continue;
            }
            const auto colour = std::make_pair(ground->num, ground->colorName.value_or(""));
            // The 0 only holds the place: when the pair is new, its letter is filled in below,
            // before it is used.
            auto [letter, added] = letters.emplace(colour, 0);
            if (added)
            {
                // The size already includes the new colour. The 52nd takes the last letter, at
                // index 51; the 53rd equals the array size and is refused.
                if (letters.size() >= sizeof kLetters)
                {
                    Error("layer One has more colours than a level can number");
                    return;
                }
                letter->second = kLetters[letters.size() - 1];
                source_->colours.push_back({0, letter->second, colour.first, colour.second});
            }
            source_->ground[cell[1]][cell[0]] = letter->second;
            // Counts cells, not tiles. Two keys can mean the same cell, such as "3,5" and "03,5",
            // and the second must not make up for a hole elsewhere.
            count += filled[cell[1]][cell[0]] ? 0 : 1;
            filled[cell[1]][cell[0]] = true;
        }
        if (count == kGrid * kGrid)
            source_->groundRows = kGrid;
    }

    // A bad tile is reported and left out while the rest are still read, so one run lists the
    // faults of the whole layer.
    void ReadSceneTiles(const std::string& layerKey, const TileDict& tiles, LevelSource::SceneLayer& layer)
    {
        for (const auto& [key, tile] : tiles)
        {
            std::array<int, 2> cell{};
            const auto* scene = dynamic_cast<const STileFile*>(tile.get());
            if (!ParseCell(key, cell) || !scene)
            {
                Error("layer " + layerKey + ": \"" + key + "\" is not a scene tile on a cell 0,0 to 7,7");
                continue;
            }
            const std::string type = scene->type.value_or("");
            if (!LevelSourceParser::IsFootprintCode(type))
            {
                Error("layer " + layerKey + ": unknown scene tile '" + type + "' at " + key +
                      "; the footprints are 1x1 to 3x3");
                continue;
            }
            // The values are line, footprint, x, y and number, with 0 as there is no line.
            layer.tiles.push_back({0, type, cell[0], cell[1], scene->num});
        }
    }

    void ReadDecorations(const std::string& scene, const ScenePartList& parts, LevelSource::SceneLayer& layer)
    {
        for (const auto& part : parts)
        {
            if (!part)
            {
                Error(scene + ": a decoration is missing");
                continue;
            }
            LevelSource::Decoration decoration;
            decoration.sprite = part->name.value_or("");
            const std::string link = part->linkTile.value_or("");
            std::array<int, 2> cell{};
            // An empty link means that the decoration stands on no tile, which is allowed; any
            // other text must be a cell.
            if (!link.empty() && !ParseCell(link, cell))
            {
                Error(scene + ": decoration " + decoration.sprite + " links to \"" + link + "\", not a cell");
                continue;
            }
            if (!link.empty())
                decoration.on = cell;
            if (!std::isfinite(part->x) || !std::isfinite(part->y) || part->s <= 0.0f || part->o < 0)
            {
                Error(scene + ": decoration " + decoration.sprite +
                      " needs a finite place, a scale above 0 and an order of 0 or more");
                continue;
            }
            // The place is filled in for linked decorations too, so a decoration from a pack can
            // have both on and at.
            decoration.at = GroundPoint(part->x, part->y);
            decoration.scale = part->s;
            decoration.order = part->o;
            layer.decorations.push_back(decoration);
        }
    }

    // The inverse of the tile grid's ISOto2D (cells 1.0 wide and 0.578125 high), to the place a
    // source would have written; rounded so that a part on an edge stays on it.
    static std::array<float, 2> GroundPoint(float x, float y)
    {
        // The divisor is half the cell height of 0.578125. For x 0.5 and y -0.8671875 the sum is 3
        // and the difference 1, which gives the ground point 2,1.
        const float sum = -y / 0.2890625f; // gx + gy
        const float difference = 2.0f * x; // gx - gy
        // Four decimals are kept: 2.99999 becomes 3, so float error does not push a part off its
        // edge.
        auto round = [](float v) { return std::round(v * 10000.0f) / 10000.0f; };
        return {round((sum + difference) / 2.0f), round((sum - difference) / 2.0f)};
    }

    const std::string& file_;
    SourceErrors& errors_;
    LevelSource* source_ = nullptr;
};
} // namespace

bool PackChecker::Check(const LevelMapFile& pack, const std::string& file, const ArtCatalog& art,
                        SourceErrors& errors)
{
    const std::size_t before = errors.Count();
    const std::string bigName = pack.BigName.value_or("");
    // A pack without level data and one with an empty list get the same message. Only the first
    // has to return early, as there is nothing to loop over.
    if (!pack.levelData || pack.levelData->begin() == pack.levelData->end())
        errors.Add(file, 0, "pack " + bigName + " has no levels");
    if (!pack.levelData)
        return false;
    for (const auto& [name, level] : *pack.levelData)
    {
        const std::string where = file + ": " + name;
        LevelSource source;
        source.file = where;
        source.name = name;
        if (!LevelSourceParser::SplitLevelName(name, source.bigId, source.cell))
        {
            errors.Add(where, 0, "not a level name (a pack id, \"-\" and 1 to 16, for example 3-5)");
            continue;
        }
        // The id in the level's name must be the pack's own: 3-5 inside pack 4 is refused.
        if (source.bigId != bigName)
        {
            errors.Add(where, 0, "the level belongs to pack " + source.bigId + ", not to pack " + bigName);
            continue;
        }
        if (!level)
        {
            errors.Add(where, 0, "the level is empty");
            continue;
        }
        const std::size_t levelStart = errors.Count();
        LevelReader(where, errors).Read(*level, source);
        // A level with skipped tiles would break further rules only because of the gaps, so it is
        // not checked further.
        if (errors.Count() == levelStart)
            LevelSourceChecker::Check(source, art, errors);
    }
    return errors.Count() == before;
}
