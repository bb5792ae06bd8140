#pragma once
// An animated GIF built frame by frame from opaque pictures of one size, with one global colour
// table (the game's pictures use few colours, so no colour is ever approximated). Every frame
// after the first keeps only the box of pixels that changed, the rest of the box transparent,
// so a sweep that adds one tile at a time stays small. The film loops.
#include "engine/image/Image.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class GifFilm
{
public:
    // Index 0 is kept for "unchanged"; the table holds 256 entries.
    static constexpr int kMaxColours = 255;

    // Adds a frame shown for `delayCentis` hundredths of a second. False with `error` when the
    // size differs from the first frame's or the film would pass kMaxColours colours.
    bool AddFrame(const Image& picture, int delayCentis, std::string& error);
    // Lengthens the last frame's time on screen.
    void HoldLast(int extraCentis);
    std::size_t FrameCount() const { return frames_.size(); }
    std::size_t ColourCount() const { return colours_.size(); }

    // The GIF file; empty with `error` when giflib refuses.
    std::vector<std::uint8_t> Encode(std::string& error) const;

private:
    struct Frame
    {
        int x = 0, y = 0, width = 0, height = 0;
        int delayCentis = 0;
        std::vector<std::uint8_t> indices; // rows of the box
    };
    // The colour's table index, added when new; -1 when the table is full.
    int IndexOf(Rgba8 colour);

    int width_ = 0, height_ = 0;
    Image previous_;
    std::vector<Rgba8> colours_;
    std::unordered_map<std::uint32_t, int> indexOf_;
    std::vector<Frame> frames_;
};
