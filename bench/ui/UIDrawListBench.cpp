// Building the interface's part of a frame's draw list for a busy screen: about 200 widgets
// (panels, nine-sliced buttons, radial rings, a masked scroll list with a layout) and 30 texts.
#include "engine/backend/sdl/SdlFont.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Adds a child with a RectTransform of the given size and position. The anchors and pivot keep
// their defaults; a caller that needs others sets them on the returned pointer, which belongs to
// the node.
RectTransform* Rect(Node* parent, const std::string& name, Vec2 at, Vec2 size)
{
    Node* node = parent->CreateChild(name);
    auto* rt = node->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

struct Screen
{
    ManualClock clock;
    Engine engine{clock};
    // A reference to the system the engine holds, so it has to be declared after engine and is
    // valid only as long as engine is.
    RenderSystem& render = engine.AddSystem<RenderSystem>(FramePhase::Render);
    int widgets = 0;
    int texts = 0;

    Screen()
    {
        // The interface is tied to the render system, and the font rasteriser set, before any
        // widget or text is created.
        UISystem::Install(engine, render);
        FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
        Image pixels(64, 28);
        pixels.Fill({90, 180, 90, 255});
        auto sprite = std::make_shared<Sprite>(std::make_shared<const Texture>(std::move(pixels)),
                                               PixelRect{0, 0, 64, 28}, Vec2{0.5f, 0.5f}, 64);
        Node* root = engine.GetScene().CreateNode("UI Root");
        root->AddComponent<RectTransform>();
        root->AddComponent<UILayer>();
        root->AddComponent<CanvasScaler>();
        // Six windows of 20 buttons and 5 texts make 120 widgets and all 30 texts; the 80 cards
        // below bring the widgets to 200.
        for (int w = 0; w < 6; ++w)
        {
            RectTransform* window = Rect(root, "Window" + std::to_string(w), {0, 0}, {1080, 1920});
            auto* layer = window->GetNode()->AddComponent<UILayer>();
            layer->overrideSorting = true;
            // Each window has its own sorting order, 100 to 105, so the draw list has six layers
            // to keep apart besides the root's.
            layer->sortingOrder = 100 + w;
            for (int i = 0; i < 20; ++i, ++widgets)
            {
                // Two rows of ten per window. For w = 2 and i = 13 the place is x = -400 + 240 =
                // -160, y = -700 + 300 + 70 = -330. Steps of 80 and 70 leave gaps of 10 around
                // buttons of 70 x 60.
                RectTransform* b =
                    Rect(window->GetNode(), "Btn",
                         {-400.0f + 80 * (i % 10), -700.0f + 150 * w + 70 * (i / 10)}, {70, 60});
                auto* image = b->GetNode()->AddComponent<UIImage>();
                image->sprite = sprite;
                // Every fourth button is Filled, five in each window, and the other fifteen are
                // Sliced, so both kinds are in the measured list.
                image->type = i % 4 == 0 ? UIImage::Type::Filled : UIImage::Type::Sliced;
                image->fillAmount = 0.7f;
                image->border = {9, 9, 9, 9};
                b->GetNode()->AddComponent<Button>();
            }
            for (int t = 0; t < 5; ++t, ++texts)
            {
                RectTransform* r =
                    Rect(window->GetNode(), "Text", {0, -800.0f + 150 * w + 30 * t}, {600, 60});
                // The number runs from 0 to 29 over all windows, so no two texts are the same
                // string, and each mixes Latin letters, digits and Chinese characters.
                r->GetNode()->AddComponent<Text>()->text =
                    "Level " + std::to_string(w * 5 + t) + " 37/50 按数字";
            }
        }
        RectTransform* view = Rect(root, "Scroll View", {0, 500}, {1000, 600});
        view->GetNode()->AddComponent<Mask>();
        RectTransform* content = Rect(view->GetNode(), "Content", {0, 0}, {1000, 100});
        // Anchors and pivot are both at the top centre, so the content hangs from the view's top
        // edge and extends downwards.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        auto* grid = content->GetNode()->AddComponent<LayoutGroup>();
        grid->kind = LayoutGroup::Kind::Grid;
        // Three cards fit across the content's 1000: 3 * 300 + 2 * 20 = 940. Eighty cards then
        // need 27 rows, 5,920 high, against a view of 600, so most of them lie outside the mask.
        grid->cellSize = {300, 200};
        grid->spacing = {20, 20};
        auto* scroll = view->GetNode()->AddComponent<ScrollRect>();
        scroll->content = content;
        // The cards are all created at (0, 0); placing them is left to the grid.
        for (int i = 0; i < 80; ++i, ++widgets)
            Rect(content->GetNode(), "Card", {0, 0}, {300, 200})->GetNode()->AddComponent<UIImage>()->sprite =
                sprite;
        clock.Advance(1.0 / 60);
        // One frame runs before any measuring, so that work done only on the first frame is not
        // timed.
        engine.Step();
    }
    // The rasteriser is set globally, not per engine, so it is cleared here; the next benchmark's
    // Screen installs its own.
    ~Screen() { FontRasterizer::SetCurrent(nullptr); }
};
} // namespace

static void BM_BuildInterfaceDrawList(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        // Neither the clock nor the engine moves in this loop, so each build starts from the same
        // unchanged screen.
        screen.render.Build(1080, 1920);
        benchmark::DoNotOptimize(screen.render.GetDrawList().Count());
    }
    state.counters["widgets"] = screen.widgets;
    state.counters["texts"] = screen.texts;
    // Counts the entries of the last list built, which need not match the number of widgets and
    // texts.
    state.counters["quads"] = static_cast<double>(screen.render.GetDrawList().Count());
}
BENCHMARK(BM_BuildInterfaceDrawList)->Unit(benchmark::kMicrosecond);

static void BM_RaycastOverBusyScreen(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(UISystem::RaycastTop({540, 960}));
}
BENCHMARK(BM_RaycastOverBusyScreen)->Unit(benchmark::kMicrosecond);
