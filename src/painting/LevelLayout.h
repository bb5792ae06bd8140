#pragma once
// What the level builder needs from one level of a pack, in plain values: the ground records in
// grid order (x outer, y inner), the scene tiles of layers "Two" then "Three" and the scene parts
// of "Scene1" then "Scene2", each in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelLayout
{
    struct Ground
    {
        int x = 0;
        int y = 0;
        int32_t num = 0;
        // Empty when the record names no colour sprite.
        std::string colorName;
    };
    struct SceneTile
    {
        std::string layerKey;
        std::string cellKey;
        int32_t num = 0;
        std::optional<std::string> type;
    };
    struct Part
    {
        std::string sceneKey;
        std::string name;
        float x = 0;
        float y = 0;
        float s = 1;
        int32_t o = 0;
        // Empty when the part stands on no tile.
        std::string linkTile;
    };

    std::vector<Ground> ground;
    std::vector<SceneTile> sceneTiles;
    std::vector<Part> parts;
};

class LevelPackReader
{
public:
    // None when the pack of the level's big level id or the level in it is missing. A ground
    // record that is not a ground tile, or an upper record that is not a scene tile, is a
    // malformed pack: std::invalid_argument naming the pack, level and cell.
    static std::optional<LevelLayout> Read(const std::string& levelName);
    static bool HasLevel(const std::string& levelName);
};
