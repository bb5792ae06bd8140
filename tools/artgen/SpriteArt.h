#pragma once
// One generated sprite: its picture and its pivot, normalised with (0, 0) at the bottom-left
// of the picture and (1, 1) at its top-right.
#include "engine/image/Image.h"

#include <string>

struct SpriteArt
{
    std::string name;
    Image image;
    double pivotX = 0.5;
    double pivotY = 0.5;

    // Builds the pivot from a pixel position measured from the top-left corner.
    static SpriteArt WithPixelPivot(std::string name, Image image, double px, double py);
    // Cuts away fully transparent borders, keeping the pivot on the same pixel spot.
    SpriteArt Trimmed() const;
};
