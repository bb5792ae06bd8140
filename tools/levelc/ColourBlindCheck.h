#pragma once
// The ground colours of a level as players with protanopia, deuteranopia or tritanopia see
// them: every two numbers of the layer that fall below kMinDeltaE under a simulation. Such a
// pair is a report, not an error, because the colour-blind mode draws a glyph for every number
// a layer can have; the glyphs, not the hues, tell those two numbers apart.
#include "tools/artgen/ColourVision.h"
#include "tools/artgen/GlyphArt.h"
#include "tools/levelc/ArtCatalog.h"
#include "tools/levelc/LevelSource.h"
#include "tools/levelc/LevelSourceChecker.h"

#include <string>
#include <vector>

class ColourBlindCheck
{
public:
    static constexpr double kMinDeltaE = 10.0;
    static_assert(GlyphArt::kCount >= LevelSourceChecker::kMaxColours,
                  "a pair that reads alike under a simulation is allowed only because every number of a "
                  "layer has a glyph");

    struct Pair
    {
        const LevelSource::Colour* first = nullptr; // the lower number first
        const LevelSource::Colour* second = nullptr;
        Deficiency deficiency = Deficiency::Protanopia;
        double deltaE = 0;
    };

    // The pairs of the ground's colours below kMinDeltaE, by number, then by deficiency. Colours
    // the palette lacks are left to the other rules.
    static std::vector<Pair> Find(const LevelSource& level, const ArtCatalog& art);
    // "40-2, layer One (ground): colours 2 (wheat) and 4 (meadow) differ by ΔE 4.6 under
    // deuteranopia, below 10".
    static std::string Describe(const LevelSource& level, const Pair& pair);
};
