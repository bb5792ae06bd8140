/*
 * Collects pictures as cropped differences and turns them into a GIF through giflib. AddFrame
 * compares each picture with the full previous one and stores only the pixels that differ, with
 * alpha 0 marking the rest. Encode makes two passes over the frames: one counts colours to fix the
 * shared table, the next writes every pixel as an index into it. Each difference builds on what is
 * already on screen, so frames cannot be reordered or dropped on their own.
 */
#include "share/GifFilm.h"

#include "share/GifPalette.h"

#include <gif_lib.h>

#include <algorithm>

namespace
{
constexpr int kUnchanged = 0;

struct Box
{
    int x0, y0, x1, y1; // inclusive; x1 < x0 when empty
};

Box ChangedBox(const Image& before, const Image& after)
{
    // Starts inside out so the first differing pixel sets all four edges; equal pictures leave x1
    // at -1, which AddFrame takes as empty.
    Box box{after.Width(), after.Height(), -1, -1};
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (!(before.At(x, y) == after.At(x, y)))
            {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

// The callback giflib writes through; returning less than length would count as a failed write.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// Loop for ever: the application block browsers read.
bool PutLoop(GifFileType* gif)
{
    static const GifByteType kName[] = "NETSCAPE2.0";
    static const GifByteType kLoop[] = {1, 0, 0};
    // The length 11 leaves out the string's closing zero, which is no part of the block.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kName) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}
} // namespace

bool GifFilm::AddFrame(const Image& picture, int delayCentis, std::string& error)
{
    const bool first = frames_.empty();
    if (!first && (picture.Width() != previous_.Width() || picture.Height() != previous_.Height()))
    {
        error = "a frame of another size than the first";
        return false;
    }
    Box box = first ? Box{0, 0, picture.Width() - 1, picture.Height() - 1} : ChangedBox(previous_, picture);
    // Nothing changed: one transparent pixel keeps the frame's time on screen.
    if (box.x1 < box.x0)
        box = {0, 0, 0, 0};
    // The edges are inclusive, hence the + 1: columns 3 to 5 make a box 3 wide.
    Frame frame{box.x0, box.y0, delayCentis, Image(box.x1 - box.x0 + 1, box.y1 - box.y0 + 1)};
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
        {
            const Rgba8 colour = picture.At(x, y);
            // Skipped pixels keep the new Image's initial value, which Encode has to see as alpha
            // 0. Written ones get alpha 255, so a changed pixel is never mistaken for an unchanged
            // one.
            if (first || !(previous_.At(x, y) == colour))
                frame.box.At(x - box.x0, y - box.y0) = {colour.r, colour.g, colour.b, 255};
        }
    frames_.push_back(std::move(frame));
    // The whole picture is kept, not the box, because the next comparison covers every pixel.
    previous_ = picture;
    return true;
}

std::size_t GifFilm::ColourCount() const
{
    GifPalette palette;
    for (const Frame& frame : frames_)
        palette.Count(frame.box);
    return palette.Distinct();
}

void GifFilm::HoldLast(int extraCentis)
{
    if (!frames_.empty())
        frames_.back().delayCentis += extraCentis;
}

std::vector<std::uint8_t> GifFilm::Encode(std::string& error) const
{
    std::vector<std::uint8_t> out;
    if (frames_.empty())
    {
        error = "a film without frames";
        return out;
    }
    int code = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &code);
    if (!gif)
    {
        error = std::string("giflib: ") + GifErrorString(code);
        return {};
    }
    // Selects GIF89a, which the loop and timing extensions need; it has to precede the screen
    // descriptor, as that writes the version.
    EGifSetGifVersion(gif, true);
    GifPalette palette;
    for (const Frame& frame : frames_)
        palette.Count(frame.box);
    palette.Choose(kMaxColours);
    GifColorType table[256] = {};
    // Colours move up one slot to leave 0 for kUnchanged: entry 0 lands in table[1], entry 254 in
    // table[255].
    for (std::size_t i = 0; i < palette.Entries().size(); ++i)
        table[i + 1] = {palette.Entries()[i].r, palette.Entries()[i].g, palette.Entries()[i].b};
    ColorMapObject* map = GifMakeMapObject(256, table);
    // The first frame is stored uncropped, so its box gives the size of the screen.
    const Image& whole = frames_.front().box;
    bool ok =
        map && EGifPutScreenDesc(gif, whole.Width(), whole.Height(), 8, 0, map) == GIF_OK && PutLoop(gif);
    for (std::size_t i = 0; ok && i < frames_.size(); ++i)
    {
        const Frame& frame = frames_[i];
        GraphicsControlBlock control{};
        // Leaves the picture on screen, so the transparent pixels of the next frame show it
        // through.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = frame.delayCentis;
        control.TransparentColor = i == 0 ? NO_TRANSPARENT_COLOR : kUnchanged;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        const int width = frame.box.Width();
        // The control block applies to the image that follows it, so it must come first.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, frame.x, frame.y, width, frame.box.Height(), false, nullptr) == GIF_OK;
        std::vector<GifPixelType> row(static_cast<std::size_t>(width));
        for (int y = 0; ok && y < frame.box.Height(); ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const Rgba8 pixel = frame.box.At(x, y);
                row[static_cast<std::size_t>(x)] =
                    pixel.a == 0 ? kUnchanged : static_cast<GifPixelType>(palette.IndexOf(pixel) + 1);
            }
            ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
        }
    }
    // Read the error before closing, since EGifCloseFile frees gif.
    if (!ok)
        error = std::string("giflib: ") + GifErrorString(gif->Error);
    GifFreeMapObject(map);
    // Closing also runs after a failure to release gif; its own error is reported only if nothing
    // failed earlier.
    if (EGifCloseFile(gif, &code) != GIF_OK && ok)
    {
        error = std::string("giflib: ") + GifErrorString(code);
        ok = false;
    }
    return ok ? out : std::vector<std::uint8_t>();
}
