#pragma once
// The tile sprites every level is built from: painted ground blocks, the unpainted diamond,
// the digits of colour numbers and the placeholder blocks of scene tiles.
#include "tools/artgen/SpriteArt.h"

#include <functional>
#include <string>

class GroundArt
{
public:
    static constexpr Rgba8 kUnpainted{250, 248, 243, 255};
    static constexpr Rgba8 kUnpaintedEdge{222, 218, 210, 255};
    // The ring inset in the unpainted diamond: it marks a cell as still to paint whatever colour
    // the cell will get, so even a near-white colour reads apart from it.
    static constexpr Rgba8 kUnpaintedRing{186, 182, 174, 255};
    // A painted colour reads apart from the unpainted diamond when its base or its ring lies at
    // least this far from the colour (CIE 1976 colour difference).
    static constexpr double kMinUnpaintedDeltaE = 20;
    // The larger colour difference between `painted` and the two tones of the unpainted diamond.
    static double UnpaintedContrast(Rgba8 painted);
    static constexpr Rgba8 kDigitInk{52, 54, 74, 255};

    // 64 x 74: the top face in `base`, the left face 15 % and the right face 30 % darker, a
    // darker rim one row below the top face; pivot at the bottom corner of the top face, the
    // centre of the picture.
    static SpriteArt Block(const std::string& name, Rgba8 base);
    // 64 x 37 near-white diamond with a stepped ring inset from its edges, pivot at its top
    // corner. Only its two upper edges carry the faint line, so each border between neighbouring
    // cells is drawn exactly once.
    static SpriteArt Unpainted(const std::string& name);
    // A bold 7 x 11 digit with a one-pixel light rim, pivot at its centre.
    static SpriteArt Digit(int digit);
    // A centred mark of w x h cells in the digit ink, where `ink` says so, framed by a one-pixel
    // light rim: (w + 2) x (h + 2) pixels. Reads on the light diamond and on any colour.
    static SpriteArt Mark(std::string name, int w, int h, const std::function<bool(int x, int y)>& ink);
    // Light block over n x m cells (n along x, m along y), one tall unit high; pivot at the top
    // corner of its top face, which is the top corner of the anchor cell raised one tall unit.
    static SpriteArt SceneTile(int n, int m);
};
