/*
 * Lays the finished pictures out in equal cells on one sheet. Draw gets one crop box from
 * FinishedLevels::CommonBounds, derives the cell and sheet sizes from it, then fills the cells
 * from left to right and top to bottom.
 */
#include "tools/levelc/LevelSheet.h"

#include "tools/artgen/PixelFont.h"

namespace
{
constexpr Rgba8 kPaper{243, 236, 217, 255};
constexpr Rgba8 kCell{252, 249, 240, 255};
constexpr Rgba8 kInk{43, 58, 103, 255};
constexpr int kGap = 16;
constexpr int kPadding = 12;
constexpr int kFontScale = 3;
constexpr int kLabelHeight = PixelFont::kGlyphHeight * kFontScale + 2 * kPadding;
} // namespace

Image LevelSheet::Draw(const std::vector<FinishedPack>& packs)
{
    const PictureBox bounds = FinishedLevels::CommonBounds(packs);
    int count = 0;
    for (const FinishedPack& pack : packs)
        count += static_cast<int>(pack.levels.size());
    const int columns = Columns(count);
    // Without levels Columns gives 0, and going on would divide by zero.
    if (columns == 0)
        return {};
    // Rounds up so that a part-filled last row counts: 37 levels make 7 columns and (37 + 6) / 7 =
    // 6 rows.
    const int rows = (count + columns - 1) / columns;
    const int cellW = bounds.w + 2 * kPadding;
    // One padding above the picture; kLabelHeight already holds the padding above and below the
    // name.
    const int cellH = bounds.h + kPadding + kLabelHeight;
    Image sheet(kGap + columns * (cellW + kGap), kGap + rows * (cellH + kGap));
    sheet.Fill(kPaper);
    int index = 0;
    for (const FinishedPack& pack : packs)
        for (const FinishedLevel& level : pack.levels)
        {
            const int x = kGap + (index % columns) * (cellW + kGap);
            const int y = kGap + (index / columns) * (cellH + kGap);
            PictureOps::FillRect(sheet, {x, y, cellW, cellH}, kCell);
            sheet.Draw(PictureOps::Crop(level.picture, bounds), x + kPadding, y + kPadding);
            const int labelW = PixelFont::TextWidth(level.name, kFontScale);
            PixelFont::Draw(sheet, x + (cellW - labelW) / 2, y + kPadding + bounds.h + kPadding, level.name,
                            kInk, kFontScale);
            ++index;
        }
    return sheet;
}
