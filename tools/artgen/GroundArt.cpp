/*
 * Draws the ground tiles, digit marks and scene-tile blocks as small images and returns each as a
 * sprite with its pivot. Block and Unpainted colour pixel by pixel from what IsoGeometry says
 * about that pixel. Digit passes a bitmap lookup to Mark, which paints the ink and its rim.
 * SceneTile fills polygons through Painter, then retouches the upper edges with the help of a copy
 * taken before the top face went on.
 */
#include "tools/artgen/GroundArt.h"

#include "tools/artgen/IsoGeometry.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int kDigitW = 7;
constexpr int kDigitH = 11;

// clang-format off
constexpr std::array<std::array<const char*, kDigitH>, 10> kDigits = {{
    {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."},
    {"...##..", "..###..", ".####..", "...##..", "...##..", "...##..", "...##..", "...##..", "...##..", "...##..", ".######"},
    {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....", "##.....", "##.....", "#######"},
    {".#####.", "##...##", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##", ".....##", "##...##", ".#####."},
    {"....##.", "...###.", "..####.", ".##.##.", "##..##.", "##..##.", "#######", "....##.", "....##.", "....##.", "....##."},
    {"#######", "##.....", "##.....", "######.", ".....##", ".....##", ".....##", ".....##", ".....##", "##...##", ".#####."},
    {".#####.", "##...##", "##.....", "##.....", "######.", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."},
    {"#######", ".....##", ".....##", "....##.", "....##.", "...##..", "...##..", "..##...", "..##...", "..##...", "..##..."},
    {".#####.", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."},
    {".#####.", "##...##", "##...##", "##...##", "##...##", ".######", ".....##", ".....##", ".....##", "##...##", ".#####."},
}};
// clang-format on

bool DigitInk(int digit, int x, int y)
{
    // A digit outside 0 to 9 or a cell off the bitmap counts as no ink, which keeps the table
    // lookup in range; Digit then yields an empty mark for a bad number.
    if (digit < 0 || digit > 9 || x < 0 || y < 0 || x >= kDigitW || y >= kDigitH)
        return false;
    return kDigits[digit][y][x] == '#';
}

// On the ring inset in the diamond, well away from the digits at its centre.
bool OnUnpaintedRing(int x, int y)
{
    // Distance from the diamond's centre, scaled to reach about 1 at its edge and measured from
    // pixel centres. At (8, 18) it is 23.5 / 32, about 0.73, so that pixel is on the ring.
    const double d = std::abs(x + 0.5 - 32) / 32 + std::abs(y + 0.5 - 18.5) / 18.5;
    return d >= 0.70 && d < 0.78;
}

// Turns grid point (u, v) into a picture position: u runs right and down, v left and down. A
// positive lift moves the point down the picture, which gives the side faces their lower corners.
PointF Corner(double ox, double oy, double u, double v, double lift = 0)
{
    return {ox + (u - v) * IsoGeometry::kStepX, oy + (u + v) * IsoGeometry::kStepY + lift};
}
} // namespace

SpriteArt GroundArt::Block(const std::string& name, Rgba8 base)
{
    const Rgba8 left = Darker(base, 0.15), right = Darker(base, 0.30);
    // The rim where the top meets a side, and the front corner where the sides meet.
    const Rgba8 leftRim = Darker(base, 0.32), rightRim = Darker(base, 0.44);
    // A stepped band of shade at the foot of the slab.
    const Rgba8 leftFoot = Darker(base, 0.21), rightFoot = Darker(base, 0.36);
    Image image(IsoGeometry::kCellWidth, 2 * IsoGeometry::kCellHeight);
    using Face = IsoGeometry::Face;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            const Face face = IsoGeometry::BlockFace(x, y);
            if (face == Face::None)
                continue;
            if (face == Face::Top)
            {
                image.At(x, y) = base;
                continue;
            }
            const bool isLeft = face == Face::Left;
            // Neighbouring cells sit half a pixel apart vertically, so the first side row keeps
            // the top colour: a rounding gap between two blocks then shows no seam.
            const bool bleed = IsoGeometry::BlockFace(x, y - 1) == Face::Top;
            // The second side row of a column: if the top face ends at row 20, row 21 keeps the
            // base colour and row 22 gets the rim.
            const bool rim = !bleed && IsoGeometry::BlockFace(x, y - 2) == Face::Top;
            const bool corner = x == IsoGeometry::kCellWidth / 2;
            // The lowest six rows of a column. The probe runs past the picture's last row, so
            // BlockFace must accept such coordinates.
            const bool foot = IsoGeometry::BlockFace(x, y + 6) == Face::None;
            // The overrides below rank bleed, then rim, then corner. The corner line also replaces
            // the foot shade, so it runs on to the bottom.
            Rgba8 c = isLeft ? (foot ? leftFoot : left) : (foot ? rightFoot : right);
            if (bleed)
                c = base;
            else if (rim)
                c = isLeft ? leftRim : rightRim;
            else if (corner)
                c = rightRim;
            image.At(x, y) = c;
        }
    return SpriteArt::WithPixelPivot(name, std::move(image), 32, 37);
}

SpriteArt GroundArt::Unpainted(const std::string& name)
{
    Image image(IsoGeometry::kCellWidth, IsoGeometry::kCellHeight);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            if (!IsoGeometry::InDiamond(x, y))
                continue;
            const bool upperHalf = y <= IsoGeometry::kCellHeight / 2;
            const bool outsideAbove = !IsoGeometry::InDiamond(x, y - 1);
            const bool outsideSide =
                x < 32 ? !IsoGeometry::InDiamond(x - 1, y) : !IsoGeometry::InDiamond(x + 1, y);
            const bool edge = upperHalf && (outsideAbove || outsideSide);
            image.At(x, y) = edge ? kUnpaintedEdge : OnUnpaintedRing(x, y) ? kUnpaintedRing : kUnpainted;
        }
    return SpriteArt::WithPixelPivot(name, std::move(image), 32, 0);
}

double GroundArt::UnpaintedContrast(Rgba8 painted)
{
    // One distinct tone is enough: a colour 5 from the base but 24 from the ring gives 24 and
    // clears the limit of 20.
    return std::max(Palette::DeltaE(painted, kUnpainted), Palette::DeltaE(painted, kUnpaintedRing));
}

SpriteArt GroundArt::Digit(int digit)
{
    return Mark("num" + std::to_string(digit), kDigitW, kDigitH,
                [digit](int x, int y) { return DigitInk(digit, x, y); });
}

SpriteArt GroundArt::Mark(std::string name, int w, int h, const std::function<bool(int x, int y)>& ink)
{
    Image image(w + 2, h + 2);
    constexpr Rgba8 kRim{255, 255, 255, 255};
    // The rim search below probes up to two cells outside the mark, so the bounds are tested
    // before `ink` is called.
    auto inked = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && ink(x, y); };
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            // The picture is offset one pixel from the cells to make room for the rim. Ink is
            // settled first, so the rim never covers it.
            if (inked(x - 1, y - 1))
            {
                image.At(x, y) = kDigitInk;
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inked(x - 1 + dx, y - 1 + dy))
                        image.At(x, y) = kRim;
        }
    // Dividing by 2.0 keeps the half pixel: a digit's 9 x 13 picture has its centre at (4.5, 6.5).
    const double cx = image.Width() / 2.0, cy = image.Height() / 2.0;
    return SpriteArt::WithPixelPivot(std::move(name), std::move(image), cx, cy);
}

SpriteArt GroundArt::SceneTile(int n, int m)
{
    constexpr Rgba8 kTop{246, 243, 236, 255};
    constexpr Rgba8 kTopEdge{222, 217, 208, 255};
    constexpr Rgba8 kLeft{226, 221, 211, 255};
    constexpr Rgba8 kRight{204, 198, 188, 255};
    constexpr Rgba8 kRim{190, 184, 174, 255};
    const double tall = IsoGeometry::kCellHeight;
    const int width = (n + m) * 32;
    const int height = static_cast<int>(std::ceil((n + m) * IsoGeometry::kStepY + tall));
    Image image(width, height);
    Painter p(image);
    // Moves the grid right by m steps so that the leftmost corner (0, m) falls on x = 0.
    const double ox = m * IsoGeometry::kStepX, oy = 0;
    p.Polygon(
        {Corner(ox, oy, 0, m), Corner(ox, oy, n, m), Corner(ox, oy, n, m, tall), Corner(ox, oy, 0, m, tall)},
        kLeft);
    p.Polygon(
        {Corner(ox, oy, n, 0), Corner(ox, oy, n, m), Corner(ox, oy, n, m, tall), Corner(ox, oy, n, 0, tall)},
        kRight);
    // Rim lines along the front edges of the top face, drawn one pixel down onto the sides.
    p.Polygon(
        {Corner(ox, oy, 0, m), Corner(ox, oy, n, m), Corner(ox, oy, n, m, 1.2), Corner(ox, oy, 0, m, 1.2)},
        kRim);
    p.Polygon(
        {Corner(ox, oy, n, 0), Corner(ox, oy, n, m), Corner(ox, oy, n, m, 1.2), Corner(ox, oy, n, 0, 1.2)},
        kRim);
    // Must be copied before the top face is filled: it records which pixels the sides and rims
    // already covered.
    const Image sides = image;
    p.Polygon({Corner(ox, oy, 0, 0), Corner(ox, oy, n, 0), Corner(ox, oy, n, m), Corner(ox, oy, 0, m)}, kTop);
    // Faint upper edges, as on the unpainted ground.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Takes pixels that the top face alone painted. Where it overlaps the sides, along the
            // front edges, the rim lines do the marking.
            if (!(image.At(x, y) == kTop) || sides.At(x, y).a != 0)
                continue;
            const bool above = image.Get(x, y - 1).a == 0;
            const bool side = image.Get(x - 1, y).a == 0 || image.Get(x + 1, y).a == 0;
            // Recolouring during the scan does not disturb later tests, because they look at alpha
            // and kTopEdge is opaque.
            if (above || side)
                image.At(x, y) = kTopEdge;
        }
    const std::string name = std::to_string(n) + "x" + std::to_string(m);
    return SpriteArt::WithPixelPivot(name, std::move(image), ox, oy);
}
