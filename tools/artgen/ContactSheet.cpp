/*
 * Draws the composed preview and then each atlas as a heading over rows of enlarged, labelled
 * cells. Layout runs twice per atlas through the same arithmetic: without a target it yields the
 * height needed to size the sheet, with one it draws. Both passes must advance alike, or later
 * atlases would leave the area reserved for them.
 */
#include "tools/artgen/ContactSheet.h"

#include "tools/artgen/Painter.h"
#include "tools/artgen/PixelFont.h"
#include "tools/artgen/PreviewScene.h"

#include <algorithm>

namespace
{
constexpr int kSheetWidth = 1920;
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr Rgba8 kBackground{58, 66, 84, 255};
constexpr Rgba8 kCell{176, 190, 168, 255};
constexpr Rgba8 kHeading{252, 246, 224, 255};
constexpr Rgba8 kLabel{230, 232, 240, 255};
constexpr Rgba8 kPivot{236, 40, 90, 255};

// Sprites are shown twice their size, small ones four times, so single pixels stay visible.
int ZoomFor(const SpriteArt& s)
{
    return std::max(s.image.Width(), s.image.Height()) <= 40 ? 4 : 2;
}

struct Cell
{
    const SpriteArt* sprite;
    int zoom, w, h;
};

// Lays the cells out in rows and, when `target` is given, draws them; returns the height used.
int Layout(const Atlas& atlas, int top, Image* target)
{
    int y = top;
    if (target)
        PixelFont::Draw(*target, kMargin, y, atlas.Path(), kHeading, 3);
    y += 7 * 3 + kGap;
    int x = kMargin, rowH = 0;
    for (const SpriteArt& s : atlas.Sprites())
    {
        const int zoom = ZoomFor(s);
        const int labelW = PixelFont::TextWidth(s.name, 1);
        const int w = std::max(s.image.Width() * zoom, labelW) + 8;
        // The cell has 4 pixels of border above and below the sprite; the label starts 2 below the
        // cell, is 7 high and leaves 2 spare. A 20-pixel sprite at zoom 4 takes 80 + 8 + 7 + 4 =
        // 99.
        const int h = s.image.Height() * zoom + 8 + 7 + 4;
        // A row's height is known when the row closes, so rowH moves y down here and starts again
        // at 0.
        if (x + w > kSheetWidth - kMargin)
        {
            x = kMargin;
            y += rowH + kGap;
            rowH = 0;
        }
        if (target)
        {
            Painter(*target).Rect(x, y, w, s.image.Height() * zoom + 8, kCell);
            const int sx = x + (w - s.image.Width() * zoom) / 2, sy = y + 4;
            target->Draw(s.image.Scaled(zoom), sx, sy);
            const int px = sx + static_cast<int>(s.pivotX * s.image.Width() * zoom);
            // pivotY counts up from the sprite's bottom while picture rows count down, hence 1 -
            // pivotY.
            const int py = sy + static_cast<int>((1 - s.pivotY) * s.image.Height() * zoom);
            Painter(*target).Rect(px - 1, py - 1, 3, 3, kPivot);
            PixelFont::Draw(*target, x + (w - labelW) / 2, y + s.image.Height() * zoom + 10, s.name, kLabel,
                            1);
        }
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    return y + rowH + 2 * kGap - top;
}
} // namespace

Image ContactSheet::Draw(const std::vector<Atlas>& atlases)
{
    // The composed preview comes first, twice its size, so the tiling can be judged at a glance.
    const Image preview = PreviewScene::Draw(atlases).Scaled(2);
    int height = kMargin + preview.Height() + 2 * kGap;
    for (const Atlas& a : atlases)
        height += Layout(a, height, nullptr);
    Image sheet(kSheetWidth, height + kMargin);
    sheet.Fill(kBackground);
    sheet.Blit(preview, kMargin, kMargin);
    int y = kMargin + preview.Height() + 2 * kGap;
    for (const Atlas& a : atlases)
        y += Layout(a, y, &sheet);
    return sheet;
}
