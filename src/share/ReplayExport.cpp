/*
 * Plays a ReplayFilm into a GifFilm frame by frame, then encodes the last rendered picture as the
 * PNG.
 */
#include "share/ReplayExport.h"

#include "engine/image/Png.h"
#include "painting/ReplayData.h"
#include "share/GifFilm.h"
#include "share/ReplayFilm.h"

#include <algorithm>
#include <cmath>

bool ReplayExport::Make(const ReplayData& steps, SharedReplay& out, std::string& error)
{
    const ReplayFilm film(steps, ReplayFilm::WholeLevel());
    const std::size_t stepCount = film.StepCount();
    const int sweepCentis = static_cast<int>(std::lround(kSweepSeconds * 100));
    // At most 200 / 4 = 50 frames, and no more than there are steps; the minimum of 1 keeps the
    // divisions below valid for a level without steps.
    const std::size_t frames =
        std::max<std::size_t>(1, std::min<std::size_t>(stepCount, sweepCentis / kShortestFrameCentis));
    // With 20 steps there are 20 frames of 10 centiseconds each.
    const int delay = std::max(kShortestFrameCentis, static_cast<int>(sweepCentis / frames));
    GifFilm gif;
    Image last;
    // Rounding up spreads 120 steps over 50 frames as 3, 5, 8 and so on up to 120.
    for (std::size_t frame = 1; frame <= frames; ++frame)
    {
        // Steps spread evenly: the last frame shows them all.
        const std::size_t shown = (frame * stepCount + frames - 1) / frames;
        last = film.Render(shown);
        if (!gif.AddFrame(last, delay, error))
            return false;
    }
    gif.HoldLast(kHoldCentis);
    out.gif = gif.Encode(error);
    if (out.gif.empty())
        return false;
    out.png = EncodePng(last);
    out.steps = stepCount;
    out.frames = gif.FrameCount();
    out.colours = gif.ColourCount();
    return true;
}

std::string ReplayExport::GifName(const std::string& levelName)
{
    return "isopaint-" + levelName + ".gif";
}

std::string ReplayExport::PngName(const std::string& levelName)
{
    return "isopaint-" + levelName + ".png";
}
