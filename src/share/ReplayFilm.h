#pragma once
// The replay of the level built last (TileMgr's registries), drawn as pictures: the level as it
// stands finished, with only the first steps of the replay shown, in the order the in-game replay
// plays them (ground tiles, then the scene parts of layer "Two" and "Three"). Nothing of the
// scene is changed: each picture is its own pass over the level's drawables, at the game's own
// 64 pixels per unit, on the play view's background, cropped to the finished picture.
#include "engine/core/Math.h"
#include "engine/image/Image.h"

#include <cstddef>
#include <string>
#include <unordered_map>

class DrawableComponent;
class Node;
class ReplayData;

class ReplayFilm
{
public:
    static constexpr int kPixelsPerUnit = 64;

    // Per layer, the cells of `steps` first, then those of `rest` not listed yet; steps naming no
    // tile of the level are left out. Reads the level at once: build it first.
    ReplayFilm(const ReplayData& steps, const ReplayData& rest);

    // Replay steps: one per ground tile and one per scene part.
    std::size_t StepCount() const { return stepCount_; }
    // The level with its first `shown` steps painted; StepCount() shows the finished picture.
    Image Render(std::size_t shown) const;
    // Every step of every layer of the open level, numbers in order, as a bot paints it: the
    // replay of a picture nobody has painted yet.
    static ReplayData WholeLevel();

private:
    void AddLayer(const std::string& key, const ReplayData& steps);
    void AddStep(const Node* node);
    // The step that shows `drawable`; -1 when it always shows, -2 when it is not the level's.
    long StepOf(const DrawableComponent& drawable) const;
    // The window (x, y, width, height) of the whole frame, rows from the top, with the first
    // `shown` steps.
    Image RenderWindow(std::size_t shown, int x, int y, int width, int height) const;

    const Node* levelBase_ = nullptr;
    std::unordered_map<const Node*, std::size_t> stepOf_;
    std::size_t stepCount_ = 0;
    // The finished picture's opaque box in the whole frame.
    int cropX_ = 0, cropY_ = 0, cropWidth_ = 0, cropHeight_ = 0;
};
