#pragma once
// One level as its author wrote it, before any rule is checked. Every entry keeps its line
// so that errors can point at it.
#include <array>
#include <optional>
#include <string>
#include <vector>

struct LevelSource
{
    static constexpr int kGridSize = 8;

    struct Colour
    {
        int line = 0;
        char key = 0; // the letter used in the ground grid
        int num = 0;
        std::string name; // palette colour, also the painted block's sprite
    };

    struct SceneTile
    {
        int line = 0;
        std::string type; // "NxM": N cells along x, M along y
        int x = 0;        // anchor cell
        int y = 0;
        int num = 0;
    };

    struct Decoration
    {
        int line = 0;
        std::string sprite;
        std::optional<std::array<int, 2>> on;   // anchor cell of the owning scene tile
        std::optional<std::array<float, 2>> at; // ground point in grid coordinates
        std::array<float, 2> offset{0.0f, 0.0f};
        float scale = 1.0f;
        int order = 0; // 0 keeps the default sorting order
    };

    // The scene tiles of one layer and the decorations they carry.
    struct SceneLayer
    {
        int line = 0; // line of the section header, 0 when the section is missing
        std::vector<SceneTile> tiles;
        int decorationsLine = 0;
        std::vector<Decoration> decorations;
    };

    std::string file;
    std::string name;  // "40-1"
    std::string bigId; // "40"
    int cell = 0;      // 1 to 16

    int coloursLine = 0;
    std::vector<Colour> colours;
    int groundLine = 0;
    std::array<std::array<char, kGridSize>, kGridSize> ground{}; // [y][x]
    std::array<int, kGridSize> groundRowLines{};
    int groundRows = 0;

    SceneLayer two;   // layer "Two", decorations "Scene1"
    SceneLayer three; // layer "Three", decorations "Scene2"

    // Cells covered along x and y by a footprint code such as "2x1".
    static int ExtentX(const SceneTile& tile) { return tile.type[0] - '0'; }
    static int ExtentY(const SceneTile& tile) { return tile.type[2] - '0'; }
    // The tile anchored at the cell, or none.
    static const SceneTile* TileAt(const SceneLayer& layer, int x, int y);
    // Where a decoration stands, in grid coordinates: its 'at' point, else the centre of its
    // tile's footprint, moved by its offset. Needs the tile when there is no 'at'.
    static std::array<float, 2> GroundPoint(const Decoration& part, const SceneLayer& layer);
};
