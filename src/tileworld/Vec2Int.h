#pragma once
// A grid cell: integer x and y.
struct Vec2Int
{
    int x = 0, y = 0;

    constexpr Vec2Int() = default;
    constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vec2Int&) const = default;
};
