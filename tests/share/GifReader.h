/*
 * Bytes pass from the vector through a cursor and a read callback into giflib, which loads the
 * whole file before the frames are drawn in order. On failure only the error text is filled in.
 */
#pragma once
// Decodes a whole GIF with giflib's reader and lays its frames one over the other as a viewer
// does (every frame kept, its transparent index leaving what was there): the last picture shown.
#include "engine/image/Image.h"

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct ReadGif
{
    std::string error;
    int frames = 0;
    Image last;
    std::vector<int> delays; // hundredths of a second
};

inline ReadGif ReadWholeGif(const std::vector<std::uint8_t>& bytes)
{
    struct Cursor
    {
        const std::vector<std::uint8_t>* bytes;
        std::size_t at = 0;
    } cursor{&bytes};
    auto read = [](GifFileType* gif, GifByteType* out, int length)
    {
        auto* c = static_cast<Cursor*>(gif->UserData);
        // Near the end fewer bytes than asked for are returned, which is how giflib learns that
        // the data ran out.
        const int n = static_cast<int>(std::min<std::size_t>(length, c->bytes->size() - c->at));
        std::memcpy(out, c->bytes->data() + c->at, static_cast<std::size_t>(n));
        c->at += static_cast<std::size_t>(n);
        return n;
    };
    ReadGif result;
    int code = 0;
    GifFileType* gif = DGifOpen(&cursor, read, &code);
    if (!gif)
    {
        result.error = GifErrorString(code);
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK)
    {
        // Taken before the close, which frees gif.
        result.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return result;
    }
    result.frames = gif->ImageCount;
    result.last = Image(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i)
    {
        const SavedImage& frame = gif->SavedImages[i];
        // A frame's own colour table goes before the shared one.
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        // A frame without a control block keeps this value; the zero from the initialiser would
        // make colour 0 transparent.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        result.delays.push_back(control.DelayTime);
        const GifImageDesc& box = frame.ImageDesc;
        for (int y = 0; y < box.Height; ++y)
            for (int x = 0; x < box.Width; ++x)
            {
                const int index = frame.RasterBits[y * box.Width + x];
                if (index == control.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                // The box holds only part of the picture, so its offset is added to reach the
                // right pixel.
                result.last.Set(box.Left + x, box.Top + y, {c.Red, c.Green, c.Blue, 255});
            }
    }
    DGifCloseFile(gif, &code);
    return result;
}
