#pragma once
// Pictures turned into tile layers: scaled down to the 8 x 8 grid and each cell matched to the
// nearest palette colour in CIELAB, where distances follow what the eye sees.
#include "engine/image/Image.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class PaletteQuantizer
{
public:
    static constexpr int kCells = 8;

    struct Colour
    {
        std::string name;
        std::array<double, 3> lab;
        Rgba8 rgb;
    };
    // One cell: the palette colour (none for a cell left empty) and its colour number.
    struct Cell
    {
        std::optional<std::size_t> colour;
        int number = 0;
    };
    using Grid = std::array<std::array<Cell, kCells>, kCells>; // [x][y]

    // Reads {"name": [r, g, b], ...}; false with `error` naming the file and what is wrong.
    bool LoadPalette(const std::string& path, std::string& error);
    // The same from the file's text; `source` names it in errors.
    bool LoadPaletteText(const std::string& text, const std::string& source, std::string& error);
    const std::vector<Colour>& Colours() const { return colours_; }

    // Each cell averages the picture's pixels over it (weighted by alpha). With `keepEmpty` a
    // cell under half covered stays empty; otherwise every cell gets a colour. Numbers run from 1
    // by how many cells a colour has, then palette order, so a picture always gives the same ones.
    Grid Quantize(const Image& picture, bool keepEmpty) const;

    static std::array<double, 3> ToLab(double r, double g, double b);

private:
    std::size_t Nearest(const std::array<double, 3>& lab) const;

    std::vector<Colour> colours_;
};
