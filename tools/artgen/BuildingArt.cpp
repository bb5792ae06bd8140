/*
 * Draws a set of isometric buildings and street furniture in code and returns them as named
 * sprites. Each sprite gets its own DecorCanvas, is painted through the canvas's IsoPen (u, v and
 * height), its Painter (pixels around X and Y) or both, and leaves through Finish. Later strokes
 * cover earlier ones, so the order of calls inside a builder is part of the picture. Look carries
 * one building's colours to the shared window and door helpers. The builders share no state beyond
 * the palette they read, so Build can run them in any order; only the order of its list would
 * change.
 */
#include "tools/artgen/BuildingArt.h"

#include "tools/artgen/DecorCanvas.h"

#include <cmath>

namespace
{
// Colours of one building. MakeLook fills it by position, so the field order here must match the
// order of its return list.
struct Look
{
    Rgba8 wall, roof, door, frame, glass;
};

// Only wall and roof vary between buildings; door, frame and glass come from fixed palette
// entries, so windows and doors match across houses and wall pieces.
Look MakeLook(const Palette& pal, const char* wall, const char* roof)
{
    return {pal[wall], pal[roof], pal["walnut"], pal["snow"], MixColor(pal["sky"], pal["navy"], 0.45)};
}

// Centred on u in the wall plane v. The frame starts one unit below h: with h = 9 it spans 8 to 18
// and the glass 10 to 16, leaving a border of 2 above and below. The frame goes first because the
// glass is painted over it.
void WindowLeft(IsoPen& iso, Painter& p, double u, double v, double h, const Look& look)
{
    iso.LeftFace(u - 0.07, u + 0.07, v, h - 1, h + 9, look.frame);
    iso.LeftFace(u - 0.045, u + 0.045, v, h + 1, h + 7, look.glass);
    // The glint goes through the Painter because it is a single dot, so the iso position has to be
    // projected to pixels first.
    const PointF spark = iso.At(u - 0.03, v, h + 6);
    p.Dot(static_cast<int>(spark.x), static_cast<int>(spark.y), Lighter(look.glass, 0.6));
}

// Here u is the wall plane and v the centre, the reverse of WindowLeft. Both colours are darkened
// to keep right-hand walls in shade, and there is no glint, so no Painter is needed.
void WindowRight(IsoPen& iso, double u, double v, double h, const Look& look)
{
    iso.RightFace(v - 0.07, v + 0.07, u, h - 1, h + 9, Darker(look.frame, 0.12));
    iso.RightFace(v - 0.045, v + 0.045, u, h + 1, h + 7, Darker(look.glass, 0.2));
}

// Stands on the ground at height 0. A slightly darker surround, 15 high, is painted first and the
// 13-high leaf over it, which leaves a rim of 0.02 at each side and 2 on top.
void DoorLeft(IsoPen& iso, double u, double v, const Look& look)
{
    iso.LeftFace(u - 0.08, u + 0.08, v, 0, 15, Darker(look.door, 0.1));
    iso.LeftFace(u - 0.06, u + 0.06, v, 0, 13, look.door);
    iso.LeftFace(u + 0.02, u + 0.04, v, 6, 8, Rgba8{236, 200, 90, 255});
}

SpriteArt House(const std::string& name, const Look& look, const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const double s = 0.34, wall = 24;
    iso.Box(-s, -s, s, s, 0, wall, look.wall);
    WindowLeft(iso, p, -0.17, s, 9, look);
    DoorLeft(iso, 0.14, s, look);
    WindowRight(iso, s, -0.05, 9, look);
    iso.Box(0.02, -0.22, 0.14, -0.1, wall + 6, wall + 22, pal["brick"]);
    // The eave starts 2 below the wall top and reaches 0.08 past the walls on each side, so no gap
    // shows between wall and roof.
    iso.RoofAlongU(-s - 0.08, -s - 0.08, s + 0.08, s + 0.08, wall - 2, 18, look.roof);
    iso.Box(0.1, -0.22, 0.22, -0.1, wall + 14, wall + 22, pal["brick"]);
    return c.Finish(name);
}

// Twice as deep in u as a small house but equally narrow in v. The door at 0.15 spans 0.07 to
// 0.23, which fits between the windows ending at -0.13 and starting at 0.43.
SpriteArt LongCottage(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Look look = MakeLook(pal, "cream", "honey");
    const double su = 0.8, sv = 0.34, wall = 22;
    iso.Box(-su, -sv, su, sv, 0, wall, look.wall);
    for (double u : {-0.55, -0.2, 0.5})
        WindowLeft(iso, p, u, sv, 8, look);
    DoorLeft(iso, 0.15, sv, look);
    WindowRight(iso, su, 0.0, 8, look);
    iso.RoofAlongU(-su - 0.08, -sv - 0.1, su + 0.08, sv + 0.1, wall - 2, 17, look.roof);
    // Thatch strokes.
    for (double u = -0.75; u < 0.8; u += 0.18)
    {
        // Each stroke runs from the ridge to the front eave. The numbers follow the roof call
        // above: base wall - 2 plus rise 17 gives the ridge at wall + 15, and sv + 0.1 is the
        // overhang. Change them together.
        const PointF a = iso.At(u, 0, wall + 15), b = iso.At(u, sv + 0.1, wall - 2);
        p.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
               Darker(look.roof, 0.12));
    }
    return c.Finish("house_cottage");
}

SpriteArt BigHouse(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Look look = MakeLook(pal, "clay", "slate");
    const double s = 0.75, wall = 48;
    iso.Box(-s, -s, s, s, 0, wall, look.wall);
    // A thin band between the storeys. Ground-floor frames end at 16 and upper ones start at 29,
    // so it crosses neither.
    iso.Box(-s, -s, s, s, 22, 24, Darker(look.wall, 0.1));
    for (double u : {-0.5, -0.15, 0.5})
        WindowLeft(iso, p, u, s, 30, look);
    // The ground floor has two windows where the upper one has three, because the door takes u
    // from 0.04 to 0.20.
    for (double u : {-0.5, 0.45})
        WindowLeft(iso, p, u, s, 7, look);
    DoorLeft(iso, 0.12, s, look);
    for (double v : {-0.45, 0.0, 0.45})
    {
        WindowRight(iso, s, v, 30, look);
        WindowRight(iso, s, v, 7, look);
    }
    iso.RoofAlongU(-s - 0.08, -s - 0.1, s + 0.08, s + 0.1, wall - 2, 34, look.roof);
    iso.Box(0.3, -0.3, 0.45, -0.15, wall + 20, wall + 40, pal["brick"]);
    return c.Finish("house_big");
}

SpriteArt Barn(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 red = pal["cherry"], trim = pal["snow"];
    const double s = 0.7, wall = 34;
    iso.Box(-s, -s, s, s, 0, wall, red);
    // Big doors with the white cross bracing.
    iso.LeftFace(-0.3, 0.3, s, 0, 26, trim);
    iso.LeftFace(-0.26, 0.26, s, 0, 24, Darker(red, 0.3));
    // The centre post splits the opening into two leaves, -0.26 to -0.02 and 0.02 to 0.26, which
    // the loop below braces one at a time.
    iso.LeftFace(-0.02, 0.02, s, 0, 24, trim);
    for (int k = 0; k < 2; ++k)
    {
        const double u0 = k ? 0.02 : -0.26, u1 = k ? 0.26 : -0.02;
        // Builds a sloping brace out of short level strips. Each is 0.05 of the leaf wide but
        // advances only 0.04, so neighbours overlap without gaps. At t = 0.5 the first leaf's
        // strip starts at u = -0.14 and spans heights 12 to 14.
        for (double t = 0; t < 1; t += 0.04)
            iso.LeftFace(u0 + (u1 - u0) * t, u0 + (u1 - u0) * (t + 0.05), s, 24 * t, 24 * t + 2, trim);
    }
    iso.RightFace(-0.15, 0.15, s, 18, 28, Darker(trim, 0.2));
    iso.RightFace(-0.11, 0.11, s, 20, 26, pal["walnut"]);
    iso.RoofAlongU(-s - 0.06, -s - 0.1, s + 0.06, s + 0.1, wall - 2, 30, pal["walnut"]);
    return c.Finish("barn");
}

SpriteArt Tower(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 stone = pal["stone"];
    p.Column(x, y - 60, y - 6, 17, 8, MakeRamp(stone), Lighter(stone, 0.2));
    // Mortar dashes, five to a row and 9 pixels between rows. Odd rows shift by 3 pixels so the
    // joints do not line up vertically.
    for (int row = 0; row < 6; ++row)
        for (int k = -2; k <= 2; ++k)
            p.Rect(x + k * 7 + (row % 2) * 3 - 2, y - 12 - row * 9, 4, 1, Darker(stone, 0.25));
    p.Rect(x - 4, y - 22, 6, 9, pal["navy"]);
    p.Rect(x - 3, y - 42, 5, 7, pal["navy"]);
    const Ramp roof = MakeRamp(pal["plum"]);
    p.Ellipse(x, y - 60, 21, 9, roof.deep);
    // The cone is two triangles sharing the centre line x + 0.5, light on the left and shaded on
    // the right, which makes the flat shapes read as round.
    p.Polygon({{x - 21.0, y - 60.0}, {x + 0.5, y - 104.0}, {x + 0.5, y - 58.0}}, roof.light);
    p.Polygon({{x + 0.5, y - 104.0}, {x + 21.0, y - 60.0}, {x + 0.5, y - 58.0}}, roof.shade);
    // Painted after the cone to cover its straight lower edges with a curved eave.
    p.Ellipse(x, y - 59, 21, 4, roof.deep);
    p.Rect(x, y - 112, 1, 8, pal["coal"]);
    p.Rect(x + 1, y - 112, 6, 4, pal["cherry"]);
    return c.Finish("tower", 0.38, 0.3);
}

SpriteArt Windmill(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    IsoPen& iso = c.Iso();
    const int x = c.X(), y = c.Y();
    const Rgba8 body = pal["cream"];
    p.Polygon({{x - 15.0, y - 4.0}, {x + 16.0, y - 4.0}, {x + 10.0, y - 56.0}, {x - 9.0, y - 56.0}}, body);
    p.Polygon({{x + 4.0, y - 4.0}, {x + 16.0, y - 4.0}, {x + 10.0, y - 56.0}, {x + 3.0, y - 56.0}},
              Darker(body, 0.25));
    // Same width as the body's foot, x - 15 to x + 16, so it rounds off the straight bottom edge.
    p.Ellipse(x + 0.5, y - 4, 15.5, 5, Darker(body, 0.25));
    p.Rect(x - 6, y - 14, 6, 10, pal["walnut"]);
    p.Rect(x - 3, y - 38, 4, 5, MixColor(pal["sky"], pal["navy"], 0.45));
    iso.Pyramid(-0.2, -0.2, 0.2, 0.2, 56 - 4, 16, pal["brick"]);
    const int hx = x + 2, hy = y - 52;
    const Rgba8 sail = pal["snow"], spar = pal["bark"];
    // Four arms, each a cloth sail on one side of its spar, turning clockwise.
    const std::pair<double, double> arms[] = {{1, 0.72}, {-1, -0.72}, {0.72, -1}, {-0.72, 1}};
    for (const auto& [dx, dy] : arms)
    {
        const double len = std::sqrt(dx * dx + dy * dy);
        // (ux, uy) is the unit direction of the arm and (px, py) the same vector turned a quarter
        // and scaled to the 6-pixel sail width. For arm (1, 0.72) that is about (0.81, 0.58) and
        // (-3.5, 4.9). Turning every arm the same way keeps each cloth on the same side of its
        // spar.
        const double ux = dx / len, uy = dy / len, px = -uy * 6, py = ux * 6;
        // The cloth starts 7 pixels from the hub and ends at 26, leaving bare spar near the
        // centre.
        const PointF a = {hx + ux * 7, hy + uy * 7}, b = {hx + ux * 26, hy + uy * 26};
        p.Polygon({a, b, {b.x + px, b.y + py}, {a.x + px, a.y + py}}, sail);
        p.Polygon({{a.x + px * 0.5, a.y + py * 0.5},
                   {b.x + px * 0.5, b.y + py * 0.5},
                   {b.x + px, b.y + py},
                   {a.x + px, a.y + py}},
                  Darker(sail, 0.12));
        p.Line(hx, hy, static_cast<int>(b.x), static_cast<int>(b.y), spar);
    }
    // Last, so the hub covers the point where the four spars meet.
    p.Ball(hx, hy, 3, 3, MakeRamp(pal["walnut"]));
    return c.Finish("windmill", 0.4, 0.32);
}

SpriteArt Lighthouse(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp white = MakeRamp(pal["snow"]), red = MakeRamp(pal["cherry"]);
    for (int band = 0; band < 5; ++band)
    {
        // Bands climb from the ground in steps of 12 and narrow from radius 13 to 8.2. Even bands
        // are red, so both the lowest and the highest are. The fifth ends at y - 62, exactly where
        // the dark gallery below starts; changing the band count or step means moving everything
        // above it.
        const double top = y - 14 - band * 12, bottom = y - 4 - band * 12;
        const double r = 13 - band * 1.2;
        p.Column(x, top, bottom, r, 4, band % 2 ? white : red, band % 2 ? white.base : red.base);
    }
    p.Column(x, y - 70, y - 62, 9, 3, MakeRamp(pal["coal"]), pal["slate"]);
    p.Rect(x - 6, y - 80, 12, 10, pal["lemon"]);
    p.Rect(x - 6, y - 80, 3, 10, Lighter(pal["lemon"], 0.6));
    p.Rect(x + 2, y - 80, 4, 10, pal["honey"]);
    p.Polygon({{x - 9.0, y - 80.0}, {x + 0.5, y - 92.0}, {x + 10.0, y - 80.0}}, red.base);
    p.Polygon({{x + 0.5, y - 92.0}, {x + 10.0, y - 80.0}, {x + 0.5, y - 80.0}}, red.shade);
    p.Rect(x - 3, y - 14, 6, 10, pal["walnut"]);
    return c.Finish("lighthouse", 0.34, 0.26);
}

// Built upwards: the ring, the water in its mouth, posts, rope and bucket. The bucket is painted
// over the rope's lower end, and the roof comes last to cover the post tops.
SpriteArt Well(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    IsoPen& iso = c.Iso();
    const int x = c.X(), y = c.Y();
    p.Column(x, y - 12, y - 3, 13, 6, MakeRamp(pal["stone"]), pal["stone"]);
    p.Ellipse(x, y - 12, 10, 4.5, pal["navy"]);
    p.Rect(x - 12, y - 36, 2, 24, pal["bark"]);
    p.Rect(x + 11, y - 36, 2, 24, Darker(pal["bark"], 0.25));
    p.Line(x, y - 32, x, y - 18, pal["coal"]);
    p.Rect(x - 2, y - 20, 5, 4, pal["bark"]);
    iso.RoofAlongV(-0.22, -0.28, 0.22, 0.28, 34, 10, pal["brick"]);
    return c.Finish("well", 0.3, 0.22);
}

// A wall block with no roof, meant to carry one of the Roof pieces. Its height of 34 is tied to
// Roof, which starts at 32 and so overlaps the wall top by 2.
SpriteArt Wall(const std::string& name, const Look& look, bool timber)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const double s = 0.44, wall = 34;
    iso.Box(-s, -s, s, s, 0, wall, look.wall);
    if (timber)
    {
        // Timbers go on before the windows and door, which then cover any post they cross: the
        // door spans 0.14 to 0.30 and hides most of the post at 0.15.
        for (double u : {-0.44, -0.15, 0.15, 0.42})
            iso.LeftFace(u, u + 0.03, s, 0, wall, look.door);
        iso.LeftFace(-s, s, s, wall - 3, wall, look.door);
        for (double v : {-0.15, 0.15, 0.42})
            iso.RightFace(v, v + 0.03, s, 0, wall, Darker(look.door, 0.2));
    }
    WindowLeft(iso, p, -0.28, s, 14, look);
    DoorLeft(iso, 0.22, s, look);
    WindowRight(iso, s, -0.2, 14, look);
    WindowRight(iso, s, 0.2, 14, look);
    return c.Finish(name);
}

// Half-width 0.5 against the wall's 0.44 gives an overhang of 0.06 on each side. Heights are
// measured from the ground, not from the roof's own base.
SpriteArt Roof(const std::string& name, Rgba8 color)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const double s = 0.5;
    iso.RoofAlongU(-s, -s, s, s, 32, 24, color);
    // Eave shadow line so the roof sits on the walls beneath it.
    iso.LeftFace(-s, s, s, 30, 32, Darker(color, 0.45));
    return c.Finish(name);
}

SpriteArt Fence(const std::string& name, const Palette& pal, bool alongU)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = pal["cream"];
    // Takes a along the fence and b across it, and swaps them for the v direction, so one set of
    // measurements serves both sprites.
    auto box = [&](double a0, double a1, double b0, double b1, double h0, double h1)
    {
        if (alongU)
            iso.Box(a0, b0, a1, b1, h0, h1, wood);
        else
            iso.Box(b0, a0, b1, a1, h0, h1, wood);
    };
    // One picket per step along the fence, then two rails in front of them.
    for (double t = -0.44; t < 0.5; t += 0.11)
    {
        box(t - 0.02, t + 0.02, -0.02, 0.02, 0, 13);
        const PointF tip = alongU ? iso.At(t, 0, 13) : iso.At(0, t, 13);
        p.Rect(static_cast<int>(tip.x) - 1, static_cast<int>(tip.y) - 2, 2, 2, wood);
    }
    // The rails begin at b = 0.02, the front face of the pickets, and must be painted after them.
    box(-0.48, 0.48, 0.02, 0.04, 3, 5);
    box(-0.48, 0.48, 0.02, 0.04, 9, 11);
    return c.Finish(name);
}

SpriteArt Bridge(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 wood = pal["dune"], rail = pal["bark"];
    const int planks = 12;
    for (int k = 0; k < planks; ++k)
    {
        const double u0 = -0.75 + k * 1.5 / planks, u1 = u0 + 1.5 / planks - 0.01;
        // t is the plank's centre along the span, from just above -0.5 to just below 0.5, and the
        // height is a parabola: 0 at the ends and 12 in the middle. The first plank has t = -0.458
        // and height 1.9; the sixth has t = -0.042 and height 11.9.
        const double t = (k + 0.5) / planks - 0.5;
        const double h = 12 * (1 - 4 * t * t);
        iso.Box(u0, -0.25, u1, 0.25, h, h + 3, k % 2 ? wood : Lighter(wood, 0.08));
    }
    // The v = -0.25 side is the far one, so it is painted first and the near railing can cover it.
    for (double v : {-0.25, 0.25})
        for (int k = 0; k <= 4; ++k)
        {
            const double u = -0.72 + k * 0.36, t = u / 1.5;
            // Same curve as the planks, with 3 added for their thickness so the posts stand on the
            // deck. The end post at u = -0.72 has t = -0.48 and starts at about 3.9; the middle
            // one starts at 15. A change to the arch has to be made in all three formulas.
            const double h = 12 * (1 - 4 * t * t) + 3;
            iso.Box(u - 0.025, v - 0.025, u + 0.025, v + 0.025, h, h + 10, rail);
            if (k < 4)
            {
                const double un = u + 0.36, tn = un / 1.5, hn = 12 * (1 - 4 * tn * tn) + 3;
                // The handrail runs straight from post to post in six level pieces. Each is 0.07
                // long on a step of 0.06, so they overlap. The first bay climbs from 3.9 to 12.2,
                // plus 7 to lift the rail above the deck.
                for (int s = 0; s < 6; ++s)
                {
                    const double a = u + 0.06 * s, ha = h + (hn - h) * s / 6.0;
                    iso.Box(a, v - 0.012, a + 0.07, v + 0.012, ha + 7, ha + 9, rail);
                }
            }
        }
    return c.Finish("bridge");
}

SpriteArt Lamp(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 iron = pal["coal"];
    p.Rect(x - 3, y - 3, 6, 3, iron);
    p.Rect(x - 1, y - 34, 2, 31, iron);
    p.Rect(x, y - 34, 1, 31, pal["slate"]);
    // The lit glass goes in as one block, then a brighter left strip and a deeper right strip, in
    // keeping with the left-hand light on the other sprites.
    p.Rect(x - 4, y - 44, 8, 9, pal["lemon"]);
    p.Rect(x - 4, y - 44, 2, 9, Lighter(pal["lemon"], 0.6));
    p.Rect(x + 2, y - 44, 2, 9, pal["honey"]);
    p.Rect(x - 5, y - 46, 10, 2, iron);
    p.Rect(x - 5, y - 35, 10, 1, iron);
    p.Rect(x - 1, y - 48, 2, 2, iron);
    return c.Finish("lamp", 0.12, 0.1);
}

SpriteArt Bench(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 wood = pal["rust"], iron = pal["coal"];
    // The two iron frames come first so the wooden slats of seat and back run across them.
    for (double u : {-0.2, 0.17})
    {
        iso.Box(u, -0.06, u + 0.03, 0.06, 0, 6, iron);
        iso.Box(u, -0.08, u + 0.03, -0.05, 6, 14, iron);
    }
    for (double v : {-0.02, 0.03})
        iso.Box(-0.24, v, 0.24, v + 0.035, 6, 7, wood);
    for (double h : {9.0, 12.0})
        iso.Box(-0.24, -0.075, 0.24, -0.055, h, h + 2, Lighter(wood, 0.1));
    return c.Finish("bench", 0.26, 0.1);
}

SpriteArt Signpost(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 1, y - 30, 3, 30, pal["bark"]);
    p.Rect(x + 1, y - 30, 1, 30, Darker(pal["bark"], 0.25));
    p.Polygon({{x - 12.0, y - 28.0},
               {x + 10.0, y - 28.0},
               {x + 15.0, y - 24.0},
               {x + 10.0, y - 20.0},
               {x - 12.0, y - 20.0}},
              pal["wheat"]);
    // Mirrors the upper board so the two point opposite ways, with tips at x + 15 and x - 15.
    p.Polygon({{x + 8.0, y - 18.0},
               {x - 10.0, y - 18.0},
               {x - 15.0, y - 14.0},
               {x - 10.0, y - 10.0},
               {x + 8.0, y - 10.0}},
              pal["dune"]);
    p.Rect(x - 8, y - 25, 14, 1, pal["bark"]);
    p.Rect(x - 8, y - 15, 12, 1, pal["bark"]);
    return c.Finish("signpost", 0.14, 0.1);
}

SpriteArt Mailbox(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    IsoPen& iso = c.Iso();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 1, y - 16, 3, 16, pal["bark"]);
    // Starts at height 16 to meet the 16-pixel post beneath it.
    iso.Box(-0.12, -0.05, 0.12, 0.05, 16, 24, pal["sea"]);
    p.Rect(x + 6, y - 30, 1, 8, pal["coal"]);
    p.Rect(x + 7, y - 30, 4, 3, pal["cherry"]);
    return c.Finish("mailbox", 0.12, 0.08);
}

SpriteArt Tent(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    // With its base at height 0 the roof shape alone is the tent; there are no walls.
    iso.RoofAlongV(-0.35, -0.3, 0.35, 0.3, 0, 26, pal["pumpkin"]);
    // The opening lies on the front gable, v = 0.3, and its tip at 18 stays below the ridge at 26.
    const PointF a = iso.At(0, 0.3, 0), b = iso.At(0, 0.3, 18);
    p.Polygon({{a.x - 5, a.y}, {b.x, b.y}, {a.x + 5, a.y}}, pal["walnut"]);
    return c.Finish("tent", 0.38, 0.3);
}

SpriteArt MarketStall(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    iso.Box(-0.35, -0.2, 0.35, 0.2, 0, 12, pal["bark"]);
    for (int k = 0; k < 5; ++k)
    {
        const PointF f = iso.At(-0.25 + k * 0.12, 0, 12);
        const Rgba8 fruit = k % 2 ? pal["pumpkin"] : pal["cherry"];
        // Raised 2 pixels from the table top so the fruit rests on it rather than sinking in. The
        // middle one is green, giving cherry, pumpkin, grass, pumpkin, cherry.
        p.Ball(f.x, f.y - 2, 3, 2.5, MakeRamp(k == 2 ? pal["grass"] : fruit));
    }
    for (double u : {-0.33, 0.31})
        iso.Box(u, 0.18, u + 0.03, 0.21, 12, 30, pal["bark"]);
    // Painted last, with its eave at 28, so it overlaps the tops of the posts, which reach 30.
    BuildingArt::Awning(iso, p, 28, pal["cherry"], pal["snow"]);
    return c.Finish("market_stall", 0.4, 0.26);
}

SpriteArt Fountain(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Column(x, y - 9, y - 3, 22, 10, MakeRamp(pal["stone"]), pal["stone"]);
    p.Ellipse(x, y - 9, 19, 8, pal["lagoon"]);
    p.Ellipse(x - 3, y - 10, 12, 5, Lighter(pal["lagoon"], 0.2));
    p.Column(x, y - 22, y - 9, 3, 1.5, MakeRamp(pal["stone"]), pal["stone"]);
    // The upper bowl's top takes the water colour, so it looks full without a separate ellipse. It
    // also covers the top of the pedestal.
    p.Column(x, y - 24, y - 21, 9, 4, MakeRamp(pal["stone"]), pal["lagoon"]);
    // The step of 2 visits only -1 and 1, drawing the falling jet and its mirror image.
    for (int k = -1; k <= 1; k += 2)
    {
        p.Line(x, y - 30, x + k * 6, y - 28, pal["ice"]);
        p.Line(x + k * 6, y - 28, x + k * 9, y - 22, pal["ice"]);
    }
    p.Rect(x - 1, y - 34, 2, 6, pal["ice"]);
    return c.Finish("fountain");
}
} // namespace

std::vector<SpriteArt> BuildingArt::Build(const Palette& pal)
{
    std::vector<SpriteArt> out;
    out.push_back(House("house_red", MakeLook(pal, "cream", "brick"), pal));
    out.push_back(House("house_blue", MakeLook(pal, "snow", "sea"), pal));
    out.push_back(House("house_green", MakeLook(pal, "sand", "moss"), pal));
    out.push_back(LongCottage(pal));
    out.push_back(BigHouse(pal));
    out.push_back(Barn(pal));
    out.push_back(Tower(pal));
    out.push_back(Windmill(pal));
    out.push_back(Lighthouse(pal));
    out.push_back(Well(pal));
    out.push_back(Wall("wall_cream", MakeLook(pal, "cream", "brick"), false));
    out.push_back(Wall("wall_brick", MakeLook(pal, "brick", "brick"), false));
    out.push_back(Wall("wall_timber", MakeLook(pal, "sand", "brick"), true));
    out.push_back(Roof("roof_red", pal["brick"]));
    out.push_back(Roof("roof_blue", pal["sea"]));
    out.push_back(Roof("roof_straw", pal["honey"]));
    out.push_back(Fence("fence_x", pal, true));
    out.push_back(Fence("fence_y", pal, false));
    out.push_back(Bridge(pal));
    out.push_back(Lamp(pal));
    out.push_back(Bench(pal));
    out.push_back(Signpost(pal));
    out.push_back(Mailbox(pal));
    out.push_back(Tent(pal));
    out.push_back(MarketStall(pal));
    out.push_back(Fountain(pal));
    return out;
}

// Six stripes of equal width cover u from -0.4 to 0.4, with even taking the first. The cloth drops
// 8 from back to front, so an eave of 28 puts the back edge at 36 and the hanging front edge
// between 24 and 28. The caller's posts must fit these fixed measurements.
void BuildingArt::Awning(IsoPen& iso, Painter& p, double eave, Rgba8 even, Rgba8 odd)
{
    for (int k = 0; k < 6; ++k)
    {
        const double u0 = -0.4 + k * 0.8 / 6, u1 = u0 + 0.8 / 6;
        const Rgba8 stripe = k % 2 ? odd : even;
        p.Polygon({iso.At(u0, -0.25, eave + 8), iso.At(u1, -0.25, eave + 8), iso.At(u1, 0.3, eave),
                   iso.At(u0, 0.3, eave)},
                  stripe);
        iso.LeftFace(u0, u1, 0.3, eave - 4, eave, Darker(stripe, 0.15));
    }
}

// The same house under a pale icy roof. It keeps the name house_red, so it shares that name with a
// sprite from Build; a list holding both would have two entries called the same.
SpriteArt BuildingArt::SnowyHouse(const Palette& pal)
{
    Look look = MakeLook(pal, "cream", "snow");
    look.roof = Darker(pal["ice"], 0.02);
    return House("house_red", look, pal);
}
