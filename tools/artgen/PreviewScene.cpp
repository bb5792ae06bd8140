/*
 * Composes an 8 x 8 isometric board with tiles and decorations into one picture. Draw first
 * collects every sprite with the scene point its pivot must land on, then sorts them from back to
 * front, and only then paints, so the order in which items are added matters only for ties. A
 * sprite that no atlas has ends the drawing with an exception.
 */
#include "tools/artgen/PreviewScene.h"

#include "tools/artgen/IsoGeometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace
{
struct Placed
{
    // Borrowed from the atlases passed to Draw, which outlive the list.
    const SpriteArt* sprite;
    double x, y; // where the pivot lands, in scene pixels
    // Layer, compared before y: 1 for ground, 2 for numbers, 10 for whatever stands on the board.
    int order;
};

// Searches the atlases in their given order, so the first one wins if two hold the same name.
const SpriteArt& Find(const std::vector<Atlas>& atlases, const std::string& name)
{
    for (const Atlas& a : atlases)
        if (const SpriteArt* s = a.Find(name))
            return *s;
    throw std::runtime_error("preview needs the sprite " + name);
}

// The top corner of cell (x, y), in scene pixels.
double CellX(double x, double y)
{
    // A step in x goes right and down, a step in y left and down; cell (0, 0) has its top corner
    // at (300, 60).
    return 300 + (x - y) * IsoGeometry::kStepX;
}
double CellY(double x, double y)
{
    return 60 + (x + y) * IsoGeometry::kStepY;
}

// The painted picture: a meadow with a river along one column of cells and a sandy corner.
std::string GroundColor(int x, int y)
{
    // The river is tested first, since (5, 0) and (5, 5) would otherwise become meadow by their
    // sum.
    if (x == 5)
        return y < 2 ? "lagoon" : "sea";
    if (x > 5 && y > 4)
        return "sand";
    if ((x + y) % 5 == 0)
        return "meadow";
    return "grass";
}
} // namespace

Image PreviewScene::Draw(const std::vector<Atlas>& atlases, bool finished)
{
    std::vector<Placed> items;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
        {
            // Unfinished, the 21 cells with x + y of 9 or more stay numbered; finished, neither
            // "ground" nor a number sprite is looked up.
            const bool painted = finished || x + y < 9;
            const double tx = CellX(x, y), ty = CellY(x, y);
            if (painted)
                items.push_back({&Find(atlases, GroundColor(x, y)), tx, ty + IsoGeometry::kCellHeight, 1});
            else
            {
                items.push_back({&Find(atlases, "ground"), tx, ty, 1});
                // Runs from 1 to 12. Cell (7, 2) gives 23 % 12 + 1 = 12, drawn as "num1" and
                // "num2" five pixels either side of the centre; the first of two digits is always
                // 1.
                const int number = (x * 3 + y) % 12 + 1;
                const double cy = ty + IsoGeometry::kStepY;
                if (number < 10)
                    items.push_back({&Find(atlases, "num" + std::to_string(number)), tx, cy, 2});
                else
                {
                    items.push_back({&Find(atlases, "num1"), tx - 5, cy, 2});
                    items.push_back({&Find(atlases, "num" + std::to_string(number % 10)), tx + 5, cy, 2});
                }
            }
        }
    // Scene tiles stand one tall unit above their anchor's top corner.
    const double tall = IsoGeometry::kCellHeight;
    items.push_back({&Find(atlases, "2x2"), CellX(5, 6), CellY(5, 6) - tall, 10});
    items.push_back({&Find(atlases, "1x1"), CellX(7, 3), CellY(7, 3) - tall, 10});
    // Decorations stand on the centre of their footprint.
    const struct
    {
        const char* name;
        double x, y;
    } decor[] = {{"tree_oak", 0.5, 2.5},   {"tree_pine", 0.5, 4.5}, {"house_red", 2.5, 0.5},
                 {"tree_apple", 1.5, 1.5}, {"bridge", 5.5, 3.5},    {"boat_row", 5.5, 1.5},
                 {"cow", 3.5, 2.5},        {"fence_x", 3.5, 3.9},   {"flowers_red", 2.5, 4.5},
                 {"person_red", 4.3, 0.6}, {"bush", 0.5, 6.5},      {"barn", 1.0, 4.0},
                 {"lamp", 4.5, 1.5},       {"well", 3.5, 0.5},      {"sheep", 2.6, 3.1},
                 {"duck", 5.5, 0.5}};
    for (const auto& d : decor)
        items.push_back({&Find(atlases, d.name), CellX(d.x, d.y), CellY(d.x, d.y), 10});
    // Within a layer a smaller y is further back and is painted first. The stable sort keeps ties
    // in the order they were added, so the picture is the same on each run.
    std::stable_sort(items.begin(), items.end(),
                     [](const Placed& a, const Placed& b)
                     { return a.order != b.order ? a.order < b.order : a.y < b.y; });

    Image scene(600, 420);
    scene.Fill(Rgba8{214, 226, 234, 255});
    for (const Placed& p : items)
    {
        const SpriteArt& s = *p.sprite;
        // The pivot's height counts from the bottom of the sprite while scene rows count from the
        // top, hence 1 - pivotY below.
        const double left = p.x - s.pivotX * s.image.Width();
        const double top = p.y - (1 - s.pivotY) * s.image.Height();
        scene.Draw(s.image, static_cast<int>(std::floor(left + 0.5)),
                   static_cast<int>(std::floor(top + 0.5)));
    }
    return scene;
}
