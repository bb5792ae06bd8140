/*
 * Draws ten sprites of the autumn pack in code and appends those of AutumnVillageArt. Each
 * function opens its own DecorCanvas, takes the anchor point or the isometric pen from it, paints
 * from back to front and ends with Finish, which gives the sprite its name. Heights are subtracted
 * from y because y grows downwards. Colours come from the palette by name, and shapes are lit from
 * the left, so right-hand sides take the darker shades. Later strokes cover earlier ones, so the
 * order of the calls is part of the picture.
 */
#include "tools/artgen/AutumnArt.h"

#include "tools/artgen/AutumnVillageArt.h"
#include "tools/artgen/DecorCanvas.h"

#include <array>
#include <cmath>

namespace
{
SpriteArt Maple(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 bark = pal["walnut"];
    p.Rect(x - 2, y - 18, 5, 18, bark);
    p.Rect(x + 1, y - 18, 2, 18, Darker(bark, 0.25));
    p.Line(x - 1, y - 14, x - 8, y - 22, bark);
    p.Line(x + 2, y - 15, x + 9, y - 23, Darker(bark, 0.25));
    const Ramp r = MakeRamp(pal["maple"]);
    // Pointed lobes round the crown give the maple its leaf-like outline.
    const double lobes[][2] = {{-25, -32}, {24, -35},  {-19, -48}, {17, -51},
                               {-1, -59},  {-12, -22}, {12, -22}};
    // Offsets are scaled about a crown centre 36 above the foot: a lobe's body sits at 0.92 of its
    // offset and its tip at 1.06. The lobe {-25, -32} has its body at x - 23, y - 32.3 and its tip
    // at x - 26.5, y - 31.8, so each lobe points away from the centre.
    for (const auto& l : lobes)
    {
        const double lx = x + l[0] * 0.92, ly = y + (l[1] + 36) * 0.92 - 36, ox = l[0] * 0.14,
                     oy = (l[1] + 36) * 0.14;
        p.Polygon({{lx - 5, ly + 1}, {lx + ox, ly + oy}, {lx + 5, ly + 1}, {lx, ly + 6}},
                  l[0] < 0 ? r.base : r.shade);
    }
    // The crown goes on after the lobes and hides their inner parts, so a lobe shows only where it
    // reaches past the balls.
    p.Ball(x, y - 31, 21, 13, r);
    p.Ball(x - 12, y - 37, 12, 10, r);
    p.Ball(x + 11, y - 38, 12, 10, r);
    p.Ball(x - 1, y - 47, 13, 10, r);
    // Leaves already gold on the sunny side, and a few fallen round the foot.
    for (const auto& [dx, dy] : {std::pair{-14, -42}, {-6, -52}, {-18, -34}, {2, -40}, {-9, -30}})
        p.Rect(x + dx, y + dy, 3, 2, pal["larch"]);
    // Odd offsets take the maple colour. In C++ -7 % 2 is -1, which still counts as true, so three
    // leaves are maple and only the one at -14 is larch.
    for (const auto& [dx, dy] : {std::pair{-14, 1}, {9, 3}, {15, -1}, {-7, 4}})
        p.Rect(x + dx, y + dy, 3, 2, dx % 2 ? pal["maple"] : pal["larch"]);
    return c.Finish("tree_maple", 0.44, 0.36);
}

// A tall, narrow conifer whose needles turn gold before they fall: the larch of the high woods.
SpriteArt Larch(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 1, y - 14, 3, 14, pal["walnut"]);
    p.Rect(x + 1, y - 14, 1, 14, Darker(pal["walnut"], 0.3));
    const Ramp r = MakeRamp(pal["larch"]);
    // Tiers are painted from the ground up, so each one covers the tip of the tier below.
    for (int tier = 0; tier < 6; ++tier)
    {
        // Tiers rise by 9 but are 15 tall, so neighbours overlap by 6. The half width shrinks from
        // 13 at tier 0, whose bottom is y - 8, to 3.5 at tier 5, whose bottom is y - 53. More than
        // six tiers would soon bring the width down to zero and below.
        const double bottom = y - 8 - tier * 9, top = bottom - 15, half = 13 - tier * 1.9;
        // The outer corners hang 2 pixels lower than the inner ones, which makes the branches
        // droop at their ends.
        p.Polygon({{x + 0.5, top},
                   {x + half, bottom + 2},
                   {x + half * 0.5, bottom},
                   {x - half * 0.5, bottom},
                   {x - half, bottom + 2}},
                  r.base);
        p.Polygon({{x + 0.5, top}, {x + half, bottom + 2}, {x + half * 0.5, bottom}, {x + 1.0, bottom}},
                  r.shade);
        p.Polygon({{x + 0.5, top}, {x - half * 0.3, bottom - 3}, {x - half * 0.65, bottom - 1}}, r.light);
        p.Dot(x + static_cast<int>(half * 0.4), static_cast<int>(bottom) - 2, pal["bark"]);
    }
    p.Rect(x, y - 76, 1, 4, r.base);
    return c.Finish("tree_larch", 0.28, 0.24);
}

// A rocky summit with snow on its top and autumn woods at its foot: the backdrop of the valley.
SpriteArt Peak(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const double x = c.X(), y = c.Y();
    const Ramp rock = MakeRamp(pal["stone"]), dark = MakeRamp(pal["slate"]);
    // The lit and the dark face share three points: the summit, the bend at x + 2, y - 72 and the
    // foot at x - 4, y + 22. Move such a point in both polygons, or a gap or an overlap opens
    // along the ridge.
    p.Polygon({{x - 72, y - 2},
               {x - 44, y - 58},
               {x - 24, y - 92},
               {x - 6, y - 124},
               {x + 2, y - 72},
               {x - 4, y + 22}},
              rock.base);
    p.Polygon({{x - 6, y - 124},
               {x + 20, y - 88},
               {x + 46, y - 54},
               {x + 72, y - 2},
               {x - 4, y + 22},
               {x + 2, y - 72}},
              dark.base);
    // The facets reuse corners of the outline, such as x - 44, y - 58, so their outer edge lies on
    // the silhouette; they have to move with it.
    p.Polygon({{x - 44, y - 58}, {x - 24, y - 92}, {x - 16, y - 76}, {x - 34, y - 46}}, rock.light);
    p.Polygon({{x + 20, y - 88}, {x + 46, y - 54}, {x + 32, y - 50}, {x + 14, y - 70}}, dark.shade);
    p.Line(static_cast<int>(x - 4), static_cast<int>(y + 14), static_cast<int>(x + 2),
           static_cast<int>(y - 72), rock.deep);
    // The snow lies deeper on the shaded side.
    p.Polygon({{x - 6, y - 124}, {x - 22, y - 94}, {x - 15, y - 97}, {x - 9, y - 88}, {x - 2, y - 98}},
              pal["snow"]);
    p.Polygon({{x - 6, y - 124}, {x - 2, y - 98}, {x + 6, y - 90}, {x + 12, y - 98}, {x + 18, y - 90}},
              pal["ice"]);
    // Woods in their autumn colours along the foot, which follows the front edges of the cells
    // the peak stands on, so it rests on the ground rather than on a straight cut.
    const char* woods[] = {"larch", "pine", "maple", "larch", "pine", "larch", "maple", "pine", "larch"};
    for (int k = 0; k < 9; ++k)
    {
        // The foot is lowest at x - 4, where it reaches y + 22 like the corner shared by both
        // faces, and climbs 24 pixels over a distance of 72. For k = 0 the tree stands at x - 60,
        // which is 56 away, so foot is about y + 3.3; for k = 4 it is about y + 20.7.
        const double tx = x - 60 + k * 15, foot = y - 2 + 24 * (1 - std::abs(tx - (x - 4)) / 72);
        // The remainder lifts the trees by 2, 5 or 8 pixels in turn, so their bases don't form an
        // even line.
        const double ty = foot - 2 - (k % 3) * 3;
        const Ramp t = MakeRamp(pal[woods[k]]);
        p.Polygon({{tx, ty - 16}, {tx + 6, ty}, {tx - 6, ty}}, t.base);
        p.Polygon({{tx, ty - 16}, {tx + 6, ty}, {tx + 1, ty}}, t.shade);
    }
    return c.Finish("mountain_peak");
}

// A cliff of grey rock with a white fall down its face and a foaming pool at its foot.
SpriteArt Waterfall(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const double x = c.X(), y = c.Y();
    const Ramp rock = MakeRamp(pal["stone"]), dark = MakeRamp(pal["slate"]);
    // The two rock faces meet on the vertical seam at x + 2, which the fall later covers.
    p.Polygon({{x - 46, y - 6}, {x - 40, y - 64}, {x - 22, y - 92}, {x + 2, y - 96}, {x + 2, y - 8}},
              rock.base);
    p.Polygon({{x + 2, y - 96}, {x + 26, y - 88}, {x + 42, y - 60}, {x + 46, y - 6}, {x + 2, y - 8}},
              dark.base);
    p.Polygon({{x - 40, y - 64}, {x - 22, y - 92}, {x - 12, y - 78}, {x - 30, y - 52}}, rock.light);
    p.Polygon({{x + 26, y - 88}, {x + 42, y - 60}, {x + 30, y - 52}, {x + 18, y - 70}}, dark.shade);
    // Each entry holds the start x, start y and end x of a crack that rises 4 pixels to the right.
    // The sign of the start x tells which face it lies on and so picks the colour: the third runs
    // from x + 16, y - 32 to x + 40, y - 36 on the dark face.
    for (const auto& [x0, y0, x1] :
         {std::array{-40.0, -40.0, -14.0}, {-36.0, -22.0, -12.0}, {16.0, -32.0, 40.0}})
        p.Line(static_cast<int>(x + x0), static_cast<int>(y + y0), static_cast<int>(x + x1),
               static_cast<int>(y + y0 - 4), x0 < 0 ? rock.shade : dark.deep);
    // Autumn scrub along the clifftop.
    p.Ball(x - 26, y - 92, 10, 5, MakeRamp(pal["larch"]));
    p.Ball(x + 22, y - 90, 9, 5, MakeRamp(pal["maple"]));
    p.Ball(x - 12, y - 97, 7, 4, MakeRamp(pal["olive"]));
    // The fall itself, lit on its left edge, streaked with foam.
    p.Rect(static_cast<int>(x) - 8, static_cast<int>(y) - 98, 16, 90, pal["lagoon"]);
    p.Rect(static_cast<int>(x) - 8, static_cast<int>(y) - 98, 3, 90, pal["snow"]);
    // Each streak starts lower the further right it is: y - 96, y - 84 and y - 75 for the three
    // offsets. The last one runs 3 pixels past the end of the fall, where the pool, painted next,
    // covers it.
    for (int dx : {-3, 1, 4})
        p.Rect(static_cast<int>(x) + dx, static_cast<int>(y) - 96 + dx * 3 + 9, 1, 70, pal["ice"]);
    p.Rect(static_cast<int>(x) + 5, static_cast<int>(y) - 98, 3, 90, Darker(pal["lagoon"], 0.15));
    // The pool's upper rim is at y - 9, one pixel above the end of the fall, so it hides the
    // straight cut at the bottom.
    p.Ellipse(x, y + 2, 34, 11, pal["sea"]);
    p.Ellipse(x - 3, y + 1, 27, 8, pal["lagoon"]);
    // The foam is placed where the water lands and must follow both the fall and the pool to cover
    // the join.
    for (const auto& [dx, dy, r] : {std::array{-8.0, -6.0, 7.0}, {7.0, -5.0, 6.0}, {0.0, -2.0, 8.0}})
        p.Ball(x + dx, y + dy, r, r * 0.55, MakeRamp(pal["snow"]));
    p.Line(static_cast<int>(x - 24), static_cast<int>(y + 3), static_cast<int>(x - 14),
           static_cast<int>(y + 3), pal["ice"]);
    p.Line(static_cast<int>(x + 12), static_cast<int>(y + 6), static_cast<int>(x + 22),
           static_cast<int>(y + 6), pal["ice"]);
    return c.Finish("waterfall");
}

// A row of vines along x on their wires: leaves turning gold and red, bunches ripe for picking.
SpriteArt Vines(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    // Positions along the row are in the grid's own units and heights in a separate scale; the end
    // posts rise to 22, so the wire at 18 is fixed a little below their tops.
    for (double u : {-0.44, 0.44})
        iso.Box(u - 0.02, -0.02, u + 0.02, 0.02, 0, 22, pal["bark"]);
    for (double u : {-0.22, 0.0, 0.22})
        iso.Box(u - 0.015, -0.015, u + 0.015, 0.015, 0, 9, pal["walnut"]);
    const PointF w0 = iso.At(-0.44, 0, 18), w1 = iso.At(0.44, 0, 18);
    p.Line(static_cast<int>(w0.x), static_cast<int>(w0.y), static_cast<int>(w1.x), static_cast<int>(w1.y),
           pal["stone"]);
    const char* leaves[] = {"olive", "larch", "olive", "maple", "olive", "larch", "olive"};
    for (int k = 0; k < 7; ++k)
    {
        // Seven clumps run from -0.36 to 0.36, inside the posts, and alternate between heights 15
        // and 17 so that the hedge has an uneven top.
        const PointF l = iso.At(-0.36 + k * 0.12, 0, 15 + (k % 2) * 2);
        p.Ball(l.x, l.y, 7, 5.5, MakeRamp(pal[leaves[k]]));
    }
    const Ramp g = MakeRamp(pal["grape"]);
    for (int k = 0; k < 5; ++k)
    {
        // The offset of 0.06 brings the bunches in front of the leaves, which sit at 0.
        const PointF b = iso.At(-0.28 + k * 0.14, 0.06, 9);
        const int bx = static_cast<int>(b.x), by = static_cast<int>(b.y);
        // Rows of three, two and one grapes, each shifted right by one pixel, form a triangle that
        // points down. The top row spans bx - 3 to bx + 2 and the last one bx - 1 to bx, so the
        // bunch stays centred.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 3 - row; ++i)
                p.Rect(bx - 3 + row + i * 2, by + row * 2, 2, 2, (i + row) % 2 ? g.shade : g.base);
        p.Dot(bx - 3, by, g.light);
    }
    return c.Finish("vines");
}

// Dry-stone wall along x that holds up a terrace, grass along its top.
SpriteArt TerraceWall(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 stone = pal["stone"];
    iso.Box(-0.5, -0.07, 0.5, 0.07, 0, 11, stone);
    for (int row = 0; row < 3; ++row)
    {
        // The courses end at heights 3, 6.5 and 10. The last joint line reaches 10.8, just under
        // the wall's top at 11.
        const double h = 3 + row * 3.5;
        iso.LeftFace(-0.5, 0.5, 0.07, h, h + 0.8, Darker(stone, 0.35));
        // The middle course starts at -0.37 instead of -0.44. That is half of the 0.14 step, so
        // its upright joints fall between those of the courses above and below.
        for (double u = -0.44 + (row % 2) * 0.07; u < 0.5; u += 0.14)
            iso.LeftFace(u, u + 0.015, 0.07, h - 3.5, h, Darker(stone, 0.35));
    }
    // The grass is 0.01 wider than the wall on each long side, and the strip below hangs from 12
    // down to 10, so it laps over the wall's upper edge.
    iso.Top(-0.5, -0.08, 0.5, 0.08, 11, pal["moss"]);
    iso.LeftFace(-0.5, 0.5, 0.08, 10, 12, Darker(pal["moss"], 0.1));
    return c.Finish("wall_terrace");
}

SpriteArt LeafPile(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Ball(x - 3, y - 5, 12, 6, MakeRamp(pal["maple"]));
    p.Ball(x + 6, y - 4, 8, 4, MakeRamp(pal["larch"]));
    // The third number is a flag, not a coordinate: 1 picks the pumpkin colour and 0 the larch
    // colour.
    const std::array<int, 3> specks[] = {{-9, -7, 0}, {-2, -9, 1}, {3, -6, 0},
                                         {8, -6, 1},  {-6, -3, 1}, {11, 0, 0}};
    for (const auto& [dx, dy, gold] : specks)
        p.Rect(x + dx, y + dy, 3, 2, gold ? pal["pumpkin"] : pal["larch"]);
    // A rake leans on the pile.
    p.Line(x + 4, y - 6, x + 16, y - 26, pal["bark"]);
    // The rake's head is drawn after the handle and the leaves, so it lies on top of the pile.
    p.Rect(x + 1, y - 7, 7, 2, pal["slate"]);
    return c.Finish("leaf_pile", 0.3, 0.16);
}
SpriteArt Deer(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 hide = pal["bracken"], horn = pal["walnut"];
    // One leg of each pair, at -4 and at 6, is darker and reads as the far one. The legs come
    // first so that the body covers their upper ends.
    for (int dx : {-6, -4, 4, 6})
        p.Rect(x + dx, y - 9, 1, 9, dx == -4 || dx == 6 ? Darker(hide, 0.3) : Darker(hide, 0.1));
    p.Ball(x, y - 12, 8, 4, MakeRamp(hide));
    p.Rect(x - 9, y - 14, 2, 3, pal["cream"]);
    // The decimals make each coordinate a double; an int variable inside these braces would be a
    // narrowing conversion, which C++ rejects.
    p.Polygon({{x + 4.0, y - 14.0}, {x + 8.0, y - 14.0}, {x + 10.0, y - 22.0}, {x + 7.0, y - 23.0}}, hide);
    p.Rect(x + 7, y - 25, 6, 4, hide);
    p.Rect(x + 12, y - 24, 2, 2, Darker(hide, 0.35));
    p.Dot(x + 9, y - 24, pal["coal"]);
    p.Dot(x + 6, y - 26, Darker(hide, 0.2));
    // Each antler is a main beam followed by two short tines that start on or next to it, so a
    // change to the beam has to be carried over to the next two lines.
    p.Line(x + 8, y - 26, x + 5, y - 34, horn);
    p.Line(x + 6, y - 30, x + 3, y - 31, horn);
    p.Line(x + 5, y - 33, x + 7, y - 37, horn);
    p.Line(x + 10, y - 26, x + 12, y - 34, horn);
    p.Line(x + 11, y - 30, x + 14, y - 31, horn);
    p.Line(x + 12, y - 33, x + 11, y - 37, horn);
    return c.Finish("deer", 0.24, 0.1);
}

// The wooden cross on the summit, on its cairn, with the last snow round it.
SpriteArt SummitCross(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp stone = MakeRamp(pal["stone"]);
    p.Ball(x, y - 6, 15, 7, stone);
    p.Ball(x - 6, y - 11, 8, 5, stone);
    p.Ball(x + 6, y - 10, 7, 4, MakeRamp(pal["slate"]));
    p.Ball(x - 10, y - 4, 5, 2.5, MakeRamp(pal["snow"]));
    p.Ball(x + 9, y - 3, 4, 2, MakeRamp(pal["snow"]));
    const Rgba8 wood = pal["bark"];
    // The post ends at y - 12, below the top of the cairn at about y - 16. As it is painted after
    // the stones, it seems to stand in front of them.
    p.Rect(x - 2, y - 56, 5, 44, wood);
    p.Rect(x + 1, y - 56, 2, 44, Darker(wood, 0.25));
    // The arm is 27 wide from x - 13 to x + 13, so it is centred on x, and it covers the post's
    // shading where they cross. The dark line after it takes the arm's lowest row, y - 42.
    p.Rect(x - 13, y - 46, 27, 5, wood);
    p.Rect(x - 13, y - 42, 27, 1, Darker(wood, 0.3));
    p.Ball(x, y - 44, 3, 3, MakeRamp(pal["larch"]));
    return c.Finish("summit_cross", 0.3, 0.16);
}

// Firewood for the winter: split logs stacked along x under a little slate roof.
SpriteArt Woodpile(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    iso.Box(-0.42, -0.1, 0.42, 0.1, 0, 20, pal["bark"]);
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 8; ++k)
        {
            // Odd rows shift by 0.04, so the logs rest between those below. The last log of such a
            // row is centred at 0.405, still within the stack's edge at 0.42, and the four rows
            // sit at heights 3 to 16.8 below its top at 20.
            const PointF e = iso.At(-0.37 + k * 0.105 + (row % 2) * 0.04, 0.1, 3 + row * 4.6);
            // Comparing the parities of row and column alternates the two wood colours like a
            // chessboard.
            p.Ellipse(e.x, e.y, 2.6, 2.2, row % 2 == k % 2 ? pal["wheat"] : pal["dune"]);
            p.Dot(static_cast<int>(e.x), static_cast<int>(e.y), Darker(pal["dune"], 0.2));
        }
    // The roof starts 1 above the stack, overhangs it by 0.06 on every side and is painted last so
    // that it covers the upper edge.
    iso.RoofAlongU(-0.48, -0.16, 0.48, 0.16, 21, 7, pal["slate"]);
    return c.Finish("woodpile", 0.44, 0.18);
}
} // namespace

std::vector<SpriteArt> AutumnArt::Build(const Palette& pal)
{
    std::vector<SpriteArt> out = {Maple(pal),       Larch(pal),       Peak(pal),     Waterfall(pal),
                                  Vines(pal),       TerraceWall(pal), LeafPile(pal), Deer(pal),
                                  SummitCross(pal), Woodpile(pal)};
    // The loop keeps the returned vector alive until it ends, so its sprites can be moved out one
    // by one. All names in the combined list must differ if they go into one Atlas, since
    // Atlas::Add throws on a duplicate.
    for (SpriteArt& s : AutumnVillageArt::Build(pal))
        out.push_back(std::move(s));
    return out;
}
