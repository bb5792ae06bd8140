// The frame's draw list for a screen full of tiles: building (transforms, mapping, culling) and
// sorting 1,500 sprites, and rasterising such a frame in software as a screenshot does.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kLevels = 16;
// 16 levels of 94 sprites make 1,504, the 1,500 of the benchmark's name.
constexpr int kSpritesPerLevel = 94; // 64 ground tiles, their digits, scene tiles and parts

struct TileWorld
{
    ManualClock clock;
    Engine engine{clock};

    TileWorld()
    {
        Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
        cameraNode->SetLocalPosition({0, -8.2f, -10});
        auto* camera = cameraNode->AddComponent<Camera>();
        camera->isMainCamera = true;
        // 1920 / 1080 * 11.25 = 20; the ratio is that of the 1080 x 1920 frame the benchmarks
        // build.
        camera->orthographicSize = 1920.0f / 1080.0f * 11.25f;

        Image pixels(64, 74);
        pixels.Fill({200, 180, 120, 255});
        auto page = std::make_shared<const Texture>(std::move(pixels));
        // All the tiles share this one sprite and its texture page.
        auto sprite = std::make_shared<const Sprite>(page, PixelRect{0, 0, 64, 74}, Vec2{0.5f, 0.5f}, 64.0f);

        Node* map = engine.GetScene().CreateNode("Map");
        for (int level = 0; level < kLevels; ++level)
        {
            Node* base = map->CreateChild("LevelBase");
            // A grid of four by four levels: x is -7.5, -2.5, 2.5 or 7.5, and the integer division
            // steps y through 0, -4, -8 and -12. Level 6 lands at (2.5, -4).
            base->SetLocalPosition({(level % 4 - 1.5f) * 5.0f, -(level / 4) * 4.0f, 0});
            base->SetLocalScale({0.5f, 0.5f, 1});
            Node* ground = base->CreateChild("MapGroundTile");
            for (int i = 0; i < kSpritesPerLevel; ++i)
            {
                // The first 64 sprites fill an 8 x 8 ground. From i = 64 the row wraps to 0, so
                // the last 30 lie over the first 30 cells, ending with i = 93 at (5, 3).
                const int x = i % 8, y = (i / 8) % 8;
                Node* tile = ground->CreateChild("tile");
                // Isometric placing: cell (3, 1) goes to x = 1, y = -1.15625.
                tile->SetLocalPosition({(x - y) * 0.5f, -(x + y) * 0.2890625f, 0});
                auto* r = tile->AddComponent<SpriteRenderer>();
                r->sprite = sprite;
                // Ground gets order 1 and the overlays alternate between 10 and 11. Sprites are
                // created level by level, so these orders are interleaved across the map and the
                // sort has real work.
                r->sortingOrder = i < 64 ? 1 : 10 + i % 2;
            }
        }
    }
};

void BM_BuildAndSort1500Sprites(benchmark::State& state)
{
    TileWorld world;
    // This system is not added to the engine; Build is called directly and the engine never steps,
    // so only the draw list is measured.
    RenderSystem render;
    for (auto _ : state)
    {
        render.Build(1080, 1920);
        benchmark::DoNotOptimize(render.GetDrawList().Count());
    }
    state.counters["sprites"] = static_cast<double>(render.GetDrawList().Count());
}
BENCHMARK(BM_BuildAndSort1500Sprites)->Unit(benchmark::kMicrosecond);

void BM_RasteriseScreenshotFrame(benchmark::State& state)
{
    TileWorld world;
    RenderSystem render;
    // Built once before the loop, so that the timing covers rasterising alone.
    render.Build(1080, 1920);
    SoftwareRenderer renderer;
    for (auto _ : state)
    {
        renderer.Render(render.GetDrawList());
        benchmark::DoNotOptimize(renderer.Target().At(0, 0));
    }
}
BENCHMARK(BM_RasteriseScreenshotFrame)->Unit(benchmark::kMillisecond);
} // namespace
