#pragma once
// An animated GIF built frame by frame from opaque pictures of one size, with one global colour
// table. Every frame after the first keeps only the box of pixels that changed, the rest of the
// box transparent, so a sweep that adds one tile at a time stays small. The game's pictures use
// few colours, so each keeps its own entry; only a film of more than 255 colours (translucent
// glows blend new ones) keeps its 255 most used and shows each other colour as the nearest of
// them. The film loops.
#include "engine/image/Image.h"

#include <cstdint>
#include <string>
#include <vector>

class GifFilm
{
public:
    // Index 0 is kept for "unchanged"; the table holds 256 entries.
    static constexpr int kMaxColours = 255;

    // Adds a frame shown for `delayCentis` hundredths of a second. False with `error` when the
    // size differs from the first frame's.
    bool AddFrame(const Image& picture, int delayCentis, std::string& error);
    // Lengthens the last frame's time on screen.
    void HoldLast(int extraCentis);
    std::size_t FrameCount() const { return frames_.size(); }
    // Distinct colours of all frames; above kMaxColours some are shown approximately.
    std::size_t ColourCount() const;

    // The GIF file; empty with `error` when there is no frame or giflib refuses.
    std::vector<std::uint8_t> Encode(std::string& error) const;

private:
    struct Frame
    {
        int x = 0, y = 0;
        int delayCentis = 0;
        // The changed box; a transparent pixel is one the frame leaves as it was.
        Image box;
    };

    Image previous_;
    std::vector<Frame> frames_;
};
