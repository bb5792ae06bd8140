#pragma once
// What the Share button and `--export-replay` write: the replay of the level built last as an
// animated GIF (the sweep of every step, spread over the in-game replay's two seconds, then the
// finished picture held for a second) and the finished picture as a PNG. The last frame of the
// GIF is the PNG's picture, pixel for pixel, unless the film has more colours than one GIF table
// holds (see GifFilm).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ReplayData;

struct SharedReplay
{
    std::vector<std::uint8_t> gif;
    std::vector<std::uint8_t> png;
    std::size_t steps = 0;
    std::size_t frames = 0;
    std::size_t colours = 0;
};

class ReplayExport
{
public:
    static constexpr float kSweepSeconds = 2.0f;
    // 25 frames a second carry the sweep; more would only make the file larger.
    static constexpr int kShortestFrameCentis = 4;
    static constexpr int kHoldCentis = 100;

    // The open level with the player's `steps` first; every tile they do not list follows in
    // the order a bot paints, so that the film always ends on the finished picture. False with
    // `error` when the film cannot be made.
    static bool Make(const ReplayData& steps, SharedReplay& out, std::string& error);

    // The names the two files are kept under: "isopaint-3-1.gif" and "isopaint-3-1.png".
    static std::string GifName(const std::string& levelName);
    static std::string PngName(const std::string& levelName);
};
