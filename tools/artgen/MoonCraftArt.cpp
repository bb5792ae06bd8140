#include "tools/artgen/MoonCraftArt.h"

#include "tools/artgen/DecorCanvas.h"

#include <cmath>
#include <string>

namespace
{
int I(double v)
{
    return static_cast<int>(std::lround(v));
}

void Segment(Painter& p, PointF a, PointF b, Rgba8 c)
{
    p.Line(I(a.x), I(a.y), I(b.x), I(b.y), c);
}

// The lander of the first touchdown, over two cells: a gold-foil stage on four splayed legs,
// the white cabin with its dark windows on top.
SpriteArt Lander(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 foil = pal["honey"], leg = pal["stone"];
    auto legTo = [&](double u, double v)
    {
        const PointF knee = iso.At(u * 0.55, v * 0.55, 22), foot = iso.At(u, v, 2);
        Segment(p, knee, foot, Darker(leg, 0.1));
        Segment(p, {knee.x + 1, knee.y}, {foot.x + 1, foot.y}, leg);
        iso.Box(u - 0.08, v - 0.08, u + 0.08, v + 0.08, 0, 2, pal["ash"]);
    };
    legTo(-0.6, -0.6);
    legTo(0.6, -0.6);
    iso.Box(-0.34, -0.34, 0.34, 0.34, 12, 36, foil);
    // Crinkles in the foil.
    for (double u : {-0.24, -0.08, 0.1, 0.22})
        iso.LeftFace(u, u + 0.04, 0.34, 16, 31, Lighter(foil, 0.35));
    for (double v : {-0.2, 0.0, 0.18})
        iso.RightFace(v, v + 0.04, 0.34, 17, 30, Darker(foil, 0.45));
    iso.Top(-0.34, -0.34, 0.34, 0.34, 36, Lighter(foil, 0.15));
    legTo(-0.6, 0.6);
    legTo(0.6, 0.6);
    const PointF bell = iso.At(0, 0.34, 12);
    p.Polygon({{bell.x - 5, bell.y - 2},
               {bell.x + 5, bell.y - 2},
               {bell.x + 8, bell.y + 6},
               {bell.x - 8, bell.y + 6}},
              pal["slate"]);
    iso.Box(-0.24, -0.3, 0.2, 0.18, 36, 60, pal["snow"]);
    iso.LeftFace(-0.16, -0.03, 0.18, 45, 55, pal["navy"]);
    iso.LeftFace(0.03, 0.15, 0.18, 45, 55, pal["navy"]);
    iso.LeftFace(-0.14, -0.08, 0.18, 52, 54, pal["sky"]);
    iso.LeftFace(-0.24, 0.2, 0.18, 38, 40, pal["cherry"]);
    iso.RightFace(-0.3, 0.18, 0.2, 38, 40, pal["cherry"]);
    iso.RightFace(-0.16, 0.02, 0.2, 46, 54, Darker(pal["navy"], 0.3));
    iso.LeftFace(-0.06, 0.06, 0.18, 36, 43, pal["slate"]);
    const PointF top = iso.At(0.0, -0.08, 60);
    p.Rect(I(top.x), I(top.y) - 10, 1, 10, pal["slate"]);
    p.Ellipse(top.x - 4, top.y - 11, 5, 2.5, pal["snow"]);
    return c.Finish("lander", 0.7, 0.6);
}

// Boot prints in the dust, a short walk across one cell.
SpriteArt Footprints(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 mark = Darker(pal["regolith"], 0.35);
    for (int k = 0; k < 5; ++k)
    {
        const double u = -0.4 + k * 0.18, v = (k % 2 ? 0.08 : -0.08) + k * 0.04 - 0.08;
        iso.Top(u, v - 0.045, u + 0.12, v + 0.045, 0, mark);
    }
    return c.Finish("footprints");
}

// The six-wheeled rover of the base, facing along the grid's x axis.
SpriteArt Rover(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    auto wheels = [&](double v)
    {
        for (double u : {-0.24, 0.0, 0.24})
        {
            const PointF w = iso.At(u, v, 5);
            p.Ellipse(w.x, w.y, 5, 5, pal["coal"]);
            p.Ellipse(w.x - 0.5, w.y - 0.5, 2.5, 2.5, pal["stone"]);
        }
    };
    wheels(-0.16);
    iso.Box(-0.32, -0.14, 0.32, 0.14, 6, 15, pal["snow"]);
    iso.Box(-0.3, -0.12, 0.3, 0.12, 15, 17, pal["solar"]);
    iso.Box(0.12, -0.1, 0.3, 0.1, 17, 24, pal["snow"]);
    iso.LeftFace(0.15, 0.28, 0.1, 18, 23, MixColor(pal["navy"], pal["sky"], 0.35));
    iso.RightFace(-0.08, 0.08, 0.3, 18, 23, Darker(pal["navy"], 0.2));
    iso.LeftFace(-0.3, 0.3, 0.14, 8, 12, pal["pumpkin"]);
    iso.RightFace(-0.12, 0.12, 0.32, 8, 12, pal["pumpkin"]);
    wheels(0.16);
    const PointF mast = iso.At(-0.22, -0.05, 17);
    p.Rect(I(mast.x), I(mast.y) - 14, 1, 14, pal["slate"]);
    p.Ellipse(mast.x - 2, mast.y - 15, 4, 2.5, pal["snow"]);
    const PointF lamp = iso.At(0.32, 0.08, 12);
    p.Rect(I(lamp.x), I(lamp.y) - 1, 2, 2, pal["lemon"]);
    c.Glow(lamp.x + 8, lamp.y + 3, 9, 4, Rgba8{255, 198, 100, 70});
    return c.Finish("moon_rover", 0.4, 0.22);
}

// Two rows of tyre marks pressed into the dust across one cell.
SpriteArt Tracks(const Palette& pal, bool alongX)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 mark = Darker(pal["regolith"], 0.22);
    for (double side : {-0.13, 0.13})
        for (double a = -0.5; a < 0.48; a += 0.125)
        {
            if (alongX)
                iso.Top(a, side - 0.035, a + 0.075, side + 0.035, 0, mark);
            else
                iso.Top(side - 0.035, a, side + 0.035, a + 0.075, 0, mark);
        }
    return c.Finish(alongX ? "rover_tracks_x" : "rover_tracks_y");
}

// The finale: a white rocket with a red nose beside its launch tower, steam at its foot.
SpriteArt Rocket(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    iso.Box(-0.7, -0.7, 0.7, 0.7, 0, 8, pal["slate"]);
    for (int k = 0; k < 7; ++k)
    {
        const double a0 = -0.7 + k * 0.2, a1 = a0 + 0.2;
        const Rgba8 stripe = k % 2 ? pal["snow"] : pal["pumpkin"];
        iso.LeftFace(a0, a1, 0.7, 2, 6, stripe);
        iso.RightFace(a0, a1, 0.7, 2, 6, stripe);
    }
    iso.Top(-0.3, -0.3, 0.3, 0.3, 8, pal["coal"]);
    iso.Top(-0.2, -0.2, 0.2, 0.2, 8, Darker(pal["pumpkin"], 0.2));
    // The tower behind on the right, a lattice of orange steel with arms reaching the rocket.
    const Rgba8 steel = pal["pumpkin"];
    const PointF t0 = iso.At(0.1, -0.55, 8);
    for (int h = 0; h < 150; h += 10)
    {
        p.Line(I(t0.x) - 6, I(t0.y) - h, I(t0.x) + 6, I(t0.y) - h - 10, steel);
        p.Line(I(t0.x) + 6, I(t0.y) - h, I(t0.x) - 6, I(t0.y) - h - 10, Darker(steel, 0.25));
    }
    p.Rect(I(t0.x) - 7, I(t0.y) - 152, 2, 152, steel);
    p.Rect(I(t0.x) + 6, I(t0.y) - 152, 2, 152, Darker(steel, 0.3));
    p.Rect(I(t0.x) - 8, I(t0.y) - 156, 17, 4, pal["slate"]);
    p.Rect(I(t0.x) - 1, I(t0.y) - 166, 2, 10, pal["slate"]);
    p.Rect(I(t0.x) - 2, I(t0.y) - 168, 4, 3, pal["cherry"]);
    const double rx = x, base = y - 14;
    for (int h : {60, 110})
        p.Rect(I(rx), I(base) - h + 2 - 28, I(t0.x) - I(rx) - 6, 3, Darker(steel, 0.15));
    // Fins, the body and its bands, the nose.
    const Rgba8 red = pal["cherry"];
    p.Polygon({{rx - 10, base - 34}, {rx - 22, base - 6}, {rx - 22, base + 2}, {rx - 9, base - 6}}, red);
    p.Polygon({{rx + 10, base - 34}, {rx + 22, base - 6}, {rx + 22, base + 2}, {rx + 9, base - 6}},
              Darker(red, 0.3));
    p.Rect(I(rx) - 5, I(base) - 4, 11, 8, pal["slate"]);
    const Ramp body = MakeRamp(pal["snow"]);
    p.Column(rx, base - 130, base - 6, 11, 4, body, body.light);
    p.Rect(I(rx) - 11, I(base) - 50, 23, 6, pal["coal"]);
    for (int k = 0; k < 4; ++k)
        p.Rect(I(rx) - 11 + k * 6, I(base) - 60, 6, 6, k % 2 ? body.light : red);
    p.Rect(I(rx) - 11, I(base) - 100, 23, 4, red);
    p.Rect(I(rx) - 11, I(base) - 126, 23, 3, red);
    p.Ellipse(rx - 2, base - 80, 4, 4, pal["coal"]);
    p.Ellipse(rx - 2, base - 80, 2.5, 2.5, MixColor(pal["navy"], pal["sky"], 0.4));
    p.Polygon({{rx - 11, base - 130}, {rx + 0.5, base - 162}, {rx + 12, base - 130}}, red);
    p.Polygon({{rx + 3, base - 154}, {rx + 0.5, base - 162}, {rx + 12, base - 130}, {rx + 6, base - 130}},
              Darker(red, 0.25));
    p.Polygon({{rx - 11, base - 130}, {rx - 2, base - 154}, {rx - 5, base - 130}}, Lighter(red, 0.25));
    p.Polygon({{rx - 1, base - 30}, {rx + 2, base - 30}, {rx + 2, base + 4}, {rx - 1, base + 4}},
              Darker(red, 0.15));
    // Steam billowing out of the flame pit on both sides.
    const Ramp steam = MakeRamp(pal["snow"]);
    for (int k : {-3, -2, 2, 3})
        p.Ball(rx + k * 9, base + 8 + std::abs(k), 8, 6, steam);
    c.Glow(rx, base + 4, 20, 8, Rgba8{240, 132, 36, 90});
    return c.Finish("rocket", 0.7, 0.7);
}

// A landing pad: a flat slab with a yellow ring and cross and lights at its corners.
SpriteArt LandingPad(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const double s = 0.92, band = 0.72;
    iso.Box(-s, -s, s, s, 0, 3, pal["slate"]);
    // The edge band in stripes of orange and white, so pilots see the pad from far up.
    constexpr int kStripes = 9;
    for (int k = 0; k < kStripes; ++k)
    {
        const double a0 = -s + 2 * s * k / kStripes, a1 = a0 + 2 * s / kStripes;
        const Rgba8 stripe = k % 2 ? pal["snow"] : pal["pumpkin"];
        iso.Top(a0, -s, a1, -band, 3, stripe);
        iso.Top(a0, band, a1, s, 3, stripe);
        iso.Top(-s, a0, -band, a1, 3, stripe);
        iso.Top(band, a0, s, a1, 3, stripe);
        iso.LeftFace(a0, a1, s, 0, 3, stripe);
        iso.RightFace(a0, a1, s, 0, 3, stripe);
    }
    iso.Top(-0.5, -0.5, 0.5, 0.5, 3, pal["basalt"]);
    iso.Top(-0.08, -0.4, 0.08, 0.4, 3, pal["snow"]);
    iso.Top(-0.4, -0.08, 0.4, 0.08, 3, pal["snow"]);
    for (auto [u, v] : {std::pair{-s, -s}, {s, -s}, {-s, s}, {s, s}})
    {
        const double cu = u * 0.9, cv = v * 0.9;
        iso.Box(cu - 0.05, cv - 0.05, cu + 0.05, cv + 0.05, 3, 8, pal["lemon"]);
        const PointF lamp = iso.At(cu, cv, 8);
        c.Glow(lamp.x, lamp.y, 6, 4, Rgba8{248, 224, 76, 90});
    }
    return c.Finish("landing_pad");
}

struct Suit
{
    Rgba8 suit, pack;
    int extra = 0; // 1: carries a tool case, 2: carries a crate of greens
};

// A small astronaut in a puffy suit: a round helmet with a gold visor and a pack on the back.
void DrawAstronaut(Painter& p, int x, int y, const Suit& s, const Palette& pal)
{
    const Rgba8 shade = Darker(s.suit, 0.22), boot = pal["slate"];
    p.Rect(x - 7, y - 17, 4, 10, s.pack);
    p.Rect(x - 3, y - 7, 3, 7, s.suit);
    p.Rect(x + 1, y - 7, 3, 7, shade);
    p.Rect(x - 3, y - 2, 3, 2, boot);
    p.Rect(x + 1, y - 2, 3, 2, Darker(boot, 0.2));
    p.Rect(x - 4, y - 16, 9, 10, s.suit);
    p.Rect(x + 2, y - 16, 3, 10, shade);
    p.Rect(x - 4, y - 16, 1, 9, Lighter(s.suit, 0.3));
    p.Rect(x - 5, y - 15, 1, 6, s.suit);
    p.Rect(x + 5, y - 15, 1, 6, shade);
    p.Rect(x - 1, y - 13, 3, 2, pal["cherry"]);
    p.Ball(x + 0.5, y - 20, 5, 5, MakeRamp(pal["snow"]));
    p.Rect(x, y - 22, 5, 4, pal["honey"]);
    p.Dot(x + 1, y - 22, Lighter(pal["honey"], 0.6));
    if (s.extra == 1)
    {
        p.Rect(x + 5, y - 9, 6, 5, pal["stone"]);
        p.Rect(x + 7, y - 10, 2, 1, pal["slate"]);
    }
    if (s.extra == 2)
    {
        p.Rect(x + 4, y - 11, 8, 6, pal["bark"]);
        p.Rect(x + 4, y - 11, 8, 1, Lighter(pal["bark"], 0.3));
        p.Ball(x + 6, y - 13, 2.5, 2, MakeRamp(pal["grass"]));
        p.Ball(x + 10, y - 13, 2.5, 2, MakeRamp(pal["meadow"]));
        p.Dot(x + 8, y - 12, pal["cherry"]);
    }
}

SpriteArt Astronaut(const std::string& name, const Suit& s, const Palette& pal)
{
    DecorCanvas c;
    DrawAstronaut(c.Paint(), c.X(), c.Y(), s, pal);
    return c.Finish(name, 0.12, 0.1);
}

// The base's flag on its pole, held out stiff by a rod along its top edge.
SpriteArt MoonFlag(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x, y - 34, 1, 34, pal["snow"]);
    p.Rect(x + 1, y - 34, 16, 11, pal["sea"]);
    p.Rect(x + 1, y - 27, 16, 4, Darker(pal["sea"], 0.2));
    p.Ball(x + 7, y - 29, 3, 3, MakeRamp(pal["snow"]));
    p.Rect(x + 11, y - 32, 4, 2, pal["lemon"]);
    p.Rect(x, y - 35, 18, 1, pal["stone"]);
    return c.Finish("moon_flag", 0.08, 0.05);
}

// A crater pressed into the plain: a lit rim, the far inner wall in black shade.
SpriteArt Crater(const Palette& pal, const std::string& name, double cells)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const double rx = 25 * cells, ry = rx * 0.578;
    const Rgba8 dust = pal["regolith"], floor = pal["basalt"];
    p.Ellipse(x, y, rx, ry, Lighter(dust, 0.3));
    p.Ellipse(x + 1, y + 1, rx * 0.97, ry * 0.95, Darker(dust, 0.06));
    p.Ellipse(x, y, rx * 0.8, ry * 0.78, Darker(floor, 0.3));
    // The shade falls from the rim nearest the light onto a dark floor; the wall beyond is lit.
    p.Ellipse(x + rx * 0.1, y + ry * 0.12, rx * 0.7, ry * 0.62, MixColor(floor, dust, 0.45));
    p.Ellipse(x + rx * 0.08, y + ry * 0.06, rx * 0.56, ry * 0.48, floor);
    return c.Finish(name);
}

// A boulder thrown out by an old impact: a few grey lumps, pitted.
SpriteArt Boulder(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp rock = MakeRamp(pal["ash"]);
    p.Ball(x - 4, y - 7, 9, 7, rock);
    p.Ball(x + 6, y - 5, 7, 5, MakeRamp(pal["stone"]));
    p.Ball(x - 1, y - 12, 6, 5, rock);
    for (auto [dx, dy] : {std::pair{-6, -10}, {-1, -14}, {5, -6}, {-3, -5}})
        p.Dot(x + dx, y + dy, rock.deep);
    return c.Finish("moon_boulder", 0.3, 0.16);
}

// The Earth in the black sky, high above the ground point it belongs to: blue seas, green and
// sand land and white clouds on a ball lit from the upper left.
SpriteArt Earth(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y() - 80;
    const Ramp sea = MakeRamp(pal["sea"]), land = MakeRamp(pal["grass"]);
    c.Glow(x, y, 19, 19, Rgba8{132, 186, 240, 70});
    p.Ball(x, y, 15, 15, sea);
    Image& img = p.Target();
    const auto landAt = [](int dx, int dy)
    {
        const bool a = (dx + 4) * (dx + 4) / 36.0 + (dy + 5) * (dy + 5) / 20.0 < 1.0;
        const bool b = (dx - 5) * (dx - 5) / 18.0 + (dy - 4) * (dy - 4) / 40.0 < 1.0;
        return a || b;
    };
    for (int dy = -15; dy <= 15; ++dy)
        for (int dx = -15; dx <= 15; ++dx)
        {
            Rgba8& px = img.At(x + dx, y + dy);
            if (px.a == 0 || !landAt(dx, dy))
                continue;
            px = px == sea.light   ? land.light
                 : px == sea.base  ? land.base
                 : px == sea.shade ? land.shade
                                   : land.deep;
        }
    p.Rect(x - 8, y - 12, 8, 2, pal["snow"]);
    p.Rect(x + 1, y - 2, 9, 1, pal["snow"]);
    p.Rect(x - 11, y + 4, 7, 1, pal["snow"]);
    p.Rect(x - 5, y + 11, 10, 2, Darker(pal["snow"], 0.2));
    return c.Finish("earth");
}
} // namespace

std::vector<SpriteArt> MoonCraftArt::Build(const Palette& pal)
{
    return {Lander(pal),
            Footprints(pal),
            Rover(pal),
            Tracks(pal, true),
            Tracks(pal, false),
            Rocket(pal),
            LandingPad(pal),
            Astronaut("astronaut", {pal["snow"], pal["stone"], 0}, pal),
            Astronaut("astronaut_orange", {pal["pumpkin"], pal["snow"], 0}, pal),
            Astronaut("astronaut_tools", {pal["sky"], pal["snow"], 1}, pal),
            Astronaut("astronaut_green", {pal["grass"], pal["snow"], 2}, pal),
            MoonFlag(pal),
            Crater(pal, "moon_crater", 1.0),
            Crater(pal, "crater_big", 1.9),
            Boulder(pal),
            Earth(pal)};
}
