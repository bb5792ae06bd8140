#include "engine/ui/FontRasterizer.h"

#include "engine/ui/Text.h"

namespace
{
std::shared_ptr<FontRasterizer>& CurrentRasterizer()
{
    static std::shared_ptr<FontRasterizer> rasterizer;
    return rasterizer;
}

int g_generation = 0;
} // namespace

void FontRasterizer::SetCurrent(std::shared_ptr<FontRasterizer> rasterizer)
{
    CurrentRasterizer() = std::move(rasterizer);
    ++g_generation;
    // Pictures of the old fonts must not outlive them.
    Text::ClearCache();
}

FontRasterizer* FontRasterizer::Current()
{
    return CurrentRasterizer().get();
}

int FontRasterizer::Generation()
{
    return g_generation;
}
