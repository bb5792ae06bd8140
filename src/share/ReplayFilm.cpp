#include "share/ReplayFilm.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/SoftwareRenderer.h"
#include "painting/CellKey.h"
#include "painting/ReplayData.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <algorithm>
#include <tuple>

namespace
{
// The frame of the whole level around its base, as the pack cards draw it: the 8 x 8 grid, the
// blocks' sides below it and tall decorations above.
constexpr float kWidth = 10.5f, kTop = 4.0f, kBottom = -6.0f;
constexpr int kWholeWidth = static_cast<int>(kWidth * ReplayFilm::kPixelsPerUnit);
constexpr int kWholeHeight = static_cast<int>((kTop - kBottom) * ReplayFilm::kPixelsPerUnit);
// Room around the picture, so that a shared picture does not touch its edges.
constexpr int kMargin = 16;

// The play view's own background, behind the level on every screen.
const Color kBackground = Color::FromBytes(49, 77, 121);

Rgba8 Opaque(Color c)
{
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}
} // namespace

ReplayFilm::ReplayFilm(const ReplayData& steps, const ReplayData& rest)
{
    levelBase_ = TileMgr::instance ? TileMgr::instance->LevelBase() : nullptr;
    for (const std::string& key : TileMgr::AllTileKeys)
    {
        AddLayer(key, steps);
        AddLayer(key, rest);
    }
    // The crop comes from the finished picture, so that every frame has its size.
    const Image whole = RenderWindow(stepCount_, 0, 0, kWholeWidth, kWholeHeight);
    const Rgba8 background = Opaque(kBackground);
    int x0 = whole.Width(), y0 = whole.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < whole.Height(); ++y)
        for (int x = 0; x < whole.Width(); ++x)
            if (!(whole.At(x, y) == background))
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        std::tie(x0, y0, x1, y1) = std::make_tuple(0, 0, whole.Width() - 1, whole.Height() - 1);
    cropX_ = std::max(0, x0 - kMargin);
    cropY_ = std::max(0, y0 - kMargin);
    cropWidth_ = std::min(whole.Width(), x1 + 1 + kMargin) - cropX_;
    cropHeight_ = std::min(whole.Height(), y1 + 1 + kMargin) - cropY_;
}

void ReplayFilm::AddLayer(const std::string& key, const ReplayData& steps)
{
    const ReplayData::StepList* cells = steps.GetPaintedSteps(key);
    if (!cells)
        return;
    const bool ground = key == TileMgr::Key_Tile1;
    for (const std::string& cell : *cells)
    {
        ISOTileData* tile = GridTileAt(key, cell);
        if (!tile)
            continue;
        // A ground tile is one step; a scene tile shows through its parts, one step each.
        if (ground)
            AddStep(tile->GetNode());
        else
            for (ISOSceneData* part : tile->GetScenes())
                if (part)
                    AddStep(part->GetNode());
    }
}

void ReplayFilm::AddStep(const Node* node)
{
    // A cell listed twice shows at its first step.
    if (stepOf_.try_emplace(node, stepCount_).second)
        ++stepCount_;
}

long ReplayFilm::StepOf(const DrawableComponent& drawable) const
{
    for (const Node* node = drawable.GetNode(); node; node = node->Parent())
    {
        if (const auto it = stepOf_.find(node); it != stepOf_.end())
            return static_cast<long>(it->second);
        if (node == levelBase_)
            return -1;
    }
    return -2;
}

Image ReplayFilm::RenderWindow(std::size_t shown, int x, int y, int width, int height) const
{
    DrawList list;
    list.Begin(width, height, kBackground);
    if (levelBase_)
    {
        // The list's pixels count from the bottom-left; the window's rows from the top.
        const Vec3 base = levelBase_->Position();
        ScreenMapping mapping;
        mapping.pixelsPerUnit = kPixelsPerUnit;
        mapping.offsetX = kWholeWidth * 0.5f - base.x * kPixelsPerUnit - static_cast<float>(x);
        mapping.offsetY = kWholeHeight * 0.5f - (base.y + (kTop + kBottom) * 0.5f) * kPixelsPerUnit -
                          static_cast<float>(kWholeHeight - (y + height));
        DrawContext context(list, mapping);
        for (const DrawableComponent* drawable : DrawableComponent::AllEnabled())
        {
            if (drawable->layer == DrawableComponent::kUILayer)
                continue;
            const long step = StepOf(*drawable);
            if (step == -1 || (step >= 0 && static_cast<std::size_t>(step) < shown))
                drawable->AppendDraws(context);
        }
    }
    list.Finish();
    SoftwareRenderer renderer;
    renderer.Render(list);
    return renderer.Target();
}

Image ReplayFilm::Render(std::size_t shown) const
{
    Image picture = RenderWindow(shown, cropX_, cropY_, cropWidth_, cropHeight_);
    // Whatever the sprites leave part-covered sits on the background, so that every pixel is one
    // colour of the film.
    const Rgba8 background = Opaque(kBackground);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y).a < 255)
            {
                Rgba8& p = picture.At(x, y);
                const int a = p.a;
                auto mix = [a](int c, int b)
                { return static_cast<std::uint8_t>((c * a + b * (255 - a) + 127) / 255); };
                p = {mix(p.r, background.r), mix(p.g, background.g), mix(p.b, background.b), 255};
            }
    return picture;
}

ReplayData ReplayFilm::WholeLevel()
{
    ReplayData steps;
    for (const std::string& key : TileMgr::AllTileKeys)
    {
        TileMgr::TileGrid* grid = TileMgr::GetMapTiles(key);
        if (!grid)
            continue;
        std::vector<const ISOTileData*> tiles;
        for (const auto& column : *grid)
            for (const ISOTileData* tile : column)
                if (tile)
                    tiles.push_back(tile);
        std::stable_sort(tiles.begin(), tiles.end(),
                         [](const ISOTileData* a, const ISOTileData* b) { return a->number < b->number; });
        for (const ISOTileData* tile : tiles)
            steps.AddStep(key, tile->iso_pos_str());
    }
    return steps;
}
