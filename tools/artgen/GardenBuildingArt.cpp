/*
 * Builds the garden's structures from isometric boxes and faces, placed in cells with heights in
 * pixels, and adds details in plain canvas pixels. Later shapes cover earlier ones, so the order
 * of calls decides what stands in front: work goes mostly from the ground up and from small u and
 * v, the far side, to large. The left face looks towards +v and the right face towards +u. Axis
 * turns one drawing into two directions, and the tea house and pagoda share HipRoof. Build returns
 * the finished sprites in a fixed order.
 */
#include "tools/artgen/GardenBuildingArt.h"

#include "tools/artgen/DecorCanvas.h"

#include <array>
#include <cmath>

namespace
{
// Boxes laid out along one grid axis: `a` runs along the thing's length, `b` across it, so one
// drawing serves a gate or fence that spans x and the one that spans y.
struct Axis
{
    // A reference to the canvas's pen, so an Axis must not outlive the canvas it was made from.
    IsoPen& iso;
    bool alongV;

    void Box(double a0, double b0, double a1, double b1, double h0, double h1, Rgba8 c) const
    {
        // Swapping the two coordinates of both corners mirrors the box across the grid's diagonal
        // and keeps the smaller corner first. A beam from (-0.9, -0.08) to (0.9, 0.08) becomes one
        // from (-0.08, -0.9) to (0.08, 0.9), at the same heights.
        if (alongV)
            iso.Box(b0, a0, b1, a1, h0, h1, c);
        else
            iso.Box(a0, b0, a1, b1, h0, h1, c);
    }
    PointF At(double a, double b, double h) const { return alongV ? iso.At(b, a, h) : iso.At(a, b, h); }
};

Rgba8 RoofTile(const Palette& pal)
{
    return MixColor(pal["slate"], pal["coal"], 0.35);
}

// GardenArt's Bamboo mixes the same cane colour for itself, so a change here has to be repeated
// there to keep the two alike.
Rgba8 BambooCane(const Palette& pal)
{
    return MixColor(pal["meadow"], pal["olive"], 0.35);
}

// A hipped roof: a ridge along u, eaves all round at `eave`, the ridge `rise` pixels higher and
// `inset` cells in from both ends.
void HipRoof(IsoPen& iso, Painter& p, double s0, double s1, double eave, double rise, double inset,
             Rgba8 base)
{
    // The plan is a square from s0 to s1 on both axes, with the ridge over its middle line. The
    // tea house passes -0.92 to 0.92, eave 34, rise 28 and inset 0.55, so its ridge runs from u =
    // -0.37 to 0.37 at height 62. An inset of half the width would make a pyramid; more would
    // cross the ridge ends over.
    const double vm = (s0 + s1) / 2, ridge = eave + rise;
    const PointF r0 = iso.At(s0 + inset, vm, ridge), r1 = iso.At(s1 - inset, vm, ridge);
    // The far slope and the one at small u come first, so the two near slopes cover them where
    // they overlap.
    p.Polygon({iso.At(s0, s0, eave), iso.At(s1, s0, eave), r1, r0}, Darker(base, 0.08));
    p.Polygon({iso.At(s0, s0, eave), iso.At(s0, s1, eave), r0}, Lighter(base, 0.12));
    p.Polygon({iso.At(s0, s1, eave), iso.At(s1, s1, eave), r1, r0}, base);
    p.Polygon({iso.At(s1, s0, eave), iso.At(s1, s1, eave), r1}, Darker(base, 0.32));
    // A dark line one pixel above the light one sets the ridge off against whatever is behind it.
    p.Line(static_cast<int>(r0.x), static_cast<int>(r0.y) - 1, static_cast<int>(r1.x),
           static_cast<int>(r1.y) - 1, Darker(base, 0.45));
    p.Line(static_cast<int>(r0.x), static_cast<int>(r0.y), static_cast<int>(r1.x), static_cast<int>(r1.y),
           Lighter(base, 0.3));
}

// The tips of a temple roof curl up at its three visible corners.
void UpturnedCorners(IsoPen& iso, Painter& p, double s, double eave, Rgba8 c)
{
    // The left, front and right corners; the fourth, at (-s, -s), lies behind the roof.
    for (const auto& [u, v] : {std::pair{-s, s}, {s, s}, {s, -s}})
    {
        const PointF tip = iso.At(u, v, eave);
        p.Rect(static_cast<int>(tip.x) - 1, static_cast<int>(tip.y) - 3, 2, 3, c);
    }
}

SpriteArt Torii(const Palette& pal, bool alongV)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const Axis ax{c.Iso(), alongV};
    const Rgba8 red = pal["maple"], black = pal["coal"];
    for (double a : {-0.46, 0.46})
    {
        ax.Box(a - 0.06, -0.06, a + 0.06, 0.06, 0, 5, black);
        // The post runs up to 62, inside the upper beam that starts at 58, so no gap can show
        // between them.
        ax.Box(a - 0.05, -0.05, a + 0.05, 0.05, 5, 62, red);
    }
    // The beams go on from the lowest up and grow longer: 0.66 cells to each side, then 0.82, then
    // 0.9 for the black cap.
    ax.Box(-0.66, -0.035, 0.66, 0.035, 45, 50, red);
    ax.Box(-0.05, -0.035, 0.05, 0.035, 50, 58, red);
    ax.Box(-0.82, -0.07, 0.82, 0.07, 58, 63, red);
    ax.Box(-0.9, -0.08, 0.9, 0.08, 63, 67, black);
    for (double a : {-0.9, 0.9})
    {
        // Small blocks raise both ends of the cap by 3 pixels. They are placed through ax.At, so
        // they follow the gate when it is turned.
        const PointF tip = ax.At(a, 0, 67);
        p.Rect(static_cast<int>(tip.x) - 1, static_cast<int>(tip.y) - 3, 3, 3, black);
    }
    return c.Finish(alongV ? "torii_y" : "torii_x", 0.5, 0.22);
}

// A tall stone lantern: footing, post, the light box with its glowing window, a curled roof
// and the jewel on top.
SpriteArt StoneLantern(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp stone = MakeRamp(pal["stone"]);
    // Each part starts at the height where the one below ends: y - 5, y - 17, y - 20, then y - 29
    // for the roof. Making one part taller means shifting everything above it.
    p.Column(x, y - 5, y - 1, 8, 3.5, stone, stone.light);
    p.Column(x, y - 17, y - 5, 3, 1.5, stone, stone.light);
    p.Column(x, y - 20, y - 17, 7, 3, stone, stone.light);
    p.Rect(x - 5, y - 29, 10, 9, stone.base);
    p.Rect(x + 2, y - 29, 3, 9, stone.shade);
    p.Rect(x - 3, y - 27, 4, 5, pal["lemon"]);
    p.Dot(x - 3, y - 27, Lighter(pal["lemon"], 0.6));
    p.Polygon({{x - 12.0, y - 29.0}, {x + 12.0, y - 29.0}, {x + 7.0, y - 33.0}, {x - 7.0, y - 33.0}},
              stone.base);
    p.Polygon({{x - 7.0, y - 33.0}, {x + 7.0, y - 33.0}, {x + 0.5, y - 37.0}}, stone.light);
    p.Polygon({{x + 0.5, y - 37.0}, {x + 7.0, y - 33.0}, {x + 12.0, y - 29.0}, {x + 2.0, y - 29.0}},
              stone.shade);
    // These squares sit just above the two ends of the eaves and give the roof its curl.
    p.Rect(x - 13, y - 31, 2, 2, stone.base);
    p.Rect(x + 11, y - 31, 2, 2, stone.shade);
    p.Ball(x, y - 39, 2, 2.5, stone);
    return c.Finish("lantern_stone", 0.2, 0.12);
}

// The low lantern that stands by water: three bowed legs under a wide, flat hat.
SpriteArt PondLantern(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp stone = MakeRamp(pal["stone"]);
    // Halving fx draws the legs together towards the top, from 8 pixels off centre at the ground
    // to 4 under the light box. The front leg comes last so that it overlaps the others.
    for (const auto& [fx, fy] : {std::pair{-8, -1}, {8, -1}, {1, 3}})
    {
        p.Line(x + fx, y + fy, x + fx / 2, y - 9, stone.shade);
        p.Line(x + fx + 1, y + fy, x + fx / 2 + 1, y - 9, stone.deep);
    }
    p.Rect(x - 5, y - 16, 10, 7, stone.base);
    p.Rect(x + 2, y - 16, 3, 7, stone.shade);
    p.Rect(x - 3, y - 14, 4, 4, pal["lemon"]);
    p.Polygon({{x - 17.0, y - 16.0}, {x + 17.0, y - 16.0}, {x + 0.5, y - 24.0}}, stone.light);
    p.Polygon({{x + 0.5, y - 24.0}, {x + 17.0, y - 16.0}, {x + 2.0, y - 16.0}}, stone.shade);
    // Drawn over the lower edge of the hat, this strip gives the brim its thickness.
    p.Rect(x - 17, y - 16, 35, 2, stone.deep);
    p.Ball(x, y - 26, 2.5, 2.5, stone);
    return c.Finish("lantern_pond", 0.3, 0.16);
}

// The drum bridge: a red arch along x over about two cells, its deck climbing in small steps.
SpriteArt ArchedBridge(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 red = pal["maple"], deck = pal["bark"];
    const double half = 1.15, w = 0.18, du = 0.05;
    // A parabola over the span: 22 pixels in the middle and 4 at both ends, u = -1.15 and 1.15.
    // Rails, posts and deck take their heights from it, so the arch can be reshaped here alone.
    auto height = [&](double u) { return 4 + 18 * (1 - (u / half) * (u / half)); };
    auto rail = [&](double v)
    {
        // Adding du over and over gathers rounding error; the small margin keeps that from
        // starting one more segment past the end.
        for (double u = -half; u < half - 1e-9; u += du)
        {
            const PointF a = iso.At(u, v, height(u) + 8), b = iso.At(u + du, v, height(u + du) + 8);
            p.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
                   red);
            p.Line(static_cast<int>(a.x), static_cast<int>(a.y) + 1, static_cast<int>(b.x),
                   static_cast<int>(b.y) + 1, red);
        }
        // Here the margin works the other way and lets the ninth post, at u = half, be drawn
        // despite rounding.
        for (double u = -half; u <= half + 1e-9; u += half / 4)
            iso.Box(u - 0.025, v - 0.025, u + 0.025, v + 0.025, height(u) - 1, height(u) + 9, red);
    };
    for (double u : {-0.62, 0.62})
        iso.Box(u - 0.06, -w + 0.03, u + 0.06, w - 0.03, 0, height(u) - 2, Darker(red, 0.3));
    // The far rail goes before the deck and the near rail after it, so that the deck passes
    // between them.
    rail(-w);
    // The deck is cut into 46 level slices, each at the arch's height over its own middle, which
    // gives the small steps.
    for (double u = -half; u < half - 1e-9; u += du)
        iso.Box(u, -w, u + du, w, height(u + du / 2) - 3, height(u + du / 2), deck);
    iso.LeftFace(-half, half, w, height(0) - 5, height(0) - 3, red);
    // The red edge uses the same slices and middles as the deck, so it stays 3 pixels below the
    // surface at each step.
    for (double u = -half; u < half - 1e-9; u += du)
        iso.LeftFace(u, u + du, w, height(u + du / 2) - 5, height(u + du / 2) - 3, red);
    rail(w);
    return c.Finish("bridge_red", 1.0, 0.22);
}

SpriteArt BambooFence(const Palette& pal, bool alongV)
{
    DecorCanvas c;
    const Axis ax{c.Iso(), alongV};
    const Rgba8 cane = BambooCane(pal), tie = pal["walnut"];
    // Eleven canes from -0.44 to 0.44; the margin keeps rounding from losing the last one.
    for (double a = -0.44; a <= 0.44 + 1e-9; a += 0.088)
        ax.Box(a - 0.025, -0.02, a + 0.025, 0.02, 0, 14, cane);
    // The ties start at b = 0.02, where the canes end, so they lie across the near side. They span
    // the whole cell, which lets neighbouring pieces join.
    for (double h : {4.0, 10.0})
        ax.Box(-0.5, 0.02, 0.5, 0.05, h, h + 2, tie);
    // The end posts stand on the cell's borders, so two fence pieces in a row share the place of a
    // post.
    for (double a : {-0.5, 0.5})
        ax.Box(a - 0.04, -0.04, a + 0.04, 0.04, 0, 17, pal["bark"]);
    return c.Finish(alongV ? "fence_bamboo_y" : "fence_bamboo_x");
}

// The low stone basin for washing hands before tea, fed by a bamboo pipe.
SpriteArt WaterBasin(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp stone = MakeRamp(pal["stone"]);
    for (const auto& [dx, dy] : {std::pair{-11, 2}, {9, 4}, {-4, 5}})
        p.Ball(x + dx, y + dy - 2, 3, 2, MakeRamp(pal["slate"]));
    p.Column(x - 2, y - 10, y - 1, 9, 4.5, stone, stone.shade);
    // The water is 2 pixels narrower than the basin at each side, which leaves the stone rim
    // showing.
    p.Ellipse(x - 2, y - 10, 7, 3.2, pal["lagoon"]);
    p.Dot(x - 5, y - 11, Lighter(pal["lagoon"], 0.6));
    const Rgba8 cane = BambooCane(pal);
    p.Rect(x + 10, y - 22, 3, 22, cane);
    p.Rect(x + 12, y - 22, 1, 22, Darker(cane, 0.3));
    // The spout meets the upright cane at x + 10 and ends at x - 1, above the water. The stream
    // drawn below starts at that end, so the two have to move together.
    p.Rect(x - 1, y - 21, 12, 2, cane);
    p.Rect(x - 1, y - 20, 12, 1, Darker(cane, 0.25));
    p.Line(x - 1, y - 19, x - 1, y - 12, Lighter(pal["lagoon"], 0.4));
    p.Line(x - 9, y - 15, x - 4, y - 12, pal["bark"]);
    p.Rect(x - 11, y - 17, 3, 3, pal["bark"]);
    return c.Finish("water_basin", 0.3, 0.16);
}

// Draws a paper screen on a wall facing +v: the paper first, then the frame over it as five
// uprights and four bars. The tea house's heights 10 to 31 put the bars at 10, 17, 24 and 31, the
// last one a pixel above the paper.
void Shoji(IsoPen& iso, double u0, double u1, double v, double h0, double h1, Rgba8 paper, Rgba8 frame)
{
    iso.LeftFace(u0, u1, v, h0, h1, paper);
    for (double u = u0; u <= u1 + 1e-9; u += (u1 - u0) / 4)
        iso.LeftFace(u - 0.012, u + 0.012, v, h0, h1, frame);
    for (double h = h0; h <= h1; h += (h1 - h0) / 3)
        iso.LeftFace(u0, u1, v, h, h + 1, frame);
}

// The tea house: paper walls on a raised floor, a veranda along its front, a deep thatch roof.
SpriteArt TeaHouse(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = MixColor(pal["bark"], pal["wheat"], 0.35), post = pal["walnut"];
    // The room ends at v = front and the raised floor goes on to s; the strip between them is the
    // veranda.
    const double s = 0.78, front = 0.24, floor = 8, eave = 34, rise = 28, inset = 0.55;
    iso.Box(-s, -s, s, s, 0, 4, pal["stone"]);
    iso.Box(-s + 0.04, -s + 0.04, s - 0.04, s - 0.04, 4, floor, wood);
    for (double u = -s + 0.1; u < s; u += 0.16)
        iso.Top(u, front, u + 0.012, s - 0.04, floor, Darker(wood, 0.15));
    // The box paints the room in one colour. Door, screen, window and the darker right wall are
    // then laid over its two visible sides, so they have to follow it.
    iso.Box(-0.64, -0.64, 0.64, front, floor, eave, pal["cream"]);
    Shoji(iso, -0.6, 0.14, front, floor + 2, eave - 3, pal["cream"], pal["bark"]);
    iso.LeftFace(0.22, 0.58, front, floor, eave - 3, Darker(pal["wheat"], 0.25));
    // Narrower and 4 pixels lower than the dark panel beneath it, this one leaves a frame at the
    // sides and top.
    iso.LeftFace(0.26, 0.54, front, floor, eave - 7, pal["wheat"]);
    iso.RightFace(-0.64, front, 0.64, floor, eave, Darker(pal["cream"], 0.3));
    iso.RightFace(-0.5, -0.14, 0.64, floor + 9, floor + 19, Darker(pal["bark"], 0.2));
    // The veranda posts stand in front of the walls and so come after them. The far corner has
    // none, as the house would hide it.
    for (const auto& [u, v] : {std::pair{-s + 0.06, s - 0.06}, {s - 0.06, s - 0.06}, {s - 0.06, -s + 0.06}})
        iso.Box(u - 0.035, v - 0.035, u + 0.035, v + 0.035, floor, eave, post);
    iso.Box(-0.25, s, 0.05, s + 0.14, 0, 3, pal["slate"]);
    const double r = s + 0.14;
    // The roof follows the posts and covers their tops; r lets it overhang the floor by 0.14 cells
    // all round.
    HipRoof(iso, p, -r, r, eave, rise, inset, MixColor(pal["wheat"], pal["dune"], 0.5));
    // The ridge beam reaches 0.04 cells past both ends of the roof's ridge and starts a pixel
    // below it, so the seam stays hidden.
    iso.Box(-r + inset - 0.04, -0.05, r - inset + 0.04, 0.05, eave + rise - 1, eave + rise + 3,
            pal["walnut"]);
    return c.Finish("teahouse");
}

// One storey of the pagoda: a red body, then a wide dark roof sloping up to the next one.
void PagodaStorey(IsoPen& iso, Painter& p, double body, double next, double z, double h, const Palette& pal)
{
    const Rgba8 red = pal["maple"], roof = RoofTile(pal);
    iso.Box(-body, -body, body, body, z, z + h, red);
    iso.LeftFace(-0.08, 0.08, body, z + 1, z + h - 2, pal["walnut"]);
    iso.RightFace(-0.06, 0.06, body, z + 2, z + h - 3, Darker(pal["cream"], 0.3));
    // The roof ends exactly where the next storey starts: Pagoda moves z up by h + 8 as well, so
    // the 8 has to change in both places.
    const double eave = body + 0.2, top = z + h + 8;
    iso.Box(-eave, -eave, eave, eave, z + h, z + h + 2, Lighter(roof, 0.2));
    // The slab above takes 2 of the 8 pixels and the slope the other 6. The inset eave - next
    // makes the ridge as wide as the storey above: for a body of 0.4, eave 0.6 and next 0.35, it
    // runs from -0.35 to 0.35.
    HipRoof(iso, p, -eave, eave, z + h + 2, top - z - h - 2, eave - next, roof);
    UpturnedCorners(iso, p, eave, z + h + 3, roof);
}

SpriteArt Pagoda(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    iso.Box(-0.64, -0.64, 0.64, 0.64, 0, 6, pal["stone"]);
    double z = 6;
    for (int k = 0; k < 5; ++k)
    {
        // The bodies shrink from 0.4 to 0.2 cells, and the ground storey is the tallest. Working
        // upwards, each storey covers the ridge below it; z goes 6, 30, 49, 68, 87 and ends at
        // 106.
        const double body = 0.4 - 0.05 * k, h = k == 0 ? 16 : 11;
        PagodaStorey(iso, p, body, body - 0.05, z, h, pal);
        z += h + 8;
    }
    // Starting 2 pixels below the last roof's top seats the spire in the roof. Its five rings sit
    // 6 to 22 pixels up, below the ball at 28.
    const PointF spire = iso.At(0, 0, z - 2);
    const Ramp bronze = MakeRamp(pal["honey"]);
    p.Column(spire.x, spire.y - 26, spire.y, 1.5, 1, bronze, bronze.light);
    for (int k = 0; k < 5; ++k)
        p.Rect(static_cast<int>(spire.x) - 3, static_cast<int>(spire.y) - 6 - k * 4, 6, 1, bronze.shade);
    p.Ball(spire.x, spire.y - 28, 2.5, 2.5, bronze);
    return c.Finish("pagoda");
}

// One cell of the zigzag plank bridge over the iris marsh, its planks on short posts; a piece
// along x and one along y make the zigzag.
SpriteArt Boardwalk(const Palette& pal, bool alongV)
{
    DecorCanvas c;
    const Axis ax{c.Iso(), alongV};
    const Rgba8 plank = MixColor(pal["bark"], pal["wheat"], 0.45), post = pal["walnut"];
    for (double a : {-0.4, 0.4})
        for (double b : {-0.2, 0.2})
            ax.Box(a - 0.03, b - 0.03, a + 0.03, b + 0.03, 0, 4, post);
    // Eight planks of 0.125 fill the cell, each drawn 0.01 short to leave a gap. Their even number
    // lets the light and dark tones carry on into the next piece.
    for (int k = 0; k < 8; ++k)
    {
        const double a = -0.5 + k * 0.125;
        ax.Box(a, -0.22, a + 0.115, 0.22, 4, 6, k % 2 ? Darker(plank, 0.1) : plank);
    }
    return c.Finish(alongV ? "boardwalk_y" : "boardwalk_x");
}

// Water falls from a mossy rock face into the pool at its foot (2 x 2, the fall on the side
// facing +y).
SpriteArt Waterfall(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 rock = pal["slate"];
    iso.Box(-0.8, -0.8, 0.2, 0.1, 0, 30, rock);
    iso.Box(-0.75, -0.75, -0.1, -0.15, 30, 52, Lighter(rock, 0.1));
    iso.Box(0.2, -0.7, 0.7, -0.1, 0, 18, Darker(rock, 0.05));
    iso.Top(-0.75, -0.75, -0.1, -0.15, 52, pal["moss"]);
    iso.Top(0.2, -0.7, 0.7, -0.1, 18, pal["moss"]);
    // The ledge left in front of the upper block. The stream crosses it next, joining the upper
    // fall at v = -0.15 to the lower one at v = 0.1.
    iso.Top(-0.8, -0.15, 0.2, 0.1, 30, pal["moss"]);
    const Rgba8 water = pal["lagoon"], foam = pal["snow"];
    iso.Top(-0.5, -0.15, -0.2, 0.1, 30, water);
    iso.LeftFace(-0.5, -0.2, 0.1, 0, 30, water);
    for (double u : {-0.46, -0.38, -0.3, -0.24})
        iso.LeftFace(u, u + 0.025, 0.1, 2, 29, Lighter(water, 0.55));
    iso.LeftFace(-0.42, -0.14, -0.15, 30, 52, water);
    iso.Top(-0.6, 0.1, -0.1, 0.45, 0, water);
    // The splash lies at u = -0.35, the middle of the lower fall, so it has to move along with the
    // fall.
    const PointF splash = iso.At(-0.35, 0.2, 0);
    p.Ellipse(splash.x, splash.y, 9, 3, foam);
    p.Ellipse(splash.x + 2, splash.y - 2, 5, 2, Lighter(water, 0.5));
    for (const auto& [u, v, r] : {std::array{0.5, 0.3, 6.0}, {-0.75, 0.35, 5.0}, {0.1, 0.5, 4.0}})
    {
        const PointF at = iso.At(u, v, 0);
        // Lifting the ball by 0.6 of its radius sets it on the ground: for r = 6 the centre is 3.6
        // up and the half-height 4.2, so it dips 0.6 below the point.
        p.Ball(at.x, at.y - r * 0.6, r, r * 0.7, MakeRamp(pal["stone"]));
    }
    return c.Finish("waterfall_rocks");
}

// A wisteria arbour: four posts and their beams, purple racemes hanging all round.
SpriteArt Wisteria(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = pal["bark"];
    const double s = 0.42, h = 40;
    for (const auto& [u, v] : {std::pair{-s, -s}, {s, -s}, {-s, s}, {s, s}})
        iso.Box(u - 0.03, v - 0.03, u + 0.03, v + 0.03, 0, h, wood);
    iso.Box(-s - 0.06, -s, s + 0.06, -s + 0.05, h, h + 3, wood);
    iso.Box(-s - 0.06, s - 0.05, s + 0.06, s, h, h + 3, wood);
    // Leaves over the beams, then the racemes hanging from the two visible sides, each a
    // tapering drip lit on its left.
    const Ramp leaf = MakeRamp(pal["grass"]);
    for (const auto& [u, v] : {std::pair{-0.3, -0.3}, {0.3, -0.3}, {0.0, 0.0}, {-0.3, 0.3}, {0.3, 0.3}})
    {
        const PointF at = iso.At(u, v, h + 5);
        p.Ball(at.x, at.y, 12, 5, leaf);
    }
    const Ramp bloom = MakeRamp(pal["lilac"]);
    for (int k = 0; k < 18; ++k)
    {
        // The first half of t follows the front side from u = -s to s, the second the right side
        // from v = s back to -s. The 4 covers a side of length 2 * s in half the range. Nine
        // racemes fall on each side, none exactly on the corner between them.
        const double t = k / 17.0;
        const double u = t < 0.5 ? -s + t * 4 * s : s, v = t < 0.5 ? s : s - (t - 0.5) * 4 * s;
        const PointF top = iso.At(u, v, h + 4);
        // The lengths go 9, 14, 12, 10, 15, 13, 11 and repeat, so neighbours differ without any
        // scatter.
        const int len = 9 + (k * 5) % 7, tx = static_cast<int>(top.x), ty = static_cast<int>(top.y);
        for (int j = 0; j < len; ++j)
        {
            // The width drops from 3 to 2 to 1 by thirds of the length; at 9 rows that is three
            // rows of each.
            const int w = j < len / 3 ? 3 : j < len * 2 / 3 ? 2 : 1;
            p.Rect(tx - 1, ty + j, w, 1, j % 3 == 0 ? bloom.light : k % 2 ? bloom.base : bloom.shade);
        }
    }
    return c.Finish("wisteria_arbour", 0.5, 0.3);
}

// The gardener's bench of young trees in pots, waiting to be planted out.
SpriteArt BonsaiBench(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = MixColor(pal["bark"], pal["wheat"], 0.3);
    for (double u : {-0.36, 0.36})
        iso.Box(u - 0.03, -0.1, u + 0.03, 0.1, 0, 8, pal["walnut"]);
    iso.Box(-0.42, -0.14, 0.42, 0.14, 8, 10, wood);
    const Ramp pad{Lighter(pal["pine"], 0.4), Lighter(pal["pine"], 0.12), pal["pine"],
                   Darker(pal["pine"], 0.3)};
    for (double u : {-0.26, 0.0, 0.26})
    {
        // The 10 is the height of the bench top drawn above, so raising the bench means changing
        // both. Going by rising u draws the nearer pots last.
        const PointF at = iso.At(u, 0, 10);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        p.Rect(x - 4, y - 4, 8, 4, pal["clay"]);
        p.Rect(x + 1, y - 4, 3, 4, Darker(pal["clay"], 0.25));
        p.Line(x, y - 4, x + 2, y - 10, pal["bark"]);
        p.Ball(x - 2, y - 9, 4.5, 2.2, pad);
        p.Ball(x + 3, y - 12, 3.5, 2, pad);
    }
    return c.Finish("bonsai_bench", 0.3, 0.14);
}

// A little wayside shrine on a stone step, a straw rope across its doors.
SpriteArt Shrine(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    iso.Box(-0.3, -0.3, 0.3, 0.3, 0, 4, pal["stone"]);
    iso.Box(-0.2, -0.22, 0.2, 0.2, 4, 20, pal["maple"]);
    // The doors end at height 16, where the rope begins. Both lie at v = 0.2, the front of the
    // body, and would float or sink if its depth changed alone.
    iso.LeftFace(-0.1, 0.1, 0.2, 4, 16, pal["walnut"]);
    iso.LeftFace(-0.2, 0.2, 0.2, 16, 18, pal["wheat"]);
    iso.RoofAlongV(-0.3, -0.32, 0.3, 0.3, 19, 12, RoofTile(pal));
    return c.Finish("shrine");
}
} // namespace

std::vector<SpriteArt> GardenBuildingArt::Build(const Palette& pal)
{
    // GardenArt::Build appends the sprites in this order. The pieces that run along either axis
    // are listed twice, and the flag also picks their name.
    return {Torii(pal, false),
            Torii(pal, true),
            StoneLantern(pal),
            PondLantern(pal),
            ArchedBridge(pal),
            BambooFence(pal, false),
            BambooFence(pal, true),
            WaterBasin(pal),
            TeaHouse(pal),
            Pagoda(pal),
            Shrine(pal),
            Boardwalk(pal, false),
            Boardwalk(pal, true),
            Waterfall(pal),
            Wisteria(pal),
            BonsaiBench(pal)};
}
