#pragma once
// How colours look to players with a colour-vision deficiency: the simulations of Machado,
// Oliveira and Fernandes (2009) at full severity, applied in linear sRGB. Used to find two
// colours of one layer that such a player could not tell apart.
#include "tools/artgen/Palette.h"

#include <array>
#include <string_view>

enum class Deficiency
{
    Protanopia,
    Deuteranopia,
    Tritanopia,
};

class ColourVision
{
public:
    static constexpr std::array<Deficiency, 3> kAll = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                       Deficiency::Tritanopia};

    // "protanopia", "deuteranopia", "tritanopia".
    static std::string_view Name(Deficiency d);
    // The colour as the deficiency shows it, clamped to the displayable range.
    static LinearRgb Simulate(Deficiency d, Rgba8 c);
    // CIE 1976 difference of the two colours as the deficiency shows them.
    static double DeltaE(Deficiency d, Rgba8 p, Rgba8 q);
};
