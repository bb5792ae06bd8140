/*
 * Converts pivots between top-left pixel positions and the normalised bottom-left form, and crops
 * sprites without moving their pivot.
 */
#include "tools/artgen/SpriteArt.h"

#include <algorithm>

SpriteArt SpriteArt::WithPixelPivot(std::string name, Image image, double px, double py)
{
    // Read the size before the image is moved from.
    const double w = image.Width(), h = image.Height();
    return {std::move(name), std::move(image), px / w, 1.0 - py / h};
}

SpriteArt SpriteArt::Trimmed() const
{
    int minX = image.Width(), minY = image.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y).a != 0)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // A fully transparent picture has no bounds to cut to and comes back unchanged.
    if (maxX < 0)
        return *this;
    Image cut(maxX - minX + 1, maxY - minY + 1);
    cut.Blit(image, -minX, -minY);
    // Width 10, pivot 0.5 and minX 2 give pixel 3 in the cut picture.
    const double px = pivotX * image.Width() - minX;
    const double py = (1.0 - pivotY) * image.Height() - minY;
    return WithPixelPivot(name, std::move(cut), px, py);
}
