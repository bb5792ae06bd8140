/*
 * Averages the picture over each grid cell, converts that mean to CIELAB and takes the palette
 * entry at the smallest distance. Palette entries are converted once, on loading, so matching
 * compares stored values. A palette must be loaded before Quantize, whose grid holds indices into
 * that palette: loading another one changes what they refer to. Colour numbers come from a second
 * pass, because they depend on the counts over the whole grid.
 */
#include "level/import/PaletteQuantizer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
// Undoes the sRGB encoding of a 0 to 255 channel, giving light intensity from 0 to 1: 128 becomes
// about 0.216, not 0.5. The XYZ matrix in ToLab holds only for such linear values.
double Linear(double channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Cube root with a straight line near zero, where the root would be too steep. Both branches meet
// at t = (6/29)^3, about 0.00886, with the value 6/29, so there is no jump.
double LabCurve(double t)
{
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

// Holds running sums first and means at the end; r, g and b are on the 0 to 255 scale, alpha from
// 0 to 1.
struct Average
{
    double r = 0, g = 0, b = 0, alpha = 0;
    int pixels = 0;
};

// The pixels of cell (x, y), from the block of the picture it covers (at least one pixel).
Average CellAverage(const Image& picture, int x, int y)
{
    constexpr int n = PaletteQuantizer::kCells;
    // Integer division makes neighbouring blocks meet without gaps: at width 20, cell 0 takes
    // columns 0 and 1, cell 1 takes 2 to 4. Below 8 pixels the max keeps a block from being empty,
    // so cells share pixels: at width 4, cells 0 and 1 both read column 0.
    int x0 = x * picture.Width() / n, x1 = std::max(x0 + 1, (x + 1) * picture.Width() / n);
    int y0 = y * picture.Height() / n, y1 = std::max(y0 + 1, (y + 1) * picture.Height() / n);
    Average sum, plain;
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
        {
            Rgba8 c = picture.At(px, py);
            double a = c.a / 255.0;
            // Weighting keeps the hidden colour of clear pixels out of the mean: an opaque red 255
            // beside a clear black pixel gives 255 / 1 = 255, with alpha 0.5.
            sum.r += c.r * a, sum.g += c.g * a, sum.b += c.b * a, sum.alpha += a;
            plain.r += c.r, plain.g += c.g, plain.b += c.b;
            ++sum.pixels;
        }
    // A fully clear cell still needs a colour on the ground: its pixels unweighted.
    Average result = sum.alpha > 0 ? sum : plain;
    // The divisor must match the sums chosen above; the pixel count is kept in `sum` only.
    double weight = sum.alpha > 0 ? sum.alpha : sum.pixels;
    result.r /= weight, result.g /= weight, result.b /= weight;
    result.alpha = sum.alpha / sum.pixels;
    return result;
}
} // namespace

// Takes channels from 0 to 255. White gives X, Y and Z of about 1, so L is 100 and a and b are
// about 0.
std::array<double, 3> PaletteQuantizer::ToLab(double r, double g, double b)
{
    double R = Linear(r), G = Linear(g), B = Linear(b);
    // sRGB to XYZ, relative to the D65 white point.
    double X = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    double Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    double Z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    double fx = LabCurve(X), fy = LabCurve(Y), fz = LabCurve(Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

bool PaletteQuantizer::LoadPalette(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot read the palette";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadPaletteText(text.str(), path, error);
}

bool PaletteQuantizer::LoadPaletteText(const std::string& text, const std::string& source, std::string& error)
{
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // rejects. The ordered type keeps the file's order of colours, which later settles ties.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object() || json.empty())
    {
        error = source + ": the palette is not a JSON object of colours";
        return false;
    }
    // Cleared only after the object check, so text that fails it leaves the earlier palette in
    // place.
    colours_.clear();
    for (const auto& [name, rgb] : json.items())
    {
        bool valid = rgb.is_array() && rgb.size() == 3 &&
                     std::all_of(rgb.begin(), rgb.end(),
                                 [](const auto& v) {
                                     // The type test must come first, since get<int>() throws on a
                                     // string.
                                     return v.is_number_integer() && v.template get<int>() >= 0 &&
                                            v.template get<int>() <= 255;
                                 });
        if (!valid)
        {
            error = source + ": colour \"" + name + "\" is not [r, g, b] with values 0 to 255";
            return false;
        }
        colours_.push_back(
            {name, ToLab(rgb[0].get<int>(), rgb[1].get<int>(), rgb[2].get<int>()),
             Rgba8{static_cast<uint8_t>(rgb[0].get<int>()), static_cast<uint8_t>(rgb[1].get<int>()),
                   static_cast<uint8_t>(rgb[2].get<int>()), 255}});
    }
    return true;
}

// Compares squared distances, which rank the same as real ones without a square root. The strict
// comparison gives a tie to the earlier palette entry.
std::size_t PaletteQuantizer::Nearest(const std::array<double, 3>& lab) const
{
    std::size_t best = 0;
    double bestDistance = INFINITY;
    for (std::size_t i = 0; i < colours_.size(); ++i)
    {
        const auto& c = colours_[i].lab;
        double d = (c[0] - lab[0]) * (c[0] - lab[0]) + (c[1] - lab[1]) * (c[1] - lab[1]) +
                   (c[2] - lab[2]) * (c[2] - lab[2]);
        if (d < bestDistance)
            best = i, bestDistance = d;
    }
    return best;
}

PaletteQuantizer::Grid PaletteQuantizer::Quantize(const Image& picture, bool keepEmpty) const
{
    Grid grid;
    std::vector<int> counts(colours_.size(), 0);
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
        {
            Average average = CellAverage(picture, x, y);
            if (keepEmpty && average.alpha < 0.5)
                continue;
            std::size_t colour = Nearest(ToLab(average.r, average.g, average.b));
            grid[x][y].colour = colour;
            ++counts[colour];
        }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < colours_.size(); ++i)
        if (counts[i] > 0)
            order.push_back(i);
    // `order` starts in palette order and the stable sort keeps it for equal counts. Counts {5, 0,
    // 9, 5} give the order 2, 0, 3, so colour 2 gets number 1, colour 0 gets 2 and colour 3 gets
    // 3.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    std::vector<int> numberOf(colours_.size(), 0);
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        numberOf[order[rank]] = static_cast<int>(rank) + 1;
    for (auto& column : grid)
        for (Cell& cell : column)
            if (cell.colour)
                cell.number = numberOf[*cell.colour];
    return grid;
}
