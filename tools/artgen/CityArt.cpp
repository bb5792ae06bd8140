/*
 * Paints the large night-time buildings and rides as sprites and gathers them, with the street
 * pieces and night trees, into one list. A sprite function makes its own DecorCanvas, takes the
 * IsoPen for shapes in grid coordinates (u, v, height) and the Painter for screen pixels, and ends
 * with Finish. IsoPen::At is the bridge between the two: it turns a grid point into the screen
 * point that pixel details hang from. No depth is kept here, so later calls cover earlier ones and
 * shapes must be painted from back to front. The window helpers and the Night colours are shared
 * by the houses, the tower and the theatre.
 */
#include "tools/artgen/CityArt.h"

#include "tools/artgen/CityStreetArt.h"
#include "tools/artgen/DecorCanvas.h"
#include "tools/artgen/NatureArt.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979;

// Night turns walls cooler and darker; lit glass keeps its own warm colour.
struct Night
{
    // MakeNight fills these by position, so their order here and the order of its braces must
    // change together.
    Rgba8 lit, spark, glass, frame;
};

Night MakeNight(const Palette& pal)
{
    return {pal["amber"], Lighter(pal["amber"], 0.55), MixColor(pal["navy"], pal["coal"], 0.4),
            MixColor(pal["coal"], pal["navy"], 0.3)};
}

// Pulls a colour towards navy by `amount`. Build calls this on the house walls before passing them
// in, while window colours skip it and so stay warm.
Rgba8 AtNight(Rgba8 c, const Palette& pal, double amount = 0.3)
{
    return MixColor(c, pal["navy"], amount);
}

void PaneLeft(IsoPen& iso, double u, double v, double h, double half, double tall, Rgba8 frame, Rgba8 glass)
{
    iso.LeftFace(u - half - 0.02, u + half + 0.02, v, h - 1, h + tall + 1, frame);
    iso.LeftFace(u - half, u + half, v, h, h + tall, glass);
}

// The same window on the face that runs along v at a fixed u, so u and v swap roles. Only the
// frame is shaded here; callers darken the glass themselves before passing it.
void PaneRight(IsoPen& iso, double u, double v, double h, double half, double tall, Rgba8 frame, Rgba8 glass)
{
    iso.RightFace(v - half - 0.02, v + half + 0.02, u, h - 1, h + tall + 1, Darker(frame, 0.1));
    iso.RightFace(v - half, v + half, u, h, h + tall, glass);
}

// A lit pane with a bright corner, so the glass reads as light and not as paint.
void LitLeft(IsoPen& iso, Painter& p, double u, double v, double h, double half, double tall, const Night& n)
{
    PaneLeft(iso, u, v, h, half, tall, n.frame, n.lit);
    // The spark sits halfway from the middle of the pane to its left edge and 1 below its top. It
    // is a single pixel painted after the glass, which would otherwise cover it.
    const PointF spark = iso.At(u - half * 0.5, v, h + tall - 1);
    p.Dot(static_cast<int>(spark.x), static_cast<int>(spark.y), n.spark);
}

// A narrow house of three floors, most of its windows lit.
SpriteArt Townhouse(const std::string& name, Rgba8 wall, Rgba8 roof, bool mansard, const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Night n = MakeNight(pal);
    const double s = 0.34, top = 54;
    iso.Box(-s, -s, s, s, 0, top, wall);
    iso.LeftFace(-s, s, s, 17, 19, Darker(wall, 0.32));
    iso.RightFace(-s, s, s, 17, 19, Darker(wall, 0.45));
    // The shop front and the open door below, the flats above.
    LitLeft(iso, p, -0.15, s, 3, 0.12, 10, n);
    PaneLeft(iso, 0.17, s, 0, 0.06, 13, n.frame, Darker(n.lit, 0.12));
    // One row per upper floor: columns 0 and 1 are the windows of the left face, columns 2 and 3
    // those of the right face, read as k + 2 below. Two of the eight are dark: the second on the
    // left of the lower floor and the first on the right of the upper one.
    const bool dark[2][4] = {{false, true, false, false}, {false, false, true, false}};
    for (int floor = 0; floor < 2; ++floor)
    {
        // Sills lie at 24 and 38, so the upper windows end at 46, their frames at 47, under the
        // wall's top of 54.
        const double h = 24 + floor * 14;
        for (int k = 0; k < 2; ++k)
        {
            const double u = k ? 0.15 : -0.16;
            if (dark[floor][k])
                PaneLeft(iso, u, s, h, 0.06, 8, n.frame, n.glass);
            else
                LitLeft(iso, p, u, s, h, 0.06, 8, n);
            PaneRight(iso, s, k ? 0.15 : -0.15, h, 0.06, 8, n.frame,
                      dark[floor][k + 2] ? Darker(n.glass, 0.2) : Darker(n.lit, 0.1));
        }
    }
    iso.Box(-s - 0.03, -s - 0.03, s + 0.03, s + 0.03, top, top + 3, Darker(wall, 0.08));
    if (mansard)
    {
        iso.RoofAlongU(-s, -s, s, s, top + 3, 14, roof);
        // A lit skylight on the slope facing the street.
        auto slope = [&](double u, double v) { return iso.At(u, v, top + 3 + 14 * (s - v) / s); };
        p.Polygon({slope(-0.14, 0.12), slope(-0.02, 0.12), slope(-0.02, 0.24), slope(-0.14, 0.24)}, n.lit);
    }
    else
    {
        iso.Box(0.1, -0.24, 0.22, -0.12, top + 3, top + 14, roof);
        iso.Box(-0.22, -0.2, -0.06, -0.04, top + 3, top + 6, pal["slate"]);
    }
    return c.Finish(name);
}

// An office tower of eleven floors; the lit one is the same tower with its lights on.
SpriteArt TowerBlock(const std::string& name, bool lit, const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Night n = MakeNight(pal);
    const Rgba8 body = MixColor(pal["slate"], pal["navy"], 0.35);
    const double s = 0.36, top = 104;
    iso.Box(-s, -s, s, s, 0, top, body);
    const double cols[] = {-0.26, -0.13, 0.0, 0.13, 0.26};
    for (int row = 0; row < 11; ++row)
        for (int k = 0; k < 5; ++k)
        {
            // Eleven rows, 9 apart, start at 6; the last one runs from 96 to 101 and its frame
            // ends at 102, inside the body's 104. Changing the row count or spacing means changing
            // `top` too.
            const double h = 6 + row * 9;
            // A fixed pattern, so repeated builds light the same windows. On this face one pane
            // per floor stays dark, in column row % 5: column 0 on row 0, column 1 on row 1 and so
            // on, a diagonal climbing the tower.
            const bool on = lit && (row * 7 + k * 3) % 5 != 0;
            // On the right face even rows are fully lit. Rows 1, 5 and 9 leave columns 0, 2 and 4
            // dark, and rows 3 and 7 leave columns 1 and 3 dark. When `lit` is false both flags
            // are false and only the glass colours show.
            const bool onRight = lit && (row * 5 + k * 2) % 4 != 1;
            const Rgba8 glass = (row + k) % 3 ? n.glass : MixColor(n.glass, pal["sky"], 0.25);
            PaneLeft(iso, cols[k], s, h, 0.04, 5, body, on ? n.lit : glass);
            PaneRight(iso, s, cols[k], h, 0.04, 5, body, onRight ? Darker(n.lit, 0.12) : Darker(glass, 0.2));
        }
    iso.Box(-s, -s, s, s, top, top + 3, Darker(body, 0.1));
    iso.Box(-0.12, -0.12, 0.08, 0.08, top + 3, top + 10, Darker(body, 0.05));
    // The middle of the roof box, whose sides run from -0.12 to 0.08, at its top. The mast and
    // beacon are then measured in pixels upward from here.
    const PointF mast = iso.At(-0.02, -0.02, top + 10);
    p.Rect(static_cast<int>(mast.x), static_cast<int>(mast.y) - 14, 1, 14, pal["coal"]);
    const Rgba8 beacon = lit ? pal["cherry"] : pal["slate"];
    p.Rect(static_cast<int>(mast.x) - 1, static_cast<int>(mast.y) - 16, 3, 3, beacon);
    // Centred on the 3 x 3 beacon, which covers x - 1 to x + 1 and y - 16 to y - 14; half a pixel
    // more lands on its true middle.
    if (lit)
        c.Glow(mast.x + 0.5, mast.y - 14.5, 5, 5, Rgba8{206, 36, 64, 90});
    return c.Finish(name, 0.46, 0.4);
}

// Places count + 1 dots, both ends included, so a count of 14 gives 15 bulbs. `count` must be at
// least 1, since it divides.
void Bulbs(Painter& p, PointF from, PointF to, int count, Rgba8 c)
{
    for (int k = 0; k <= count; ++k)
    {
        const double t = static_cast<double>(k) / count;
        p.Dot(static_cast<int>(from.x + (to.x - from.x) * t), static_cast<int>(from.y + (to.y - from.y) * t),
              c);
    }
}

// Expects the building's box to be painted already, with `s` its front plane. The work goes
// outward from there: glowing foyer, door, five columns in front of the glow, the beam they carry
// at 40 to 46, then the gable as a dark triangle with a smaller light one inside it, leaving a
// dark rim.
void Portico(IsoPen& iso, Painter& p, double s, Rgba8 wall, const Night& n)
{
    iso.LeftFace(-0.5, 0.5, s, 0, 34, n.lit);
    iso.LeftFace(-0.08, 0.08, s, 0, 18, Darker(n.lit, 0.25));
    for (double u : {-0.5, -0.25, 0.0, 0.25, 0.5})
        iso.Box(u - 0.04, s - 0.02, u + 0.04, s + 0.06, 0, 40, Lighter(wall, 0.3));
    iso.Box(-0.6, s - 0.02, 0.6, s + 0.1, 40, 46, wall);
    const double v = s + 0.1;
    p.Polygon({iso.At(-0.64, v, 46), iso.At(0.64, v, 46), iso.At(0, v, 68)}, Darker(wall, 0.35));
    p.Polygon({iso.At(-0.56, v, 48), iso.At(0.56, v, 48), iso.At(0, v, 65)}, Lighter(wall, 0.1));
    const PointF rose = iso.At(0, v, 53);
    p.Ellipse(rose.x, rose.y, 4, 3, n.lit);
}

// The theatre: a portico of columns before its lit foyer, a marquee of bulbs over the doors
// and a tall sign blade at the corner.
SpriteArt Theatre(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Night n = MakeNight(pal);
    const Rgba8 wall = MixColor(pal["cream"], pal["lavender"], 0.35), neon = pal["neon"];
    const double s = 0.72, top = 58;
    iso.Box(-s, -s, s, s, 0, top, wall);
    iso.Box(-s - 0.03, -s - 0.03, s + 0.03, s + 0.03, top, top + 3, Darker(wall, 0.1));
    for (double v : {-0.45, -0.15, 0.15, 0.45})
    {
        PaneRight(iso, s, v, 14, 0.06, 26, Darker(wall, 0.3), Darker(n.lit, 0.12));
        const PointF arch = iso.At(s, v, 40);
        // Rounds the window's head. The pane ends at 14 + 26 = 40, where the ellipse is centred,
        // and the shared colour lets the two merge over the frame's top edge.
        p.Ellipse(arch.x, arch.y, 2, 2, Darker(n.lit, 0.12));
    }
    Portico(iso, p, s, wall, n);
    // The marquee over the doors, its underside edge lined with bulbs.
    iso.Box(-0.56, s + 0.08, 0.56, s + 0.28, 15, 23, neon);
    // Six cream blocks stand in for lettering, starting at -0.44 and ending with one from 0.36 to
    // 0.45, inside the marquee's 0.56.
    for (double u = -0.44; u < 0.45; u += 0.16)
        iso.LeftFace(u, u + 0.09, s + 0.28, 17, 21, pal["cream"]);
    Bulbs(p, iso.At(-0.56, s + 0.28, 15), iso.At(0.56, s + 0.28, 15), 14, pal["lemon"]);
    // The blade sign rising over the roof, lettered top to bottom.
    iso.Box(0.6, s + 0.04, 0.68, s + 0.24, 30, 96, neon);
    for (int k = 0; k < 7; ++k)
        iso.LeftFace(0.61, 0.67, s + 0.24, 36 + k * 8, 41 + k * 8, pal["cream"]);
    // The blade is 66 tall and 22 gaps divide it, so the bulbs sit 3 apart in height.
    Bulbs(p, iso.At(0.6, s + 0.24, 96), iso.At(0.6, s + 0.24, 30), 22, pal["lemon"]);
    const PointF blade = iso.At(0.64, s + 0.14, 63);
    c.Glow(blade.x, blade.y, 12, 38, Rgba8{238, 64, 176, 60});
    const PointF marquee = iso.At(0, s + 0.28, 18);
    c.Glow(marquee.x, marquee.y + 4, 34, 12, Rgba8{255, 198, 100, 70});
    return c.Finish("theatre");
}

// The stone bridge: one arch over the river, a parapet each side and two lamps on the near one.
// It runs along x over three cells.
SpriteArt BridgeArch(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 stone = AtNight(pal["stone"], pal, 0.2), deck = pal["pavement"];
    const double half = 1.45, w = 0.3;
    // Nearly level over the arch, ramping down to the street at both ends.
    auto deckH = [&](double u) { return 6 + 18 * (1 - std::pow(u / half, 4)); };
    // Half an ellipse, 0.8 to either side and 16 high at the crown. Outside it the result is 0,
    // which brings the wall down to the ground as a pier and also keeps the square root away from
    // negative numbers.
    auto archH = [&](double u)
    { return std::abs(u) < 0.8 ? 16 * std::sqrt(1 - (u / 0.8) * (u / 0.8)) : 0.0; };
    const int steps = 29;
    for (int k = 0; k < steps; ++k)
    {
        // The 2.9 cells split into 29 slices of 0.1, drawn towards +u, which is towards the
        // viewer. Inside a slice the deck comes first, then the far parapet, then the near wall,
        // so nearer stone covers what lies behind it.
        const double u0 = -half + 2 * half * k / steps, u1 = -half + 2 * half * (k + 1) / steps;
        const double h0 = deckH(u0), h1 = deckH(u1);
        p.Polygon({iso.At(u0, -w, h0), iso.At(u1, -w, h1), iso.At(u1, w, h1), iso.At(u0, w, h0)}, deck);
        p.Polygon({iso.At(u0, -w + 0.05, h0), iso.At(u1, -w + 0.05, h1), iso.At(u1, -w + 0.05, h1 + 6),
                   iso.At(u0, -w + 0.05, h0 + 6)},
                  Darker(stone, 0.1));
        // The near wall's lower edge follows the arch and nothing fills the opening, so what lies
        // beneath stays visible through it. Its upper edge is 6 above the deck and doubles as the
        // parapet.
        p.Polygon({iso.At(u0, w, archH(u0)), iso.At(u1, w, archH(u1)), iso.At(u1, w, h1 + 6),
                   iso.At(u0, w, h0 + 6)},
                  Darker(stone, 0.15));
        // The parapet's lit coping, the string course at the deck and the ring of the arch.
        p.Polygon(
            {iso.At(u0, w, h0 + 5), iso.At(u1, w, h1 + 5), iso.At(u1, w, h1 + 7), iso.At(u0, w, h0 + 7)},
            Lighter(stone, 0.25));
        p.Polygon({iso.At(u0, w, h0 - 1), iso.At(u1, w, h1 - 1), iso.At(u1, w, h1), iso.At(u0, w, h0)},
                  Darker(stone, 0.35));
        // Ring stones need both slice edges inside the arch. Edges fall at -0.75, -0.65 and so on
        // to 0.75, which gives 15 stones in alternating shades.
        if (std::abs(u0) < 0.8 && std::abs(u1) < 0.8)
            p.Polygon({iso.At(u0, w, archH(u0)), iso.At(u1, w, archH(u1)), iso.At(u1, w, archH(u1) + 3),
                       iso.At(u0, w, archH(u0) + 3)},
                      k % 2 ? Lighter(stone, 0.1) : Lighter(stone, 0.2));
    }
    iso.RightFace(-w, w, half, 0, deckH(half) + 6, Darker(stone, 0.3));
    // Joints between the blocks of the piers.
    for (double u : {-1.25, -1.0, 1.0, 1.25})
        for (int h = 3; h < deckH(u) - 2; h += 5)
        {
            const PointF a = iso.At(u, w, h);
            p.Rect(static_cast<int>(a.x), static_cast<int>(a.y), 4, 1, Darker(stone, 0.3));
        }
    iso.LeftFace(-half, half, w, 0, 0, stone);
    for (double u : {-0.75, 0.75})
    {
        // The lamps stand on the parapet, 6 above the deck, so they follow the curve if deckH
        // changes.
        const PointF foot = iso.At(u, w, deckH(u) + 6);
        p.Rect(static_cast<int>(foot.x), static_cast<int>(foot.y) - 24, 2, 24, pal["coal"]);
        p.Rect(static_cast<int>(foot.x) - 2, static_cast<int>(foot.y) - 31, 6, 7, pal["amber"]);
        p.Rect(static_cast<int>(foot.x) - 3, static_cast<int>(foot.y) - 33, 8, 2, pal["coal"]);
        c.Glow(foot.x + 1, foot.y - 27, 9, 8, Rgba8{255, 198, 100, 80});
    }
    return c.Finish("bridge_arch");
}

// The big wheel of the riverside fair, turned to face along x: a rim of bulbs, spokes to the
// hub, lit gondolas hanging from the rim and an A-frame on each side. It stands on 2 x 2 cells.
SpriteArt BigWheel(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const double radius = 46, hubH = 58;
    const PointF hub = iso.At(0, 0, hubH);
    // Along x the screen runs down-right at the grid's slope; up is straight up.
    const double ax = 0.866, ay = 0.5;
    // Turns an angle and a radius in pixels into a screen point on the wheel. Angle 0 points along
    // +x and larger angles climb, since screen y grows downward and the sine is subtracted. With
    // radius 46, angle 0 lands about 39.8 right and 23 down from the hub, and a quarter turn lands
    // 46 straight above it.
    auto rim = [&](double a, double r) {
        return PointF{hub.x + std::cos(a) * r * ax, hub.y + std::cos(a) * r * ay - std::sin(a) * r};
    };
    auto line = [&](PointF a, PointF b, Rgba8 col) {
        p.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
               col);
    };
    const Rgba8 steel = Lighter(pal["slate"], 0.2), dark = pal["coal"];
    // The far legs go in before the wheel and the near legs after the gondolas, so the wheel
    // appears to hang between them.
    for (double v : {-0.12})
        for (double u : {-0.5, 0.5})
            line(iso.At(u, v, 0), iso.At(0, v, hubH), Darker(steel, 0.3));
    const int spokes = 16;
    for (int k = 0; k < spokes; ++k)
        line(hub, rim(2 * kPi * k / spokes, radius), steel);
    for (int k = 0; k < 120; ++k)
    {
        const double a = 2 * kPi * k / 120;
        const PointF o = rim(a, radius), i = rim(a, radius - 3);
        p.Rect(static_cast<int>(o.x), static_cast<int>(o.y), 2, 2, steel);
        p.Dot(static_cast<int>(i.x), static_cast<int>(i.y), Darker(steel, 0.2));
    }
    for (int k = 0; k < 24; ++k)
    {
        const PointF b = rim(2 * kPi * k / 24, radius);
        p.Dot(static_cast<int>(b.x), static_cast<int>(b.y), pal["lemon"]);
    }
    p.Ball(hub.x, hub.y, 4, 4, MakeRamp(pal["neon"]));
    for (int k = 0; k < 8; ++k)
    {
        // Eight cabins an eighth of a turn apart. The extra 0.2 radians, about 11.5 degrees, puts
        // them roughly midway between spokes, which are 22.5 degrees apart. Their parts are offset
        // straight down from the rim point, so cabins hang upright at any angle.
        const PointF g = rim(2 * kPi * k / 8 + 0.2, radius);
        const Rgba8 col = k % 2 ? pal["neon"] : pal["lagoon"];
        p.Rect(static_cast<int>(g.x), static_cast<int>(g.y), 1, 3, dark);
        p.Rect(static_cast<int>(g.x) - 3, static_cast<int>(g.y) + 3, 7, 6, col);
        p.Rect(static_cast<int>(g.x) - 2, static_cast<int>(g.y) + 4, 5, 3, pal["amber"]);
        // Shades the cabin's right two columns and overlaps the last column of the window, so it
        // has to follow the window.
        p.Rect(static_cast<int>(g.x) + 2, static_cast<int>(g.y) + 3, 2, 6, Darker(col, 0.3));
    }
    for (double u : {-0.5, 0.5})
        line(iso.At(u, 0.12, 0), iso.At(0, 0.12, hubH), steel);
    iso.Box(-0.55, -0.18, 0.55, 0.18, 0, 5, pal["pavement"]);
    iso.Box(-0.15, 0.18, 0.15, 0.42, 0, 8, pal["cherry"]);
    iso.LeftFace(-0.08, 0.08, 0.42, 0, 6, pal["amber"]);
    return c.Finish("big_wheel", 0.6, 0.4);
}
} // namespace

std::vector<SpriteArt> CityArt::Build(const Palette& pal)
{
    std::vector<SpriteArt> out;
    out.push_back(Townhouse("townhouse_brick", AtNight(pal["brick"], pal), pal["slate"], false, pal));
    out.push_back(Townhouse("townhouse_blue", AtNight(pal["sky"], pal, 0.45), pal["slate"], true, pal));
    out.push_back(Townhouse("townhouse_cream", AtNight(pal["cream"], pal, 0.3), pal["brick"], true, pal));
    out.push_back(TowerBlock("tower_dark", false, pal));
    out.push_back(TowerBlock("tower_lit", true, pal));
    out.push_back(Theatre(pal));
    out.push_back(BridgeArch(pal));
    out.push_back(BigWheel(pal));
    // `part` is a copy because elements of a braced list are const; moving from a const reference
    // would quietly copy the sprites instead. The order of the result is this file's eight
    // sprites, then the street pieces, then the trees.
    for (std::vector<SpriteArt> part : {CityStreetArt::Build(pal), NatureArt::NightTrees(pal)})
        for (SpriteArt& s : part)
            out.push_back(std::move(s));
    return out;
}
