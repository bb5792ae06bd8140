#include "tools/artgen/AutumnVillageArt.h"

#include "tools/artgen/DecorCanvas.h"
#include "tools/artgen/LifeArt.h"

#include <cmath>

namespace
{
// The cable hangs at the same height in every sprite of the cable car, along the grid's x
// axis, so cabins and masts placed on one row of cells, at most two cells apart, join into one
// line. Stations carry no cable of their own: the nearest cabin or mast reaches into them.
constexpr double kCableHeight = 62;
constexpr double kCableReach = 1.0;

Rgba8 Glass(const Palette& pal)
{
    return MixColor(pal["sky"], pal["navy"], 0.45);
}

void Cable(IsoPen& iso, Painter& p, double u0, double u1, const Palette& pal)
{
    const PointF a = iso.At(u0, 0, kCableHeight), b = iso.At(u1, 0, kCableHeight);
    p.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
           pal["coal"]);
}

void GableRoof(IsoPen& iso, Painter& p, double s, double eave, double rise, Rgba8 roof, Rgba8 trim)
{
    // Ridge along v, so the gable and its wide overhang face the lit left side.
    const double u0 = -s - 0.12, u1 = s + 0.12, v0 = -s - 0.1, v1 = s + 0.2, ridge = eave + rise;
    p.Polygon({iso.At(u0, v0, eave), iso.At(u0, v1, eave), iso.At(0, v1, ridge), iso.At(0, v0, ridge)},
              Lighter(roof, 0.08));
    p.Polygon({iso.At(0, v0, ridge), iso.At(0, v1, ridge), iso.At(u1, v1, eave), iso.At(u1, v0, eave)},
              Darker(roof, 0.3));
    p.Polygon(
        {iso.At(u0, v1, eave), iso.At(0, v1, ridge), iso.At(0, v1, ridge - 2), iso.At(u0, v1, eave - 2)},
        trim);
    p.Polygon(
        {iso.At(0, v1, ridge), iso.At(u1, v1, eave), iso.At(u1, v1, eave - 2), iso.At(0, v1, ridge - 2)},
        Darker(trim, 0.15));
}

// A mountain chalet: a stone ground floor, a log storey with a flowered balcony across the
// gable, a wide shallow roof and firewood stacked for the winter.
SpriteArt Chalet(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = pal["bark"], frame = pal["cream"], glass = Glass(pal);
    const double s = 0.34, base = 11, wall = 32, rise = 14;
    iso.Box(-s, -s, s, s, 0, base, pal["stone"]);
    iso.Box(-s, -s, s, s, base, wall, wood);
    for (double h = base + 4; h < wall; h += 4)
    {
        iso.LeftFace(-s, s, s, h, h + 1, Darker(wood, 0.3));
        iso.RightFace(-s, s, s, h, h + 1, Darker(wood, 0.42));
    }
    p.Polygon({iso.At(-s, s, wall), iso.At(s, s, wall), iso.At(0, s, wall + rise - 1)}, Darker(wood, 0.1));
    iso.LeftFace(-0.05, 0.05, s, wall + 2, wall + 8, frame);
    iso.LeftFace(-0.03, 0.03, s, wall + 3, wall + 7, glass);
    for (double u : {-0.17, 0.17})
    {
        iso.LeftFace(u - 0.07, u + 0.07, s, base + 9, base + 18, frame);
        iso.LeftFace(u - 0.045, u + 0.045, s, base + 11, base + 16, glass);
    }
    for (double v : {-0.16, 0.16})
    {
        iso.RightFace(v - 0.07, v + 0.07, s, base + 9, base + 18, Darker(frame, 0.15));
        iso.RightFace(v - 0.045, v + 0.045, s, base + 11, base + 16, Darker(glass, 0.2));
    }
    iso.LeftFace(0.02, 0.16, s, 0, 10, pal["walnut"]);
    // Firewood under the eave on the right.
    iso.Box(s, -0.28, s + 0.07, 0.06, 0, 9, pal["wheat"]);
    for (double v = -0.25; v < 0.05; v += 0.07)
        iso.RightFace(v, v + 0.03, s + 0.07, 2, 7, pal["dune"]);
    // The balcony: its floor, a railing with slits and geraniums along the top.
    iso.Box(-s - 0.02, s, s + 0.02, s + 0.12, base, base + 1.5, wood);
    iso.LeftFace(-s - 0.02, s + 0.02, s + 0.12, base + 1.5, base + 7, Lighter(wood, 0.18));
    for (double u = -0.3; u < s; u += 0.08)
        iso.LeftFace(u, u + 0.02, s + 0.12, base + 2.5, base + 6, Darker(wood, 0.3));
    iso.RightFace(s, s + 0.12, s + 0.02, base + 1.5, base + 7, Darker(wood, 0.2));
    for (double u = -0.3; u < s; u += 0.085)
    {
        const PointF f = iso.At(u, s + 0.12, base + 8);
        p.Rect(static_cast<int>(f.x) - 1, static_cast<int>(f.y) - 1, 3, 2, pal["grass"]);
        p.Rect(static_cast<int>(f.x), static_cast<int>(f.y) - 2, 2, 2, pal["cherry"]);
    }
    iso.Box(-0.2, -0.12, -0.1, -0.02, wall + 4, wall + rise + 6, pal["stone"]);
    GableRoof(iso, p, s, wall - 1, rise, pal["slate"], pal["cream"]);
    return c.Finish("chalet");
}

void WheelAt(IsoPen& iso, Painter& p, double u, double h, const Palette& pal)
{
    // Weathered light wood, so the wheel reads against the dark timber of the house.
    const Rgba8 wood = pal["dune"];
    const PointF hub = iso.At(u, 0, h);
    for (int k = 0; k < 8; ++k)
    {
        const double a = k * 3.14159265 / 4;
        const PointF q = iso.At(u, 0.32 * std::cos(a), h + 19 * std::sin(a));
        p.Line(static_cast<int>(hub.x), static_cast<int>(hub.y), static_cast<int>(q.x), static_cast<int>(q.y),
               Darker(wood, 0.35));
    }
    for (int k = 0; k < 32; ++k)
    {
        const double a = k * 3.14159265 / 16;
        const PointF q = iso.At(u, 0.32 * std::cos(a), h + 19 * std::sin(a));
        p.Rect(static_cast<int>(q.x) - 1, static_cast<int>(q.y) - 1, 3, 3,
               k % 4 ? wood : Lighter(wood, 0.25));
    }
    // Water spills off the paddles on the side that turns down.
    for (int k = 0; k < 6; ++k)
    {
        const double a = 3.14159265 * (0.5 - k * 0.1);
        const PointF q = iso.At(u + 0.02, 0.38 * std::cos(a), h + 22 * std::sin(a));
        p.Rect(static_cast<int>(q.x) - 1, static_cast<int>(q.y), 3, 4, k % 2 ? pal["ice"] : pal["lagoon"]);
    }
    p.Ball(hub.x, hub.y, 3, 3, MakeRamp(pal["walnut"]));
}

// The old water mill: a timber house on a stone footing and its wheel turning on the right.
SpriteArt WaterMill(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = Lighter(pal["bark"], 0.12), frame = pal["cream"], glass = Glass(pal);
    const double su = 0.3, sv = 0.36, wall = 30;
    iso.Box(-su, -sv, su, sv, 0, 10, pal["stone"]);
    iso.Box(-su, -sv, su, sv, 10, wall, wood);
    for (double u : {-0.27, -0.05, 0.17})
        iso.LeftFace(u, u + 0.025, sv, 10, wall, Darker(wood, 0.35));
    iso.LeftFace(-0.2, -0.06, sv, 0, 14, pal["walnut"]);
    iso.LeftFace(0.06, 0.2, sv, 16, 24, frame);
    iso.LeftFace(0.085, 0.175, sv, 18, 22, glass);
    iso.RightFace(0.08, 0.22, su, 18, 26, Darker(frame, 0.15));
    iso.RightFace(0.105, 0.195, su, 20, 24, Darker(glass, 0.2));
    iso.RoofAlongV(-su - 0.07, -sv - 0.07, su + 0.07, sv + 0.07, wall - 2, 18, pal["brick"]);
    // The race brings the water along a trough to the top of the wheel.
    iso.Box(su + 0.03, -0.62, su + 0.13, -0.04, 37, 40, pal["walnut"]);
    iso.Top(su + 0.05, -0.62, su + 0.11, -0.04, 40, pal["lagoon"]);
    WheelAt(iso, p, su + 0.1, 21, pal);
    const PointF splash = iso.At(su + 0.12, 0.1, 0);
    p.Ellipse(splash.x, splash.y, 14, 5, pal["lagoon"]);
    p.Ellipse(splash.x - 2, splash.y - 1, 7, 2, pal["ice"]);
    return c.Finish("mill_water");
}

SpriteArt CableCar(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    Cable(iso, p, -kCableReach, kCableReach, pal);
    const PointF grip = iso.At(0, 0, kCableHeight), roof = iso.At(0, 0, 50);
    p.Rect(static_cast<int>(grip.x) - 4, static_cast<int>(grip.y) - 2, 9, 3, pal["slate"]);
    p.Rect(static_cast<int>(grip.x), static_cast<int>(grip.y), 2, static_cast<int>(roof.y - grip.y),
           pal["slate"]);
    const Rgba8 body = pal["cherry"], glass = Glass(pal);
    iso.Box(-0.14, -0.11, 0.14, 0.11, 30, 48, body);
    iso.LeftFace(-0.11, 0.11, 0.11, 38, 45, glass);
    iso.RightFace(-0.08, 0.08, 0.14, 38, 45, Darker(glass, 0.2));
    iso.LeftFace(-0.14, 0.14, 0.11, 33, 34, pal["snow"]);
    iso.Box(-0.15, -0.12, 0.15, 0.12, 48, 50, pal["snow"]);
    const PointF sparkle = iso.At(-0.08, 0.11, 44);
    p.Dot(static_cast<int>(sparkle.x), static_cast<int>(sparkle.y), Lighter(glass, 0.6));
    return c.Finish("cable_car");
}

// A steel lattice mast carrying the cable across the gorge.
SpriteArt CableMast(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 steel = pal["slate"];
    const double top = kCableHeight - 3;
    auto line = [&](PointF a, PointF b, Rgba8 col) {
        p.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
               col);
    };
    for (const auto& [du, dv] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        line(iso.At(0.1 * du, 0.1 * dv, 0), iso.At(0.03 * du, 0.03 * dv, top),
             dv > 0 ? steel : Darker(steel, 0.3));
    for (int k = 0; k < 5; ++k)
    {
        const double h0 = k * top / 5, h1 = (k + 1) * top / 5, w0 = 0.1 - 0.07 * k / 5,
                     w1 = 0.1 - 0.07 * (k + 1) / 5;
        line(iso.At(-w0, w0, h0), iso.At(w1, w1, h1), Lighter(steel, 0.15));
        line(iso.At(w0, w0, h0), iso.At(-w1, w1, h1), Lighter(steel, 0.15));
        line(iso.At(w0, -w0, h0), iso.At(w1, w1, h1), Darker(steel, 0.3));
    }
    iso.Box(-0.04, -0.16, 0.04, 0.16, top, top + 3, steel);
    Cable(iso, p, -kCableReach, kCableReach, pal);
    for (double v : {-0.12, 0.12})
    {
        const PointF w = iso.At(0, v * 0.1, kCableHeight + 1);
        p.Ball(w.x, w.y, 2, 2, MakeRamp(pal["stone"]));
    }
    return c.Finish("cable_mast", 0.12, 0.1);
}

// The station of the cable car: a stone hall whose upper floor lets the cable out on its
// right, towards larger x, under a wide slate roof.
SpriteArt CableStation(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const double s = 0.36, top = kCableHeight + 10;
    iso.Box(-s, -s, s, s, 0, 16, pal["stone"]);
    iso.Box(-s, -s, s, s, 16, top, pal["cream"]);
    iso.LeftFace(-0.1, 0.1, s, 0, 14, pal["walnut"]);
    for (double u : {-0.24, 0.22})
    {
        iso.LeftFace(u - 0.06, u + 0.06, s, 24, 36, pal["snow"]);
        iso.LeftFace(u - 0.04, u + 0.04, s, 26, 34, Glass(pal));
    }
    iso.LeftFace(-s, s, s, 44, 47, pal["cherry"]);
    iso.RightFace(-s, s, s, 44, 47, Darker(pal["cherry"], 0.3));
    // The opening the cabins glide out of, the great wheel dark inside it.
    iso.RightFace(-0.2, 0.2, s, kCableHeight - 10, kCableHeight + 6, pal["coal"]);
    const PointF wheel = iso.At(s, 0, kCableHeight);
    p.Ellipse(wheel.x, wheel.y, 5, 4, pal["slate"]);
    iso.Pyramid(-s - 0.08, -s - 0.08, s + 0.08, s + 0.08, top - 1, 12, pal["slate"]);
    return c.Finish("cable_station");
}

// The white chapel: a nave under a slate roof and a bell tower crowned by a copper onion dome.
SpriteArt Chapel(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wall = pal["snow"], glass = Glass(pal);
    const double su = 0.46, sv = 0.24, h = 28;
    iso.Box(-su, -sv, su - 0.12, sv, 0, h, wall);
    for (double u : {-0.32, -0.12, 0.06})
    {
        iso.LeftFace(u - 0.035, u + 0.035, sv, 9, 21, pal["cream"]);
        iso.LeftFace(u - 0.02, u + 0.02, sv, 10, 20, glass);
    }
    iso.RoofAlongU(-su - 0.05, -sv - 0.07, su - 0.1, sv + 0.07, h - 2, 18, pal["slate"]);
    const double t0 = su - 0.24, t1 = su, tv = 0.13, tower = 52;
    iso.Box(t0, -tv, t1, tv, 0, tower, wall);
    const double mid = (t0 + t1) / 2;
    iso.LeftFace(mid - 0.06, mid + 0.06, tv, 0, 14, pal["walnut"]);
    const PointF arch = iso.At(mid, tv, 14);
    p.Ellipse(arch.x, arch.y, 3, 2, pal["walnut"]);
    const PointF clock = iso.At(mid, tv, 33);
    p.Ball(clock.x, clock.y, 3, 3, MakeRamp(pal["larch"]));
    p.Dot(static_cast<int>(clock.x), static_cast<int>(clock.y), pal["coal"]);
    iso.LeftFace(mid - 0.05, mid + 0.05, tv, 41, 48, pal["coal"]);
    iso.RightFace(-0.05, 0.05, t1, 41, 48, pal["coal"]);
    const PointF crown = iso.At(mid, 0, tower);
    const Ramp copper = MakeRamp(pal["teal"]);
    p.Ball(crown.x, crown.y - 6, 10, 8, copper);
    p.Polygon({{crown.x - 5, crown.y - 11}, {crown.x + 0.5, crown.y - 25}, {crown.x + 6, crown.y - 11}},
              copper.base);
    p.Polygon({{crown.x + 0.5, crown.y - 25}, {crown.x + 6, crown.y - 11}, {crown.x + 1, crown.y - 11}},
              copper.shade);
    p.Rect(static_cast<int>(crown.x), static_cast<int>(crown.y) - 34, 1, 10, pal["larch"]);
    p.Rect(static_cast<int>(crown.x) - 2, static_cast<int>(crown.y) - 31, 5, 1, pal["larch"]);
    return c.Finish("chapel");
}

// The harvest crown of the festival: a wreath of wheat on a pole, hung with ribbons.
SpriteArt HarvestCrown(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 1, y - 66, 3, 66, pal["bark"]);
    p.Rect(x + 1, y - 66, 1, 66, Darker(pal["bark"], 0.3));
    const char* ribbons[] = {"cherry", "larch", "sky", "grass", "maple"};
    for (int k = 0; k < 5; ++k)
    {
        const int rx = x - 12 + k * 6;
        for (int d = 0; d < 20; ++d)
            p.Dot(rx + ((d / 4) % 2), y - 58 + d + std::abs(k - 2) * 2, pal[ribbons[k]]);
    }
    const Ramp wheat = MakeRamp(pal["wheat"]);
    for (int arc = 0; arc < 3; ++arc)
        for (int d = 0; d <= 12; ++d)
        {
            const double t = d / 12.0, sx = (arc - 1) * 12 * (1 - t);
            p.Rect(static_cast<int>(x + sx) - 1, static_cast<int>(y - 60 - 16 * std::sin(t * 1.5708)), 3, 3,
                   arc == 2 ? wheat.shade : wheat.base);
        }
    p.Ball(x, y - 60, 13, 4, MakeRamp(pal["honey"]));
    p.Ball(x, y - 61, 9, 2, wheat);
    p.Ball(x, y - 78, 3, 3, MakeRamp(pal["maple"]));
    return c.Finish("harvest_crown", 0.14, 0.1);
}

// The long table of the feast: bread, a pumpkin, grapes and a jug on a white cloth, a bench on
// each side.
SpriteArt FeastTable(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = pal["bark"];
    iso.Box(-0.42, -0.26, 0.42, -0.19, 5, 7, wood);
    for (double u : {-0.36, 0.33})
        iso.Box(u, -0.1, u + 0.03, 0.1, 0, 10, Darker(wood, 0.1));
    iso.Box(-0.44, -0.13, 0.44, 0.13, 9, 12, pal["snow"]);
    iso.Top(-0.44, -0.02, 0.44, 0.02, 12, pal["cherry"]);
    p.Ball(iso.At(-0.3, 0, 15).x, iso.At(-0.3, 0, 15).y, 6, 3.5, MakeRamp(pal["wheat"]));
    p.Ball(iso.At(-0.1, 0, 16).x, iso.At(-0.1, 0, 16).y, 6, 5, MakeRamp(pal["pumpkin"]));
    const PointF g = iso.At(0.12, 0, 13);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i)
            p.Rect(static_cast<int>(g.x) - 3 + row + i * 2, static_cast<int>(g.y) - 6 + row * 2, 2, 2,
                   (i + row) % 2 ? Darker(pal["grape"], 0.2) : pal["grape"]);
    const PointF jug = iso.At(0.3, 0, 12);
    p.Column(jug.x, jug.y - 9, jug.y, 3, 1.5, MakeRamp(pal["cream"]), pal["cream"]);
    iso.Box(-0.42, 0.2, 0.42, 0.27, 5, 7, wood);
    for (double u : {-0.36, 0.33})
        iso.Box(u, 0.21, u + 0.03, 0.26, 0, 5, Darker(wood, 0.2));
    return c.Finish("feast_table", 0.46, 0.3);
}

// A pair in festival dress dancing hand in hand: a dirndl and lederhosen.
SpriteArt Dancers(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X() - 6, y = c.Y();
    const Rgba8 skin = pal["peach"];
    p.Rect(x - 2, y - 3, 2, 3, pal["snow"]);
    p.Rect(x + 1, y - 3, 2, 3, pal["snow"]);
    p.Polygon({{x - 7.0, y - 3.0}, {x + 7.0, y - 3.0}, {x + 4.0, y - 12.0}, {x - 4.0, y - 12.0}},
              pal["maple"]);
    p.Polygon({{x + 1.0, y - 3.0}, {x + 7.0, y - 3.0}, {x + 4.0, y - 12.0}, {x + 1.0, y - 12.0}},
              Darker(pal["maple"], 0.2));
    p.Rect(x - 2, y - 11, 4, 7, pal["snow"]);
    p.Rect(x - 3, y - 17, 6, 6, pal["pine"]);
    p.Rect(x - 5, y - 17, 2, 3, pal["snow"]);
    p.Rect(x + 3, y - 17, 2, 3, pal["snow"]);
    p.Rect(x - 3, y - 23, 6, 6, skin);
    p.Rect(x - 3, y - 24, 6, 2, pal["honey"]);
    p.Rect(x - 4, y - 22, 1, 6, pal["honey"]);
    p.Dot(x - 1, y - 20, pal["coal"]);
    p.Dot(x + 1, y - 20, pal["coal"]);
    // Their hands meet over the gap between them.
    p.Line(x + 5, y - 15, x + 8, y - 21, skin);
    const int m = x + 12;
    LifeArt::DrawPerson(p, m, y + 1,
                        {pal["snow"], pal["bracken"], pal["walnut"], pal["clay"], true, pal["moss"], 4});
    p.Rect(m - 3, y - 13, 6, 1, pal["bracken"]);
    p.Line(m - 5, y - 15, m - 4, y - 21, pal["clay"]);
    p.Rect(m + 3, y - 26, 1, 4, pal["snow"]);
    return c.Finish("dancers", 0.26, 0.1);
}

// A cow decked with a crown of flowers and a big bell, coming down from the high pasture.
SpriteArt DeckedCow(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 hide = pal["bracken"];
    for (int dx : {-7, -4, 4, 7})
        p.Rect(x + dx, y - 5, 2, 5, dx > 0 ? Darker(hide, 0.2) : hide);
    p.Ball(x, y - 9, 10, 5.5, MakeRamp(hide));
    p.Rect(x + 8, y - 15, 6, 6, hide);
    p.Rect(x + 12, y - 15, 2, 6, Darker(hide, 0.2));
    p.Rect(x + 9, y - 11, 6, 3, pal["cream"]);
    p.Dot(x + 10, y - 13, pal["coal"]);
    p.Line(x - 10, y - 11, x - 12, y - 6, Darker(hide, 0.4));
    // The bell on its red strap, and the crown of flowers between the horns.
    p.Rect(x + 8, y - 9, 4, 1, pal["cherry"]);
    p.Ball(x + 10, y - 6, 3, 3, MakeRamp(pal["larch"]));
    p.Rect(x + 7, y - 16, 8, 2, pal["grass"]);
    const char* flowers[] = {"cherry", "larch", "sky", "snow", "maple"};
    for (int k = 0; k < 5; ++k)
        p.Rect(x + 6 + k * 2, y - 19 + (k % 2), 2, 3, pal[flowers[k]]);
    p.Dot(x + 6, y - 16, pal["cream"]);
    p.Dot(x + 15, y - 16, pal["cream"]);
    return c.Finish("cow_decked", 0.32, 0.14);
}

// A grape picker with a full basket on her back.
SpriteArt Picker(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 wicker = pal["dune"];
    p.Rect(x - 9, y - 20, 7, 10, wicker);
    p.Rect(x - 9, y - 17, 7, 1, Darker(wicker, 0.3));
    p.Rect(x - 9, y - 13, 7, 1, Darker(wicker, 0.3));
    LifeArt::DrawPerson(p, x, y,
                        {pal["rose"], pal["slate"], pal["walnut"], pal["peach"], true, pal["snow"], 4});
    const Ramp g = MakeRamp(pal["grape"]);
    p.Ball(x - 6, y - 22, 4, 2.5, g);
    p.Dot(x - 7, y - 23, g.light);
    return c.Finish("person_picker", 0.14, 0.1);
}
// The basket press of the wine yard: a vat of staves full of grapes, its great screw and beam,
// the juice running into a tub.
SpriteArt WinePress(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Column(x, y - 8, y - 2, 17, 8, MakeRamp(pal["bark"]), pal["walnut"]);
    p.Column(x, y - 24, y - 8, 12, 5.5, MakeRamp(Lighter(pal["bark"], 0.1)), pal["grape"]);
    for (int k = -9; k <= 9; k += 3)
        p.Rect(x + k, y - 22 + std::abs(k) / 3, 1, 14, Darker(pal["bark"], 0.3));
    p.Rect(x - 12, y - 19, 25, 1, pal["slate"]);
    p.Rect(x - 12, y - 12, 25, 1, pal["slate"]);
    p.Ellipse(x - 3, y - 25, 4, 2, Lighter(pal["grape"], 0.2));
    p.Rect(x - 1, y - 44, 3, 20, pal["coal"]);
    for (int k = 0; k < 6; ++k)
        p.Rect(x - 1, y - 42 + k * 3, 3, 1, pal["slate"]);
    p.Rect(x - 16, y - 38, 33, 3, pal["bark"]);
    p.Rect(x - 16, y - 36, 33, 1, Darker(pal["bark"], 0.3));
    p.Column(x + 17, y - 6, y + 2, 6, 3, MakeRamp(pal["bark"]), pal["berry"]);
    p.Rect(x + 12, y - 6, 3, 1, pal["berry"]);
    return c.Finish("wine_press", 0.36, 0.2);
}

// A walker with a rucksack, a red cap and a stick.
SpriteArt Hiker(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 8, y - 19, 5, 9, pal["rust"]);
    p.Rect(x - 8, y - 19, 5, 2, Darker(pal["rust"], 0.3));
    LifeArt::DrawPerson(p, x, y,
                        {pal["sea"], pal["bracken"], pal["walnut"], pal["peach"], true, pal["cherry"], 4});
    p.Line(x + 6, y - 14, x + 8, y + 1, pal["walnut"]);
    return c.Finish("person_hiker", 0.12, 0.1);
}

// A wicker basket of red apples.
SpriteArt AppleBasket(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Column(x, y - 9, y - 2, 9, 4, MakeRamp(pal["dune"]), pal["dune"]);
    for (const auto& [dx, dy] : {std::pair{-5, -10}, {0, -11}, {5, -10}, {-2, -13}, {3, -13}})
        p.Ball(x + dx, y + dy, 2.5, 2.5, MakeRamp(pal["cherry"]));
    p.Rect(x - 9, y - 6, 18, 1, Darker(pal["dune"], 0.3));
    p.Line(x - 8, y - 10, x, y - 19, pal["bark"]);
    p.Line(x, y - 19, x + 8, y - 10, pal["bark"]);
    return c.Finish("basket_apples", 0.16, 0.1);
}
} // namespace

std::vector<SpriteArt> AutumnVillageArt::Build(const Palette& pal)
{
    return {Chalet(pal), WaterMill(pal),    CableCar(pal),   CableMast(pal),  CableStation(pal),
            Chapel(pal), HarvestCrown(pal), FeastTable(pal), Dancers(pal),    DeckedCow(pal),
            Picker(pal), WinePress(pal),    Hiker(pal),      AppleBasket(pal)};
}
