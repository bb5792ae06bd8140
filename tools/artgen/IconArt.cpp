/*
 * Draws the icon: a stone block with a three by three top, partly painted, and a brush touching it
 * with fresh paint. Draw works on a half-size canvas that both helpers share through one Painter.
 * The brush goes on after the block so that it lies in front, the outline follows once both shapes
 * are there, and the enlargement comes last.
 */
#include "tools/artgen/IconArt.h"

#include "tools/artgen/IsoPen.h"

#include <array>
#include <cmath>
#include <string>

namespace
{
// Half the final size, so kSize should be even for the scaling in Draw to restore it exactly. The
// brush uses fixed canvas positions that do not follow this value.
constexpr int kCanvas = IconArt::kSize / 2;
constexpr int kCells = 3;
constexpr double kCell = 0.5;
constexpr double kHeight = 30;

// A quad of the given width around the segment from `a` to `b`, widths at each end.
std::vector<PointF> Band(PointF a, PointF b, double widthA, double widthB)
{
    // The unit normal (nx, ny) pushes the corners out to both sides. From (0, 0) to (10, 0) with
    // widths 4 and 2 they are (0, 2), (10, 1), (10, -1), (0, -2). The two ends must differ, or the
    // length is zero.
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;
    return {{a.x + nx * widthA / 2, a.y + ny * widthA / 2},
            {b.x + nx * widthB / 2, b.y + ny * widthB / 2},
            {b.x - nx * widthB / 2, b.y - ny * widthB / 2},
            {a.x - nx * widthA / 2, a.y - ny * widthA / 2}};
}

PointF Along(PointF a, PointF b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The colour of the top cell (i along u, j along v); cells past the diagonal are still unpainted.
Rgba8 CellColor(const Palette& palette, int i, int j)
{
    static const std::array<std::array<const char*, kCells>, kCells> kNames{{
        {"pumpkin", "lemon", "sky"},
        {"rose", "grass", "cream"},
        {"lilac", "cream", "cream"},
    }};
    return palette[kNames[static_cast<size_t>(i)][static_cast<size_t>(j)]];
}

void DrawBlock(Painter& painter, const Palette& palette)
{
    IsoPen pen(painter, kCanvas / 2.0, 58);
    const double side = kCells * kCell;
    // The stone box goes first and shows through as joints, since neighbouring cells stay 0.08
    // apart.
    pen.Box(0, 0, side, side, 0, kHeight, palette["stone"]);
    constexpr double kGap = 0.04;
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j)
        {
            const Rgba8 c = CellColor(palette, i, j);
            pen.Top(i * kCell + kGap, j * kCell + kGap, (i + 1) * kCell - kGap, (j + 1) * kCell - kGap,
                    kHeight, c);
            // Cells on the front edges carry their colour down the side as well; the corner cell
            // (2, 2) does so on both faces.
            if (j == kCells - 1)
                pen.LeftFace(i * kCell + kGap, (i + 1) * kCell - kGap, side, 2, kHeight - 2, Darker(c, 0.15));
            if (i == kCells - 1)
                pen.RightFace(j * kCell + kGap, (j + 1) * kCell - kGap, side, 2, kHeight - 2,
                              Darker(c, 0.30));
        }
    // Number hints on the cells still waiting for paint.
    const Rgba8 hint = palette["stone"];
    // These must stay the unpainted cells of CellColor's table, the three past the diagonal.
    for (auto [i, j] : {std::array<int, 2>{1, 2}, {2, 1}, {2, 2}})
    {
        const PointF centre = pen.At((i + 0.5) * kCell, (j + 0.5) * kCell, kHeight);
        painter.Rect(static_cast<int>(centre.x) - 1, static_cast<int>(centre.y) - 2, 2, 4, hint);
    }
}

void DrawBrush(Painter& painter, const Palette& palette)
{
    const PointF handleEnd{118, 6}, tip{80, 44};
    // Fractions along the brush from handle end to tip: 0.58 puts the ferrule's start near (96,
    // 28).
    const PointF ferruleStart = Along(handleEnd, tip, 0.58), bristleStart = Along(handleEnd, tip, 0.74);
    const Rgba8 wood = palette["bark"], paint = palette["rose"];
    painter.Polygon(Band(handleEnd, ferruleStart, 5, 7), wood);
    painter.Polygon(Band(Along(handleEnd, tip, 0.05), Along(handleEnd, tip, 0.55), 1.5, 2),
                    Lighter(wood, 0.35));
    painter.Polygon(Band(ferruleStart, bristleStart, 9, 9), palette["snow"]);
    painter.Polygon(Band(Along(ferruleStart, bristleStart, 0.6), bristleStart, 9, 9), palette["stone"]);
    painter.Polygon(Band(bristleStart, tip, 9, 3), paint);
    painter.Polygon(Band(Along(bristleStart, tip, 0.1), Along(bristleStart, tip, 0.8), 2, 1),
                    Lighter(paint, 0.4));
    // A fresh drop of paint where the brush touches the block.
    painter.Ball(tip.x - 2, tip.y + 3, 4, 2.5, MakeRamp(paint));
}
} // namespace

Image IconArt::Draw(const Palette& palette)
{
    Image canvas(kCanvas, kCanvas);
    Painter painter(canvas);
    DrawBlock(painter, palette);
    DrawBrush(painter, palette);
    painter.Outline();
    return canvas.Scaled(IconArt::kSize / kCanvas);
}
