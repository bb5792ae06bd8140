/*
 * Holds the one installed rasterizer, shared with its installer, and a generation number that
 * tells users of earlier pictures to draw again.
 */
#include "engine/ui/FontRasterizer.h"

#include "engine/ui/Text.h"

#include <utility>

namespace
{
std::shared_ptr<FontRasterizer>& CurrentRasterizer()
{
    static std::shared_ptr<FontRasterizer> rasterizer;
    return rasterizer;
}

int g_generation = 0;
} // namespace

std::shared_ptr<FontRasterizer> FontRasterizer::SetCurrent(std::shared_ptr<FontRasterizer> rasterizer)
{
    std::shared_ptr<FontRasterizer> previous = std::exchange(CurrentRasterizer(), std::move(rasterizer));
    // Rises on every call, even when the same rasterizer or null is installed.
    ++g_generation;
    // Pictures of the old fonts must not outlive them.
    Text::ClearCache();
    return previous;
}

FontRasterizer* FontRasterizer::Current()
{
    return CurrentRasterizer().get();
}

int FontRasterizer::Generation()
{
    return g_generation;
}
