#include "tools/levelc/PackCard.h"

namespace
{
constexpr Rgba8 kOutline{43, 58, 103, 255};
} // namespace

const FinishedLevel* PackCard::Cover(const FinishedPack& pack)
{
    // The levels are in number order.
    return pack.levels.empty() ? nullptr : &pack.levels.back();
}

Image PackCard::Draw(const FinishedPack& pack)
{
    const FinishedLevel* cover = Cover(pack);
    return cover ? DrawPicture(cover->picture) : Image{};
}

Image PackCard::DrawPicture(const Image& picture)
{
    // One pixel on each side is kept for the outline.
    Image small = PictureOps::Shrink(PictureOps::Crop(picture, PictureOps::OpaqueBounds(picture)), kSize - 2,
                                     kSize - 2);
    Image card(small.Width() + 2, small.Height() + 2);
    card.Blit(small, 1, 1);
    PictureOps::Outline(card, kOutline);
    return card;
}
