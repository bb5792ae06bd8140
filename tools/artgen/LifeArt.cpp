/*
 * Paints animals, people, boats and props as small pixel pictures. Each sprite function opens its
 * own canvas, takes the ground point from it, draws upwards with offsets such as y - 5 or with
 * solids in grid units, and closes with Finish, which gets the sprite's name. Later strokes cover
 * earlier ones, so the order of calls inside a function is part of the picture. Build gathers the
 * results, and DrawPerson is shared by all the human figures here.
 */
#include "tools/artgen/LifeArt.h"

#include "tools/artgen/DecorCanvas.h"

void LifeArt::DrawPerson(Painter& p, int x, int y, const Person& who)
{
    // Height is split between legs and body, each half rounded down: 4 gives legs of 6 and a body
    // of 8, while 1 gives the same figure as 0.
    const int legs = 4 + who.height / 2, body = 6 + who.height / 2;
    p.Rect(x - 3, y - legs, 2, legs, who.pants);
    p.Rect(x + 1, y - legs, 2, legs, Darker(who.pants, 0.2));
    p.Rect(x - 3, y - 1, 2, 1, Darker(who.pants, 0.5));
    p.Rect(x + 1, y - 1, 2, 1, Darker(who.pants, 0.5));
    // The figure is stacked from the feet up, so with height 4 the shirt starts at y - 14 and the
    // head at y - 20.
    const int top = y - legs - body;
    p.Rect(x - 4, top, 8, body, who.shirt);
    p.Rect(x + 2, top, 2, body, Darker(who.shirt, 0.2));
    p.Rect(x - 4, top, 1, body - 1, Lighter(who.shirt, 0.2));
    // The sleeves stop one row short of the shirt's lower edge, which leaves that row for the
    // hands.
    p.Rect(x - 5, top + 1, 1, body - 2, who.shirt);
    p.Rect(x + 4, top + 1, 1, body - 2, Darker(who.shirt, 0.25));
    p.Dot(x - 5, top + body - 1, who.skin);
    p.Dot(x + 4, top + body - 1, Darker(who.skin, 0.15));
    const int head = top - 6;
    p.Rect(x - 3, head, 6, 6, who.skin);
    p.Rect(x + 2, head, 1, 6, Darker(who.skin, 0.15));
    // Hair takes the row above the head and the head's first row, so a fringe still shows below a
    // hat.
    p.Rect(x - 3, head - 1, 6, 2, who.hair);
    p.Dot(x - 3, head + 1, who.hair);
    p.Dot(x - 1, head + 3, Rgba8{40, 30, 40, 255});
    p.Dot(x + 1, head + 3, Rgba8{40, 30, 40, 255});
    p.Dot(x - 2, head + 4, Lighter(Rgba8{230, 120, 130, 255}, 0.2));
    if (who.hat)
    {
        // The brim replaces the upper hair row, which is why the hat has to be drawn after the
        // hair.
        p.Rect(x - 5, head - 1, 10, 1, who.hatColor);
        p.Rect(x - 3, head - 3, 6, 2, who.hatColor);
        p.Rect(x + 1, head - 3, 2, 2, Darker(who.hatColor, 0.15));
    }
}

namespace
{
using Person = LifeArt::Person;

SpriteArt PersonSprite(const std::string& name, const Person& who)
{
    DecorCanvas c;
    LifeArt::DrawPerson(c.Paint(), c.X(), c.Y(), who);
    return c.Finish(name, 0.12, 0.1);
}

SpriteArt PainterPerson(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    // The offsets for brush and spots below fit a figure of height 4, whose shirt fills rows y -
    // 14 to y - 7. With height 0 the head would fill y - 16 to y - 11 and catch two of the three
    // spots.
    const int x = c.X(), y = c.Y();
    LifeArt::DrawPerson(p, x, y,
                        {pal["snow"], pal["sea"], pal["walnut"], pal["peach"], true, pal["cherry"], 4});
    // A brush raised in the right hand, its tip wet with paint.
    p.Line(x + 5, y - 12, x + 9, y - 20, pal["bark"]);
    p.Rect(x + 8, y - 23, 3, 3, pal["cherry"]);
    // Paint spots on the smock.
    p.Dot(x - 2, y - 14, pal["lemon"]);
    p.Dot(x + 1, y - 12, pal["sky"]);
    p.Dot(x - 1, y - 10, pal["rose"]);
    return c.Finish("person_painter", 0.12, 0.1);
}

SpriteArt Fisher(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    LifeArt::DrawPerson(p, x, y,
                        {pal["honey"], pal["slate"], pal["coal"], pal["clay"], true, pal["lemon"], 4});
    // Rod and line share the point (x + 18, y - 30), so both calls must change together.
    p.Line(x + 5, y - 10, x + 18, y - 30, pal["walnut"]);
    p.Line(x + 18, y - 30, x + 20, y - 6, Rgba8{220, 220, 230, 255});
    return c.Finish("person_fisher", 0.12, 0.1);
}

SpriteArt Cow(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Rgba8 hide = pal["snow"], spot = pal["coal"];
    for (int dx : {-7, -4, 4, 7})
        p.Rect(x + dx, y - 5, 2, 5, dx > 0 ? Darker(hide, 0.2) : hide);
    // The body reaches down to y - 3.5 and so covers the tops of the legs, which start at y - 5;
    // drawn the other way round, the legs would lie on the belly.
    p.Ball(x, y - 9, 10, 5.5, MakeRamp(hide));
    p.Rect(x - 5, y - 12, 4, 3, spot);
    p.Rect(x + 2, y - 9, 3, 3, spot);
    p.Rect(x - 1, y - 7, 2, 2, spot);
    p.Rect(x + 8, y - 15, 6, 6, hide);
    p.Rect(x + 12, y - 15, 2, 6, Darker(hide, 0.15));
    // The muzzle sticks out one pixel past the head, to x + 14, and overlaps its shaded edge, so
    // it follows both.
    p.Rect(x + 9, y - 11, 6, 3, pal["rose"]);
    p.Dot(x + 10, y - 13, spot);
    p.Dot(x + 8, y - 17, pal["wheat"]);
    p.Dot(x + 13, y - 17, pal["wheat"]);
    p.Line(x - 10, y - 11, x - 12, y - 6, spot);
    return c.Finish("cow", 0.32, 0.14);
}

SpriteArt Sheep(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp wool = MakeRamp(pal["cream"]);
    for (int dx : {-5, -2, 3, 6})
        p.Rect(x + dx, y - 4, 1, 4, pal["coal"]);
    // Two low balls side by side and a third on top make a lumpy fleece. The low ones end at y -
    // 4, just where the legs begin.
    p.Ball(x - 4, y - 8, 5, 4, wool);
    p.Ball(x + 3, y - 8, 5, 4, wool);
    p.Ball(x, y - 11, 6, 4, wool);
    // The head starts at x + 7, inside the wool that reaches x + 8, so it has to come after the
    // fleece.
    p.Rect(x + 7, y - 12, 4, 5, pal["coal"]);
    p.Dot(x + 9, y - 11, pal["snow"]);
    p.Dot(x + 6, y - 12, pal["coal"]);
    return c.Finish("sheep", 0.22, 0.1);
}

SpriteArt Pig(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp pink = MakeRamp(pal["rose"]);
    for (int dx : {-5, -2, 3, 6})
        p.Rect(x + dx, y - 4, 2, 4, pink.shade);
    p.Ball(x, y - 7, 8, 5, pink);
    // The snout overlaps the body's edge at x + 8 by a pixel and ends beyond it, which makes it
    // stand out in profile.
    p.Rect(x + 7, y - 8, 3, 3, pink.light);
    p.Dot(x + 8, y - 7, pink.deep);
    p.Dot(x + 5, y - 9, pal["coal"]);
    p.Dot(x + 4, y - 12, pink.shade);
    p.Line(x - 8, y - 8, x - 10, y - 10, pink.shade);
    return c.Finish("pig", 0.24, 0.1);
}

SpriteArt Chicken(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x - 1, y - 2, 1, 2, pal["honey"]);
    p.Rect(x + 2, y - 2, 1, 2, pal["honey"]);
    p.Ball(x, y - 5, 4, 3, MakeRamp(pal["snow"]));
    // The head ball overlaps the body, and comb, beak and eye are placed against its radius of
    // 2.5: its top is at y - 10.5, its right edge at x + 5.5.
    p.Ball(x + 3, y - 8, 2.5, 2.5, MakeRamp(pal["snow"]));
    p.Rect(x + 2, y - 11, 2, 1, pal["cherry"]);
    p.Dot(x + 5, y - 8, pal["honey"]);
    p.Dot(x + 3, y - 9, pal["coal"]);
    p.Rect(x - 4, y - 7, 2, 2, pal["cream"]);
    return c.Finish("chicken", 0.1, 0.06);
}

SpriteArt Duck(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    // A patch of water takes the place of legs. The body covers its middle and leaves about two
    // pixels showing on either side, 8 against 6.
    p.Ellipse(x, y, 8, 2.5, Lighter(pal["sea"], 0.3));
    p.Ball(x, y - 3, 6, 3.5, MakeRamp(pal["snow"]));
    p.Rect(x - 6, y - 5, 3, 2, pal["stone"]);
    p.Ball(x + 4, y - 8, 3, 3, MakeRamp(pal["pine"]));
    p.Rect(x + 7, y - 8, 3, 2, pal["honey"]);
    p.Dot(x + 4, y - 9, pal["coal"]);
    return c.Finish("duck");
}

SpriteArt Cat(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp fur = MakeRamp(pal["pumpkin"]);
    p.Ball(x, y - 5, 5, 5, fur);
    p.Ball(x + 1, y - 12, 4, 3.5, fur);
    // The ears sit on the head's upper edge at y - 15.5; the right one takes the darker tone, as
    // it is turned from the light.
    p.Dot(x - 2, y - 16, fur.base);
    p.Dot(x + 3, y - 16, fur.shade);
    p.Dot(x - 1, y - 13, pal["coal"]);
    p.Dot(x + 2, y - 13, pal["coal"]);
    p.Line(x - 5, y - 1, x - 8, y - 6, fur.shade);
    p.Rect(x - 2, y - 6, 1, 3, fur.light);
    return c.Finish("cat", 0.12, 0.06);
}

SpriteArt Dog(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    const Ramp fur = MakeRamp(pal["dune"]);
    for (int dx : {-5, -3, 3, 5})
        p.Rect(x + dx, y - 4, 1, 4, fur.shade);
    p.Ball(x, y - 6, 7, 3.5, fur);
    p.Ball(x + 6, y - 10, 3.5, 3.5, fur);
    p.Rect(x + 8, y - 10, 3, 2, fur.light);
    p.Dot(x + 10, y - 10, pal["coal"]);
    p.Rect(x + 4, y - 13, 2, 4, pal["walnut"]);
    p.Dot(x + 7, y - 11, pal["coal"]);
    p.Line(x - 7, y - 7, x - 9, y - 11, fur.base);
    // The collar lies where head and body overlap, so it must follow both balls.
    p.Rect(x + 3, y - 8, 2, 1, pal["cherry"]);
    return c.Finish("dog", 0.2, 0.08);
}

// A hull pointing along the grid's x axis: outer planks, gunwale and the dark inside.
void Hull(Painter& p, IsoPen& iso, Rgba8 outer, Rgba8 rim, Rgba8 inside)
{
    // Only the near side gets planks, as the far one is hidden. They narrow from 0.16 cells at the
    // gunwale to 0.08 at the bottom, and the bow stands one pixel higher than the rest.
    p.Polygon({iso.At(-0.42, 0, 8), iso.At(-0.2, 0.16, 8), iso.At(0.3, 0.16, 8), iso.At(0.42, 0, 9),
               iso.At(0.25, 0.08, 0), iso.At(-0.25, 0.08, 0)},
              Darker(outer, 0.15));
    p.Polygon({iso.At(-0.42, 0, 8), iso.At(-0.2, -0.16, 8), iso.At(0.3, -0.16, 8), iso.At(0.42, 0, 9),
               iso.At(0.3, 0.16, 8), iso.At(-0.2, 0.16, 8)},
              rim);
    // The rim was filled right across the opening; this smaller shape leaves 0.16 - 0.11 = 0.05
    // cells of it showing along the sides. Drawn before the rim, it would vanish.
    p.Polygon({iso.At(-0.34, 0, 8), iso.At(-0.18, -0.11, 8), iso.At(0.26, -0.11, 8), iso.At(0.34, 0, 8),
               iso.At(0.26, 0.11, 8), iso.At(-0.18, 0.11, 8)},
              inside);
}

SpriteArt Rowboat(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    const Rgba8 wood = pal["rust"];
    Hull(p, iso, wood, wood, Darker(wood, 0.4));
    // The seat's top is level with the gunwale at 8, and its ends run 0.01 cells past the inside
    // so that no dark gap shows.
    iso.Box(-0.05, -0.12, 0.05, 0.12, 6, 8, pal["dune"]);
    // The oar slopes over the far gunwale: at v = -0.16 a fifth of its length is done, and its
    // height is 9 - 5 / 5 = 8, just that of the rim.
    const PointF a = iso.At(0.0, -0.1, 9), b = iso.At(-0.2, -0.4, 4);
    p.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
           pal["wheat"]);
    return c.Finish("boat_row");
}

SpriteArt Sailboat(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    Hull(p, iso, pal["snow"], pal["cherry"], pal["dune"]);
    const PointF base = iso.At(0.0, 0, 8);
    const double mx = base.x, my = base.y;
    p.Rect(static_cast<int>(mx), static_cast<int>(my) - 44, 2, 44, pal["bark"]);
    p.Polygon({{mx, my - 42}, {mx, my - 6}, {mx - 20, my - 7}}, pal["snow"]);
    // The shaded strip reuses the sail's two mast points, so both edges coincide; moving one sail
    // corner there means moving both.
    p.Polygon({{mx, my - 42}, {mx, my - 6}, {mx - 7, my - 6.5}}, Darker(pal["snow"], 0.1));
    p.Polygon({{mx + 2, my - 36}, {mx + 2, my - 8}, {mx + 15, my - 9}}, pal["lemon"]);
    p.Polygon({{mx + 2, my - 36}, {mx + 2, my - 8}, {mx + 6, my - 8.5}}, Darker(pal["lemon"], 0.12));
    p.Rect(static_cast<int>(mx) + 2, static_cast<int>(my) - 48, 6, 4, pal["cherry"]);
    return c.Finish("boat_sail");
}

SpriteArt Barrel(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Column(x, y - 16, y - 4, 7, 3.5, MakeRamp(pal["bark"]), pal["walnut"]);
    // The hoops are 14 wide to match the column's radius of 7 and have to change with it.
    p.Rect(x - 7, y - 13, 14, 1, pal["slate"]);
    p.Rect(x - 7, y - 6, 14, 1, pal["slate"]);
    return c.Finish("barrel", 0.14, 0.1);
}

SpriteArt Crate(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    const Rgba8 wood = pal["dune"];
    iso.Box(-0.14, -0.14, 0.14, 0.14, 0, 14, wood);
    // The bands lie in the planes of the box's two near walls. Their 35 and 45 percent are darker
    // than the walls' 15 and 30, so they stand out on both sides.
    iso.LeftFace(-0.14, 0.14, 0.14, 6, 8, Darker(wood, 0.35));
    iso.RightFace(-0.14, 0.14, 0.14, 6, 8, Darker(wood, 0.45));
    iso.Top(-0.1, -0.02, 0.1, 0.02, 14, Darker(wood, 0.15));
    return c.Finish("crate", 0.16, 0.14);
}

SpriteArt Cart(const Palette& pal)
{
    DecorCanvas c;
    IsoPen& iso = c.Iso();
    Painter& p = c.Paint();
    iso.Box(-0.3, -0.18, 0.3, 0.18, 6, 13, pal["bark"]);
    // The load stands on the cart's top at 13 and is 0.04 cells narrower on each side, which
    // leaves the boards visible as a rim.
    iso.Box(-0.26, -0.14, 0.26, 0.14, 13, 19, pal["wheat"]);
    p.Ball(iso.At(-0.1, -0.05, 22).x, iso.At(-0.1, -0.05, 22).y, 8, 4, MakeRamp(pal["wheat"]));
    for (double u : {-0.18, 0.18})
    {
        // Wheels sit 0.01 cells outside the wall at 0.18. A centre at height 5 with radius 5 puts
        // them right on the ground.
        const PointF w = iso.At(u, 0.19, 5);
        p.Ellipse(w.x, w.y, 5, 5, pal["walnut"]);
        p.Ellipse(w.x, w.y, 3, 3, pal["dune"]);
        p.Dot(static_cast<int>(w.x), static_cast<int>(w.y), pal["walnut"]);
    }
    const PointF h0 = iso.At(0.3, 0, 9), h1 = iso.At(0.55, 0, 5);
    p.Line(static_cast<int>(h0.x), static_cast<int>(h0.y), static_cast<int>(h1.x), static_cast<int>(h1.y),
           pal["bark"]);
    return c.Finish("cart", 0.34, 0.2);
}

SpriteArt Campfire(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    // The whole-number division bends the row of stones: k = -2 and 2 move down by 2 pixels, while
    // -1, 0 and 1 stay level.
    for (int k = -2; k <= 2; ++k)
        p.Ball(x + k * 4, y - 1 + (k * k) / 2, 2.5, 2, MakeRamp(pal["stone"]));
    p.Line(x - 6, y - 2, x + 5, y - 5, pal["bark"]);
    p.Line(x - 5, y - 5, x + 6, y - 2, pal["walnut"]);
    // The .0 keeps each coordinate a double, since an int expression inside these braces would be
    // a narrowing conversion and not compile.
    p.Polygon({{x - 5.0, y - 4.0}, {x + 0.5, y - 20.0}, {x + 6.0, y - 4.0}}, pal["pumpkin"]);
    p.Polygon({{x - 3.0, y - 4.0}, {x + 0.5, y - 13.0}, {x + 4.0, y - 4.0}}, pal["lemon"]);
    p.Polygon({{x - 7.0, y - 4.0}, {x - 5.0, y - 12.0}, {x - 2.0, y - 4.0}}, pal["pumpkin"]);
    return c.Finish("campfire");
}

SpriteArt Snowman(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    // The ramp is set by hand, so that the shaded tones turn to the colour of ice and not to a
    // darker snow.
    const Ramp shaded{pal["snow"], Darker(pal["ice"], 0.02), Darker(pal["ice"], 0.12),
                      Darker(pal["ice"], 0.25)};
    p.Ball(x, y - 8, 9, 8, shaded);
    // The head reaches down to y - 14 and the body up to y - 16; the scarf drawn later at y - 15
    // hides this seam.
    p.Ball(x, y - 20, 6.5, 6, shaded);
    p.Rect(x - 6, y - 27, 12, 2, pal["coal"]);
    p.Rect(x - 4, y - 33, 8, 6, pal["coal"]);
    p.Rect(x - 4, y - 29, 8, 1, pal["cherry"]);
    p.Dot(x - 2, y - 22, pal["coal"]);
    p.Dot(x + 2, y - 22, pal["coal"]);
    p.Rect(x, y - 20, 4, 1, pal["pumpkin"]);
    p.Rect(x - 6, y - 15, 12, 2, pal["cherry"]);
    p.Rect(x + 2, y - 15, 2, 5, pal["cherry"]);
    p.Dot(x, y - 10, pal["coal"]);
    p.Dot(x, y - 6, pal["coal"]);
    return c.Finish("snowman", 0.24, 0.16);
}

SpriteArt PaintBucket(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Column(x, y - 14, y - 3, 8, 3.5, MakeRamp(pal["sky"]), pal["cherry"]);
    // The smaller ellipse leaves two pixels of the column's own top colour at either side as the
    // edge of the paint.
    p.Ellipse(x, y - 14, 6, 2.5, Lighter(pal["cherry"], 0.15));
    p.Rect(x - 8, y - 12, 3, 6, pal["cherry"]);
    p.Rect(x - 7, y - 6, 2, 2, pal["cherry"]);
    // The three strokes of the handle share their end points, so the bow has no breaks.
    p.Line(x - 8, y - 15, x - 4, y - 21, pal["slate"]);
    p.Line(x - 4, y - 21, x + 4, y - 21, pal["slate"]);
    p.Line(x + 4, y - 21, x + 8, y - 15, pal["slate"]);
    return c.Finish("paint_bucket", 0.16, 0.1);
}

SpriteArt Umbrella(const Palette& pal)
{
    DecorCanvas c;
    Painter& p = c.Paint();
    const int x = c.X(), y = c.Y();
    p.Rect(x, y - 30, 1, 30, pal["snow"]);
    for (int k = 0; k < 6; ++k)
    {
        // Six panels share the 34 pixels of the rim. Panel 2 runs from about -5.67 to 0, so the
        // lit half ends at the pole and the darker one begins with k = 3.
        const double a0 = -17 + k * 34.0 / 6, a1 = a0 + 34.0 / 6;
        const Rgba8 cl = k % 2 ? pal["snow"] : pal["lagoon"];
        p.Polygon({{x + 0.5, y - 38.0}, {x + a0, y - 27.0}, {x + a1, y - 27.0}},
                  k < 3 ? cl : Darker(cl, 0.15));
    }
    // Coming last, this patch covers the lowest rows of the pole.
    p.Ellipse(x + 3, y, 12, 4, Darker(pal["sand"], 0.05));
    return c.Finish("umbrella");
}
} // namespace

std::vector<SpriteArt> LifeArt::Build(const Palette& pal)
{
    // The sprites don't build on each other, so the order here only sets their order in the
    // result.
    std::vector<SpriteArt> out;
    out.push_back(Cow(pal));
    out.push_back(Sheep(pal));
    out.push_back(Pig(pal));
    out.push_back(Chicken(pal));
    out.push_back(Duck(pal));
    out.push_back(Cat(pal));
    out.push_back(Dog(pal));
    // The values follow the order of Person's fields: shirt, pants, hair, skin, hat, hat colour,
    // height. Reordering the fields would still compile in part and swap colours without notice.
    out.push_back(
        PersonSprite("person_red", {pal["cherry"], pal["navy"], pal["walnut"], pal["peach"], false, {}, 4}));
    out.push_back(
        PersonSprite("person_blue", {pal["sea"], pal["slate"], pal["honey"], pal["peach"], false, {}, 4}));
    out.push_back(PersonSprite("person_farmer",
                               {pal["rust"], pal["moss"], pal["bark"], pal["clay"], true, pal["wheat"], 4}));
    // Height 0 makes legs of 4 and a body of 6, so the child's head starts at y - 16 and not at y
    // - 20.
    out.push_back(
        PersonSprite("person_child", {pal["lemon"], pal["sky"], pal["coal"], pal["peach"], false, {}, 0}));
    out.push_back(PainterPerson(pal));
    out.push_back(Fisher(pal));
    out.push_back(Rowboat(pal));
    out.push_back(Sailboat(pal));
    out.push_back(Barrel(pal));
    out.push_back(Crate(pal));
    out.push_back(Cart(pal));
    out.push_back(Campfire(pal));
    out.push_back(Snowman(pal));
    out.push_back(PaintBucket(pal));
    out.push_back(Umbrella(pal));
    return out;
}
