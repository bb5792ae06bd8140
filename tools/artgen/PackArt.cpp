/*
 * Picks the sprites of one pack by its number. Build fills a vector in a switch: packs 40, 1 and 2
 * are drawn by the functions here, pack 3 mixes these with sprites from NatureArt and BuildingArt,
 * and packs 4 to 8 are handed whole to another class. Each drawing function works on its own
 * DecorCanvas, so the sprites share no state except the palette they read. Within a function x and
 * y are the canvas's reference point, smaller y is higher up, and later shapes cover earlier ones.
 */
#include "tools/artgen/PackArt.h"

#include "tools/artgen/AutumnArt.h"
#include "tools/artgen/BuildingArt.h"
#include "tools/artgen/CityArt.h"
#include "tools/artgen/DecorCanvas.h"
#include "tools/artgen/GardenArt.h"
#include "tools/artgen/NatureArt.h"
#include "tools/artgen/MoonArt.h"
#include "tools/artgen/OasisArt.h"

namespace
{
SpriteArt Balloon(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    // Gores of red, yellow and blue, lit from the left like every ball.
    p.Ball(x, y - 46, 17, 19, MakeRamp(pal["cherry"]));
    // The three balls share centre and height and differ only in width, 17, 10 and 4, so each
    // leaves a stripe of the one before on both sides. Drawn in the other order, the red ball
    // would hide the rest.
    p.Ball(x, y - 46, 10, 19, MakeRamp(pal["lemon"]));
    p.Ball(x, y - 46, 4, 19, MakeRamp(pal["sky"]));
    // The skirt narrows from 19 pixels to 9, where the two ropes take over.
    p.Polygon({{x - 9.0, y - 31.0}, {x + 10.0, y - 31.0}, {x + 5.0, y - 20.0}, {x - 4.0, y - 20.0}},
              pal["cherry"]);
    p.Line(x - 4, y - 20, x - 4, y - 14, pal["walnut"]);
    p.Line(x + 5, y - 20, x + 5, y - 14, pal["walnut"]);
    // The basket ends at y - 8, which leaves the balloon hovering above its reference point.
    p.Rect(x - 5, y - 14, 11, 7, pal["bark"]);
    p.Rect(x + 2, y - 14, 4, 7, Darker(pal["bark"], 0.25));
    return c.Finish("balloon", 0.16, 0.1);
}

SpriteArt Flag(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x, y - 40, 2, 40, pal["slate"]);
    p.Polygon({{x + 2.0, y - 40.0}, {x + 20.0, y - 35.0}, {x + 2.0, y - 28.0}}, pal["cherry"]);
    // Shares the tip and the lower corner with the pennant but starts 6 pixels further down the
    // pole, so it shades only the lower part.
    p.Polygon({{x + 2.0, y - 34.0}, {x + 20.0, y - 35.0}, {x + 2.0, y - 28.0}}, Darker(pal["cherry"], 0.2));
    p.Ball(x + 1, y - 41, 2, 2, MakeRamp(pal["lemon"]));
    return c.Finish("flag", 0.1, 0.06);
}

SpriteArt Scarecrow(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 1, y - 30, 2, 30, pal["bark"]);
    p.Rect(x - 12, y - 24, 24, 2, pal["bark"]);
    p.Rect(x - 6, y - 26, 12, 12, pal["sea"]);
    p.Rect(x + 2, y - 26, 4, 12, Darker(pal["sea"], 0.2));
    p.Rect(x - 3, y - 20, 3, 3, pal["cherry"]);
    // Three straws fan out from the left end of the crossbar: all end at x - 15, but at y - 19, y
    // - 17 and y - 15.
    for (int k = 0; k < 3; ++k)
        p.Line(x - 12 - k, y - 23 + k, x - 15, y - 19 + k * 2, pal["wheat"]);
    p.Ball(x, y - 31, 5, 5, MakeRamp(pal["wheat"]));
    // The brim and crown go over the top of the head, which reaches up to y - 36. The eyes at y -
    // 31 stay clear below the brim.
    p.Rect(x - 8, y - 35, 16, 2, pal["honey"]);
    p.Rect(x - 4, y - 40, 8, 5, pal["honey"]);
    p.Dot(x - 2, y - 31, pal["coal"]);
    p.Dot(x + 2, y - 31, pal["coal"]);
    return c.Finish("scarecrow", 0.14, 0.1);
}

SpriteArt Beehive(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp r = MakeRamp(pal["honey"]);
    // Rings are stacked from the bottom up, with half widths 9, 7.2, 5.4 and 3.6. They are 8
    // pixels tall but only 5 apart, so each overlaps the one below and no gap opens between them.
    for (int k = 0; k < 4; ++k)
        p.Ball(x, y - 5 - k * 5, 9 - k * 1.8, 4, r);
    p.Rect(x - 2, y - 7, 4, 3, pal["walnut"]);
    p.Dot(x + 8, y - 20, pal["coal"]);
    p.Dot(x + 9, y - 20, pal["lemon"]);
    return c.Finish("beehive", 0.18, 0.12);
}

SpriteArt Crab(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp shell = MakeRamp(pal["cherry"]);
    // k takes the values -1 and 1 and mirrors a leg, an arm and a claw about x. The claw's extra -
    // 1 centres its 3 pixels on the end of the arm.
    for (int k = -1; k <= 1; k += 2)
    {
        p.Line(x + k * 4, y - 3, x + k * 8, y, shell.shade);
        p.Line(x + k * 5, y - 5, x + k * 9, y - 10, shell.base);
        p.Rect(x + k * 9 - 1, y - 13, 3, 3, shell.base);
    }
    // The shell covers the inner ends of the limbs. Its top row is y - 9, so the eyes at y - 10
    // rest on it.
    p.Ball(x, y - 5, 6, 4, shell);
    p.Dot(x - 2, y - 10, pal["coal"]);
    p.Dot(x + 2, y - 10, pal["coal"]);
    return c.Finish("crab", 0.14, 0.06);
}

SpriteArt BeachHut(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const double s = 0.28;
    iso.Box(-s, -s, s, s, 0, 26, pal["snow"]);
    // Stripes are 0.07 wide and start every 0.14, so the white wall shows between them. With s =
    // 0.28 they start at -0.28, -0.14, 0 and 0.14; another s should stay a multiple of 0.14, or
    // the last stripe may run past the corner.
    for (double u = -s; u < s; u += 0.14)
        iso.LeftFace(u, u + 0.07, s, 0, 26, pal["lagoon"]);
    for (double v = -s; v < s; v += 0.14)
        iso.RightFace(v, v + 0.07, s, 0, 26, Darker(pal["lagoon"], 0.3));
    iso.LeftFace(-0.08, 0.08, s, 0, 16, pal["walnut"]);
    // The roof begins at 25, one unit below the wall top, and overhangs by 0.06, so no strip of
    // wall shows above the eaves.
    iso.RoofAlongU(-s - 0.06, -s - 0.06, s + 0.06, s + 0.06, 25, 12, pal["cherry"]);
    return c.Finish("beach_hut");
}

SpriteArt Starfish(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 col = pal["pumpkin"];
    // Overlapping triangles form the star: one for the upper arm, a wide one for both side arms
    // and two darker ones for the lower arms.
    p.Polygon({{x + 0.5, y - 9.0}, {x + 3.0, y - 3.0}, {x - 2.0, y - 3.0}}, col);
    p.Polygon({{x - 8.0, y - 4.0}, {x + 8.0, y - 4.0}, {x + 0.5, y + 0.0}}, col);
    p.Polygon({{x - 5.0, y + 4.0}, {x + 0.5, y - 4.0}, {x + 2.0, y + 0.0}}, Darker(col, 0.15));
    p.Polygon({{x + 6.0, y + 4.0}, {x + 0.5, y - 4.0}, {x - 1.0, y + 0.0}}, Darker(col, 0.25));
    p.Dot(x, y - 3, pal["lemon"]);
    return c.Finish("starfish");
}

SpriteArt Igloo(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    // Built by hand from two palette colours in the order light, base, shade, deep, with gentler
    // shades than MakeRamp would give.
    const Ramp ice{pal["snow"], pal["ice"], Darker(pal["ice"], 0.12), Darker(pal["ice"], 0.25)};
    // The dome is the upper half of a ball standing on an elliptical rim of snow.
    Image dome(60, 30);
    // The centre lies on row 26 of the scratch image, which the copy below maps to y - 4, the
    // middle of the rim. Only rows 0 to 25 are copied, so the front of the rim stays visible.
    Painter(dome).Ball(30, 26, 24, 22, ice);
    p.Ellipse(x, y - 4, 25, 9, ice.shade);
    for (int dy = 0; dy < 26; ++dy)
        for (int dx = 0; dx < 60; ++dx)
            if (dome.At(dx, dy).a != 0)
                p.Dot(x - 30 + dx, y - 30 + dy, dome.At(dx, dy));
    // The joints between the ice blocks shorten as the dome narrows and stay centred on x: row 1
    // is 38 pixels wide at y - 10, row 3 is 26 wide at y - 22.
    for (int row = 1; row < 4; ++row)
        p.Rect(x - 22 + row * 3, y - 4 - row * 6, 44 - row * 6, 1, ice.shade);
    // The entrance is a smaller ball in front of the dome, with a dark opening whose top the
    // ellipse rounds off.
    p.Ball(x - 9, y - 8, 7, 7, ice);
    p.Rect(x - 13, y - 9, 8, 7, pal["navy"]);
    p.Ellipse(x - 9, y - 9, 4, 3, pal["navy"]);
    return c.Finish("igloo", 0.5, 0.3);
}

SpriteArt Sled(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    iso.Box(-0.25, -0.1, 0.25, 0.1, 4, 7, pal["cherry"]);
    // The runners end at height 2 and the deck starts at 4, which leaves a gap. They stick out
    // 0.05 beyond the deck at both ends.
    for (double v : {-0.09, 0.09})
        iso.Box(-0.3, v - 0.015, 0.3, v + 0.015, 0, 2, pal["slate"]);
    return c.Finish("sled", 0.28, 0.12);
}
SpriteArt Corn(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp leaf = MakeRamp(pal["meadow"]);
    for (int k = 0; k < 4; ++k)
    {
        // Odd stalks stand 4 pixels lower and are 3 shorter, so the row looks staggered. For k = 1
        // the foot is at x - 4, y + 2 and the top at y - 21; for k = 0 they are at x - 12, y - 2
        // and y - 28.
        const int sx = x - 12 + k * 8, sy = y - 2 + (k % 2) * 4, top = sy - 26 + (k % 2) * 3;
        p.Rect(sx, top, 2, sy - top, leaf.shade);
        p.Line(sx, sy - 10, sx - 5, sy - 16, leaf.base);
        p.Line(sx + 1, sy - 14, sx + 6, sy - 19, leaf.light);
        p.Rect(sx + 2, sy - 20, 3, 7, pal["lemon"]);
        p.Rect(sx + 4, sy - 20, 1, 7, pal["honey"]);
        p.Line(sx, top, sx - 2, top - 4, pal["wheat"]);
        p.Line(sx + 1, top, sx + 3, top - 4, pal["wheat"]);
    }
    return c.Finish("corn", 0.3, 0.14);
}

SpriteArt Sandcastle(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 sand = pal["sand"];
    iso.Box(-0.22, -0.22, 0.22, 0.22, 0, 9, sand);
    // Corner towers stand on the wall top at height 9, inset 0.02 from the edge. Only the first
    // pair names its type, since the type of the list is deduced from it.
    for (const auto& [u, v] : {std::pair{-0.2, -0.2}, {0.12, -0.2}, {-0.2, 0.12}, {0.12, 0.12}})
        iso.Box(u, v, u + 0.08, v + 0.08, 9, 16, sand);
    iso.Box(-0.07, -0.07, 0.07, 0.07, 9, 20, sand);
    // The flag is placed in pixels, so the top of the keep is first projected to the canvas.
    const PointF flag = iso.At(0, 0, 20);
    p.Rect(static_cast<int>(flag.x), static_cast<int>(flag.y) - 8, 1, 8, pal["bark"]);
    p.Rect(static_cast<int>(flag.x) + 1, static_cast<int>(flag.y) - 8, 4, 3, pal["cherry"]);
    iso.LeftFace(-0.04, 0.04, 0.22, 0, 5, Darker(sand, 0.4));
    return c.Finish("sandcastle", 0.3, 0.26);
}

SpriteArt Seagull(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 1, y - 2, 1, 2, pal["pumpkin"]);
    p.Rect(x + 1, y - 2, 1, 2, pal["pumpkin"]);
    p.Ball(x, y - 6, 5, 3.5, MakeRamp(pal["snow"]));
    // The wing covers only the rear of the body and leaves the breast white.
    p.Rect(x - 5, y - 8, 6, 2, pal["stone"]);
    p.Ball(x + 4, y - 10, 2.5, 2.5, MakeRamp(pal["snow"]));
    p.Rect(x + 6, y - 10, 3, 1, pal["lemon"]);
    p.Dot(x + 4, y - 11, pal["coal"]);
    return c.Finish("seagull", 0.1, 0.05);
}
} // namespace

// The numbers in the switch tie each pack id to its sprites. An unknown id is not reported: the
// result is simply empty.
std::vector<SpriteArt> PackArt::Build(int packId, const Palette& pal)
{
    std::vector<SpriteArt> out;
    switch (packId)
    {
    case 40:
        out.push_back(Balloon(pal));
        out.push_back(Flag(pal));
        break;
    case 1:
        out.push_back(Scarecrow(pal));
        out.push_back(Beehive(pal));
        out.push_back(Corn(pal));
        break;
    case 2:
        out.push_back(Crab(pal));
        out.push_back(BeachHut(pal));
        out.push_back(Starfish(pal));
        out.push_back(Sandcastle(pal));
        out.push_back(Seagull(pal));
        break;
    case 3:
        // Carries the shared pine's name, so in this pack it takes that sprite's place.
        out.push_back(NatureArt::SnowyPine(pal));
        out.push_back(BuildingArt::SnowyHouse(pal));
        out.push_back(Igloo(pal));
        out.push_back(Sled(pal));
        break;
    case 4:
        // The assignment replaces the whole vector, so extra sprites for such a pack must be
        // pushed after it.
        out = OasisArt::Build(pal);
        break;
    case 5:
        out = AutumnArt::Build(pal);
        break;
    case 6:
        out = CityArt::Build(pal);
        break;
    case 7:
        out = GardenArt::Build(pal);
        break;
    case 8:
        out = MoonArt::Build(pal);
        break;
    default:
        break;
    }
    return out;
}
