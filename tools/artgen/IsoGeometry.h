#pragma once
// The ground cell at 64 pixels per unit: a 64 x 37 diamond whose corners sit at (32, 0),
// (64, 18.5), (32, 37) and (0, 18.5). A pixel belongs to it when its centre satisfies
// |cx - 32| / 32 + |cy - 18.5| / 18.5 <= 1, evaluated in whole numbers so that every sprite
// carries exactly the same edge pattern.
#include <optional>
#include <utility>

class IsoGeometry
{
public:
    static constexpr int kCellWidth = 64;
    static constexpr int kCellHeight = 37;
    static constexpr int kPixelsPerUnit = 64;
    // Pixels of one step along the grid's x (down-right) or y (down-left) axis.
    static constexpr double kStepX = 32.0;
    static constexpr double kStepY = 18.5;

    static bool InDiamond(int x, int y);
    // The first and last column of the diamond in a row, none outside rows 0 to 36.
    static std::optional<std::pair<int, int>> DiamondRow(int y);

    enum class Face
    {
        None,
        Top,
        Left,
        Right
    };
    // Which face of the 64 x 74 ground block a pixel shows: the diamond on top and the two side
    // faces hanging one cell height below its lower edges.
    static Face BlockFace(int x, int y);
};
