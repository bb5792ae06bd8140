/*
 * Applies one fixed 3x3 matrix per deficiency to a colour's linear channels, and measures in Lab
 * how far apart two colours stay after it.
 */
#include "tools/artgen/ColourVision.h"

#include <algorithm>

namespace
{
using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 rows of the published tables.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

struct Simulation
{
    std::string_view name;
    const Matrix& matrix;
};

// In the order of the enum.
constexpr Simulation kSimulations[] = {
    {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}, {"tritanopia", kTritanopia}};

const Simulation& Of(Deficiency d)
{
    // The enum value is the table index, unchecked, so kSimulations needs one entry per enumerator
    // in the same order.
    return kSimulations[static_cast<int>(d)];
}
} // namespace

std::string_view ColourVision::Name(Deficiency d)
{
    return Of(d).name;
}

LinearRgb ColourVision::Simulate(Deficiency d, Rgba8 c)
{
    const Matrix& m = Of(d).matrix;
    const LinearRgb in = Palette::ToLinear(c);
    // Rows hold weights below 0 and above 1, so a sum can leave the range: linear green 1 alone
    // gives 1.052583 in protanopia's red row, clamped to 1.
    auto row = [&](int i) { return std::clamp(m[i][0] * in.r + m[i][1] * in.g + m[i][2] * in.b, 0.0, 1.0); };
    return {row(0), row(1), row(2)};
}

double ColourVision::DeltaE(Deficiency d, Rgba8 p, Rgba8 q)
{
    return Palette::DeltaE(Palette::ToLab(Simulate(d, p)), Palette::ToLab(Simulate(d, q)));
}
