/*
 * Paints the smaller pieces of the night street, from lamps, vehicles and rails to stalls, a boat
 * and fireworks, and returns them in one fixed order. Upright things such as the lamp, tank and
 * firework are drawn in pixels up from the canvas point X, Y, while the rest are built in grid
 * coordinates through IsoPen, with At giving the screen point for small details. Later strokes
 * cover earlier ones, so bodies come before windows and wires before what hangs on them. Light is
 * added with Glow in translucent colours made by Alpha, and Wire is shared by the two hanging
 * decorations.
 */
#include "tools/artgen/CityStreetArt.h"

#include "tools/artgen/BuildingArt.h"
#include "tools/artgen/DecorCanvas.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979;

// Works on its own copy, so the palette's colour is left alone. `a` must be 0 to 255, as the cast
// keeps only the low byte: 300 would become 44.
Rgba8 Alpha(Rgba8 c, int a)
{
    c.a = static_cast<uint8_t>(a);
    return c;
}

// Two glows on one centre, a wide faint one and a tighter stronger one, so the light falls off in
// steps. Both are wider than high: r = 8 gives 12.8 by 10.4 and 8 by 6.4.
void Halo(DecorCanvas& c, double x, double y, double r, Rgba8 light)
{
    c.Glow(x, y, r * 1.6, r * 1.3, Alpha(light, 40));
    c.Glow(x, y, r, r * 0.8, Alpha(light, 90));
}

// A tall lamp whose arm holds the light out over the street; its light pools on the asphalt.
SpriteArt StreetLamp(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 iron = pal["coal"];
    p.Rect(x - 3, y - 4, 6, 4, iron);
    // The post runs from y - 52 down to y - 4, where the foot begins.
    p.Rect(x - 1, y - 52, 2, 48, iron);
    p.Rect(x, y - 52, 1, 48, pal["slate"]);
    p.Rect(x - 1, y - 54, 12, 2, iron);
    p.Rect(x + 6, y - 52, 9, 2, iron);
    p.Rect(x + 7, y - 50, 7, 3, pal["amber"]);
    p.Rect(x + 8, y - 50, 3, 1, Lighter(pal["amber"], 0.6));
    // The halo is centred on the glass, which spans x + 7 to x + 13. The pool below uses almost
    // the same x, so light falls beneath the arm's end and not at the post.
    Halo(c, x + 10.5, y - 48, 8, pal["amber"]);
    c.Glow(x + 10, y + 1, 18, 8, Alpha(pal["amber"], 50));
    return c.Finish("streetlamp", 0.12, 0.08);
}

// A tram car along x: cherry below, cream above, lit windows with passengers, a pantograph.
SpriteArt Tram(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const double half = 0.7, w = 0.2;
    const Rgba8 upper = MixColor(pal["cream"], pal["lavender"], 0.2), lit = pal["amber"];
    // Wheels go first and set back by 0.02. They reach up to 4 and the body starts at 3, so the
    // body hides their tops.
    for (double u : {-0.52, -0.36, 0.36, 0.52})
        iso.LeftFace(u - 0.05, u + 0.05, w - 0.02, 0, 4, pal["coal"]);
    iso.Box(-half, -w, half, w, 3, 14, pal["cherry"]);
    iso.Box(-half, -w, half, w, 14, 27, upper);
    iso.Box(-half + 0.04, -w + 0.03, half - 0.04, w - 0.03, 27, 30, pal["stone"]);
    for (int k = 0; k < 6; ++k)
    {
        // Six windows 0.15 wide at a pitch of 0.22; the last spans 0.52 to 0.67, just inside the
        // car's end at 0.7. The even ones get a passenger, three in all.
        const double u = -0.58 + k * 0.22;
        iso.LeftFace(u, u + 0.15, w, 16, 25, lit);
        if (k % 2 == 0)
        {
            const PointF head = iso.At(u + 0.08, w, 17);
            p.Rect(static_cast<int>(head.x) - 1, static_cast<int>(head.y) - 3, 3, 3, pal["walnut"]);
        }
    }
    iso.LeftFace(-0.05, 0.05, w, 3, 14, Darker(pal["cherry"], 0.35));
    iso.RightFace(-0.15, 0.15, half, 16, 25, Darker(lit, 0.1));
    iso.RightFace(-0.1, 0.1, half, 26, 29, lit);
    const PointF lamp = iso.At(half, 0.1, 8);
    p.Rect(static_cast<int>(lamp.x), static_cast<int>(lamp.y) - 1, 2, 2, pal["lemon"]);
    // Shifted right and down the screen, the way +x runs, so the beam falls ahead of the car.
    c.Glow(lamp.x + 8, lamp.y + 2, 12, 5, Alpha(pal["lemon"], 60));
    const PointF roof = iso.At(0, 0, 30);
    // The lower arm ends at (3, -10) from the roof point and the upper arm starts there, so both
    // must move together to keep the joint closed. The contact bar lies one pixel above the upper
    // arm's end.
    p.Line(static_cast<int>(roof.x) - 4, static_cast<int>(roof.y), static_cast<int>(roof.x) + 3,
           static_cast<int>(roof.y) - 10, pal["coal"]);
    p.Line(static_cast<int>(roof.x) + 3, static_cast<int>(roof.y) - 10, static_cast<int>(roof.x) - 2,
           static_cast<int>(roof.y) - 16, pal["coal"]);
    p.Rect(static_cast<int>(roof.x) - 8, static_cast<int>(roof.y) - 17, 12, 1, pal["slate"]);
    return c.Finish("tram", 0.74, 0.22);
}

// Tram rails along x, flat on the street: sleepers under two steel rails.
SpriteArt Rails(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    // Seven sleepers, from -0.45 to 0.45. They are 1 high and the rails 2, so the steel stands
    // proud of the wood.
    for (double u = -0.45; u < 0.5; u += 0.15)
        iso.Box(u - 0.03, -0.22, u + 0.03, 0.22, 0, 1, pal["walnut"]);
    // The values are the lower edges of rails 0.03 wide, which puts them at -0.14 to -0.11 and
    // 0.11 to 0.14, even about the middle. They span the full cell from -0.5 to 0.5, so
    // neighbouring pieces join without a gap.
    for (double v : {-0.14, 0.11})
        iso.Box(-0.5, v, 0.5, v + 0.03, 0, 2, Lighter(pal["stone"], 0.25));
    return c.Finish("rails_x");
}

// The white stripes of a crossing, flat on the road: bars lying along x (for a road along x)
// or along y (for a road along y), so walkers cross at right angles to the traffic.
SpriteArt Zebra(const std::string& name, bool alongU, const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    // Five bars 0.1 wide with gaps of 0.1, the last starting at 0.38. Five steps of 0.2 make
    // exactly one cell, so the rhythm carries on into a neighbouring crossing piece.
    for (double t = -0.42; t < 0.4; t += 0.2)
        if (alongU)
            iso.Top(-0.4, t, 0.4, t + 0.1, 0, pal["snow"]);
        else
            iso.Top(t, -0.4, t + 0.1, 0.4, 0, pal["snow"]);
    return c.Finish(name);
}

SpriteArt Taxi(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 paint = pal["lemon"], glass = MixColor(pal["navy"], pal["sky"], 0.3);
    // The wheels' faces lie at 0.13, just inside the body's side at 0.14, and the body painted
    // next covers them from 3 upward.
    for (double u : {-0.17, 0.17})
        iso.LeftFace(u - 0.05, u + 0.05, 0.13, 0, 5, pal["coal"]);
    iso.Box(-0.3, -0.14, 0.3, 0.14, 3, 10, paint);
    iso.Box(-0.14, -0.12, 0.12, 0.12, 10, 17, paint);
    // Two panes with a gap of 0.02 between them, where the cabin's paint shows as a door pillar.
    iso.LeftFace(-0.12, -0.01, 0.12, 11, 16, glass);
    iso.LeftFace(0.01, 0.1, 0.12, 11, 16, glass);
    iso.RightFace(-0.1, 0.1, 0.12, 11, 16, Darker(glass, 0.2));
    iso.LeftFace(-0.3, 0.3, 0.14, 6, 7, pal["coal"]);
    iso.Box(-0.04, -0.04, 0.04, 0.04, 17, 20, pal["amber"]);
    for (double v : {-0.1, 0.08})
    {
        const PointF lamp = iso.At(0.3, v, 6);
        p.Rect(static_cast<int>(lamp.x), static_cast<int>(lamp.y) - 1, 2, 2, pal["cream"]);
    }
    const PointF front = iso.At(0.3, 0, 3);
    // As on the tram, the light is moved along +x on the screen to lie on the road in front.
    c.Glow(front.x + 12, front.y + 5, 14, 6, Alpha(pal["lemon"], 55));
    return c.Finish("taxi", 0.34, 0.18);
}

SpriteArt Planter(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    iso.Box(-0.32, -0.13, 0.32, 0.13, 0, 9, pal["bark"]);
    iso.Top(-0.29, -0.1, 0.29, 0.1, 9, pal["walnut"]);
    const struct
    {
        double u;
        const char* leaf;
        const char* bloom;
    } plants[] = {{-0.2, "moss", "rose"}, {0.0, "grass", "lemon"}, {0.2, "moss", "lilac"}};
    for (const auto& pl : plants)
    {
        const PointF at = iso.At(pl.u, 0, 9);
        p.Ball(at.x, at.y - 5, 6, 6, MakeRamp(pal[pl.leaf]));
        for (int k = 0; k < 3; ++k)
            p.Rect(static_cast<int>(at.x) - 3 + k * 3, static_cast<int>(at.y) - 9 + (k % 2) * 3, 2, 2,
                   pal[pl.bloom]);
    }
    return c.Finish("planter", 0.34, 0.16);
}

// The wooden water tank on iron legs that crowns old city roofs.
SpriteArt WaterTank(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    // Integer division sets the leg tops: the outer pair starts at y - 19 and the inner at y - 21,
    // and all four end at y. The shorter outer legs follow the round base of the tank, which is
    // painted later over their tops.
    for (int dx : {-10, -4, 4, 10})
        p.Rect(x + dx, y - 22 + std::abs(dx) / 3, 2, 22 - std::abs(dx) / 3,
               dx > 0 ? pal["slate"] : pal["coal"]);
    p.Line(x - 10, y - 6, x + 10, y - 18, pal["coal"]);
    p.Line(x - 10, y - 18, x + 10, y - 6, pal["coal"]);
    const Ramp wood = MakeRamp(pal["bark"]);
    p.Column(x, y - 50, y - 22, 13, 5, wood, pal["walnut"]);
    for (int h : {27, 36, 45})
        p.Rect(x - 13, y - h, 26, 1, pal["coal"]);
    // The two roof halves share the peak and the lower middle point, so no seam opens between
    // them. The left is lighter and the right darker, in keeping with light from the upper left.
    p.Polygon({{x - 15.0, y - 50.0}, {x + 0.5, y - 64.0}, {x + 0.5, y - 48.0}}, Lighter(pal["slate"], 0.1));
    p.Polygon({{x + 0.5, y - 64.0}, {x + 16.0, y - 50.0}, {x + 0.5, y - 48.0}}, Darker(pal["slate"], 0.25));
    return c.Finish("water_tank", 0.3, 0.2);
}

// Two poles and the sagging wire between them, hung with bulbs or paper lanterns, along x.
struct Wire
{
    // Held by reference, so the canvas must outlive the Wire. Callers fill the members by
    // position, and `top` may be left out, as StringLights does.
    DecorCanvas& c;
    Rgba8 pole;
    double top = 36;

    // Point on the wire for t from 0 to 1, pole to pole. The sag is a parabola, 0 at the poles and
    // 9 in the middle: with top 36, t = 0.25 hangs 6.75 down at 29.25 and t = 0.5 at 27. Draw and
    // the hanging ornaments both use it, so bulbs and lanterns stay on the line if the curve
    // changes.
    PointF At(double t) const
    {
        const double u = -0.45 + 0.9 * t, sag = 9 * (1 - (2 * t - 1) * (2 * t - 1));
        return c.Iso().At(u, 0, top - sag);
    }

    void Draw()
    {
        for (double u : {-0.45, 0.45})
            c.Iso().Box(u - 0.025, -0.025, u + 0.025, 0.025, 0, top + 2, pole);
        // Forty short straight pieces pass for a curve; a piece ends at the same t where the next
        // begins, so the wire has no breaks.
        for (int k = 0; k < 40; ++k)
        {
            const PointF a = At(k / 40.0), b = At((k + 1) / 40.0);
            c.Paint().Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                           static_cast<int>(b.y), Darker(pole, 0.3));
        }
    }
};

SpriteArt StringLights(const Palette& pal)
{
    DecorCanvas c;
    Wire wire{c, pal["coal"]};
    wire.Draw();
    const char* colours[] = {"amber", "neon", "lemon", "lagoon"};
    // Runs from 1 to 9 out of 10, leaving out both ends so that no bulb lands on a pole. The
    // colours cycle from neon, since k starts at 1.
    for (int k = 1; k < 10; ++k)
    {
        const PointF b = wire.At(k / 10.0);
        const Rgba8 col = pal[colours[k % 4]];
        c.Paint().Rect(static_cast<int>(b.x) - 1, static_cast<int>(b.y) + 1, 3, 3, col);
        c.Glow(b.x + 0.5, b.y + 2.5, 5, 5, Alpha(col, 80));
    }
    return c.Finish("string_lights", 0.06, 0.04);
}

SpriteArt PaperLanterns(const Palette& pal)
{
    DecorCanvas c;
    Wire wire{c, pal["bark"], 40};
    wire.Draw();
    Painter& p = c.Paint();
    for (int k = 1; k < 5; ++k)
    {
        const PointF b = wire.At(k / 5.0);
        const Rgba8 paper = k % 2 ? pal["cherry"] : pal["pumpkin"];
        p.Rect(static_cast<int>(b.x), static_cast<int>(b.y), 1, 2, pal["coal"]);
        // The ball reaches from y + 2 to y + 12, and the two dark caps below are placed on exactly
        // those rows. Moving or resizing it means moving the caps, the inner light and the glow
        // with it.
        p.Ball(b.x + 0.5, b.y + 7, 5, 5, MakeRamp(paper));
        p.Rect(static_cast<int>(b.x) - 1, static_cast<int>(b.y) + 5, 3, 4, pal["amber"]);
        p.Rect(static_cast<int>(b.x) - 3, static_cast<int>(b.y) + 2, 7, 1, pal["coal"]);
        p.Rect(static_cast<int>(b.x) - 3, static_cast<int>(b.y) + 12, 7, 1, pal["coal"]);
        c.Glow(b.x + 0.5, b.y + 7, 9, 8, Alpha(paper, 60));
    }
    return c.Finish("paper_lanterns", 0.06, 0.04);
}

// A night-market food stall: a striped awning, a bulb under it and steam from the pots.
SpriteArt FoodStall(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    iso.Box(-0.34, -0.2, 0.34, 0.2, 0, 13, pal["walnut"]);
    iso.LeftFace(-0.3, 0.3, 0.2, 8, 11, pal["amber"]);
    for (double u : {-0.16, 0.14})
    {
        const PointF pot = iso.At(u, 0, 13);
        p.Column(pot.x, pot.y - 6, pot.y, 5, 2, MakeRamp(pal["stone"]), pal["slate"]);
        // Steam puffs climb 3 pixels at a time and step 2 to the side on the middle one, which
        // gives a wavering plume.
        for (int k = 0; k < 3; ++k)
            p.Rect(static_cast<int>(pot.x) - 2 + (k % 2) * 2, static_cast<int>(pot.y) - 10 - k * 3, 2, 2,
                   pal["cream"]);
    }
    for (double u : {-0.32, 0.3})
        iso.Box(u, 0.17, u + 0.03, 0.2, 13, 32, pal["bark"]);
    // Comes after the posts, which rise to 32, so the front edge at 30 covers their tops. The bulb
    // is painted afterwards because it hangs forward of the counter, where the awning's valance
    // could hide it.
    BuildingArt::Awning(iso, p, 30, pal["neon"], pal["cream"]);
    const PointF bulb = iso.At(0, 0.26, 24);
    p.Rect(static_cast<int>(bulb.x), static_cast<int>(bulb.y) - 2, 1, 2, pal["coal"]);
    p.Rect(static_cast<int>(bulb.x) - 1, static_cast<int>(bulb.y), 3, 3, pal["lemon"]);
    Halo(c, bulb.x + 0.5, bulb.y + 1.5, 7, pal["amber"]);
    return c.Finish("food_stall", 0.4, 0.26);
}

// A river boat along x: a white hull, a cabin of lit windows and bulbs along its roof.
SpriteArt RiverBoat(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 hull = MixColor(pal["snow"], pal["lavender"], 0.25);
    const PointF water = iso.At(0, 0.2, 0);
    c.Glow(water.x - 6, water.y + 3, 30, 6, Alpha(pal["amber"], 45));
    iso.Box(-0.7, -0.22, 0.7, 0.22, 0, 8, hull);
    // The bow is a deck triangle running to a point at 0.92 and, next, its near flank down to the
    // water. The flank is darkened because it turns towards the right, away from the light.
    p.Polygon({iso.At(0.7, -0.22, 8), iso.At(0.92, 0, 8), iso.At(0.7, 0.22, 8)}, hull);
    p.Polygon({iso.At(0.7, 0.22, 8), iso.At(0.92, 0, 8), iso.At(0.92, 0, 0), iso.At(0.7, 0.22, 0)},
              Darker(hull, 0.3));
    iso.LeftFace(-0.7, 0.7, 0.22, 1, 3, pal["navy"]);
    iso.Box(-0.52, -0.15, 0.44, 0.15, 8, 20, pal["cream"]);
    for (double u = -0.46; u < 0.4; u += 0.14)
        iso.LeftFace(u, u + 0.09, 0.15, 11, 17, pal["amber"]);
    iso.RightFace(-0.1, 0.1, 0.44, 11, 17, Darker(pal["amber"], 0.1));
    iso.Box(-0.56, -0.18, 0.48, 0.18, 20, 22, pal["navy"]);
    for (int k = 0; k <= 10; ++k)
    {
        // Eleven bulbs from -0.54 to 0.46, just inside the roof's ends and 1 above its top at 22.
        const PointF b = iso.At(-0.54 + k * 0.1, 0.18, 23);
        p.Dot(static_cast<int>(b.x), static_cast<int>(b.y), k % 2 ? pal["lemon"] : pal["neon"]);
    }
    return c.Finish("riverboat");
}

// A burst of sparks high in the sky: rays ending in bright tips, an inner ring of sparks and
// the short trail of the rocket below it. Its pivot stays on the ground it rises from.
SpriteArt Firework(const std::string& name, Rgba8 ray, Rgba8 tip, int rays, double radius, int height)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    // The burst is centred `height` pixels above the pivot, so height changes how high it hangs
    // without moving its ground point.
    const double cx = x, cy = y - height;
    for (int k = 0; k < 8; ++k)
        p.Dot(x + k % 2, static_cast<int>(cy + radius) + 4 + k * 4, Darker(tip, 0.2 + k * 0.06));
    for (int k = 0; k < rays; ++k)
    {
        const double a = 2 * kPi * k / rays + 0.3;
        const double ca = std::cos(a), sa = std::sin(a);
        // Rays start 5 pixels out, which leaves room for the bright core painted last.
        p.Line(static_cast<int>(cx + ca * 5), static_cast<int>(cy + sa * 5),
               static_cast<int>(cx + ca * radius), static_cast<int>(cy + sa * radius), ray);
        p.Rect(static_cast<int>(cx + ca * radius) - 1, static_cast<int>(cy + sa * radius) - 1, 3, 3, tip);
        // Inner sparks sit at 0.6 of the radius and half a step round, between two rays. With 16
        // rays the rays are 22.5 degrees apart and the sparks 11.25 from them, at 18 pixels for a
        // radius of 30.
        const double r2 = radius * 0.6, b = a + kPi / rays;
        p.Rect(static_cast<int>(cx + std::cos(b) * r2), static_cast<int>(cy + std::sin(b) * r2), 2, 2, tip);
    }
    p.Rect(x - 2, static_cast<int>(cy) - 2, 5, 5, Lighter(tip, 0.6));
    return c.Finish(name);
}
} // namespace

std::vector<SpriteArt> CityStreetArt::Build(const Palette& pal)
{
    return {StreetLamp(pal),
            Tram(pal),
            Rails(pal),
            Zebra("zebra_x", true, pal),
            Zebra("zebra_y", false, pal),
            Taxi(pal),
            Planter(pal),
            WaterTank(pal),
            StringLights(pal),
            PaperLanterns(pal),
            FoodStall(pal),
            RiverBoat(pal),
            Firework("firework_red", pal["cherry"], pal["pumpkin"], 16, 30, 160),
            Firework("firework_gold", pal["amber"], pal["lemon"], 20, 36, 185),
            Firework("firework_blue", pal["lagoon"], pal["ice"], 14, 26, 140)};
}
