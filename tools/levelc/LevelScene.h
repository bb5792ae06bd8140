#pragma once
// One level built by the game's own level builder in a headless engine, as the editing tool
// sees it: every tile and scene part in the tile grid, and the part-to-tile links collected.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/image/Image.h"

#include <memory>
#include <string>

class Camera;
class GameMgr;

class LevelScene
{
public:
    // `resources`: the folder of templates and atlases the build produced.
    explicit LevelScene(const std::string& resources);
    ~LevelScene();
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    // Builds a level of the pack table; false with `error` set when it cannot be built. With
    // `collectLinks` the part-to-tile links are collected for DrawLinks instead of being made.
    bool Build(const std::string& levelName, bool collectLinks, std::string& error);
    // Builds a level as the player sees it once finished: every layer painted, no numbers and
    // no placeholder blocks.
    bool BuildFinished(const std::string& levelName, std::string& error);
    // The level as the play view frames it, 9 world units across.
    Image Render(int width, int height);
    // The whole level at one picture pixel per sprite pixel on a clear background, the same
    // frame for every level: the grid's top corner always lands on the same pixel.
    Image RenderWhole();
    // Draws every collected link over `image` rendered by Render at its size.
    void DrawLinks(Image& image) const;
    std::size_t LinkCount() const;

private:
    bool Check(const std::string& levelName, std::string& error) const;

    ManualClock clock_;
    Engine engine_;
    Camera* camera_ = nullptr;
    GameMgr* mgr_ = nullptr;
};
