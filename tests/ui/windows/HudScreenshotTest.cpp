#include "WindowsFixture.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/SoftwareRenderer.h"
#include "ui/windows/Panel_Limit.h"
#include "ui/windows/Panel_Load.h"
#include "ui/windows/Panel_Set.h"
#include "ui/windows/Panel_SetPanle.h"
#include "ui/windows/Panel_Star.h"
#include "ui/windows/TipMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace
{
class HudScreenshotTest : public WindowsFixture
{
protected:
    HudScreenshotTest()
    {
        FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
        std::ifstream in(std::filesystem::path(ISO_SOURCE_DIR) / "content/tables/language.csv");
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line))
        {
            const std::vector<std::string> cells = Cells(line);
            if (cells.size() > 1)
                LocalizationMgr::AddLanguage("c_english", cells[0], cells[1]);
        }
        LocalizationMgr::ChangeLanguage(LanguageName::c_english);
        Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
        cameraNode->SetPosition({0, 0, -10});
        auto* camera = cameraNode->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->backgroundColor = Color::FromBytes(108, 176, 64); // grass
    }
    ~HudScreenshotTest() override { FontRasterizer::SetCurrent(nullptr); }

    // The cells of one table row; quoted cells may hold commas.
    static std::vector<std::string> Cells(const std::string& line)
    {
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (char c : line)
        {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                cells.emplace_back();
            else
                cells.back() += c;
        }
        return cells;
    }
    Image Screenshot(const std::string& name)
    {
        Frame();
        SoftwareRenderer renderer;
        renderer.Render(render.GetDrawList());
        const auto out = std::filesystem::path(ISO_BINARY_DIR) / "test-output" / name;
        std::filesystem::create_directories(out.parent_path());
        WritePngFile(renderer.Target(), out.string());
        return renderer.Target();
    }
    // Pixels of exactly this colour inside the rectangle (rows from the top).
    static int Count(const Image& shot, int x0, int y0, int x1, int y1, Rgba8 colour)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += shot.At(x, y) == colour;
        return n;
    }
};
} // namespace

constexpr Rgba8 kNavy{36, 48, 104, 255};
constexpr Rgba8 kGrass{108, 176, 64, 255};
constexpr Rgba8 kSnow{246, 248, 250, 255};
constexpr Rgba8 kLemon{248, 224, 76, 255};
constexpr Rgba8 kPumpkin{240, 132, 36, 255};
constexpr Rgba8 kCream{255, 242, 214, 255};

TEST_F(HudScreenshotTest, HudOnTheMapAndTheFreeBucketTipOverIt)
{
    Show<Panel_Fixed>();
    Show<Panel_SetPanle>();
    EconomyMgr::Instance()->ConsumePaintBucket();
    GameState::SetState(GState::Map);
    Run(1.2);
    const Image hud = Screenshot("ui_hud.png");
    // Rows from the top. The counter and the star total sit in dark panels in the top corners,
    // the count in white over the countdown in yellow; the play area stays clear.
    EXPECT_EQ(hud.At(200, 80), kNavy);
    EXPECT_EQ(hud.At(940, 110), kNavy);
    EXPECT_GT(Count(hud, 220, 50, 400, 115, kSnow), 200);
    EXPECT_GT(Count(hud, 190, 125, 330, 170, kLemon), 100);
    EXPECT_EQ(hud.At(540, 960), kGrass);
    // The settings button sits between them, where the pack list leaves the top band free.
    EXPECT_EQ(hud.At(540, 110), (Rgba8{64, 196, 206, 255}));
    // The bottom offer has slid in on the map, at its designed height.
    EXPECT_EQ(hud.At(490, 1600), kPumpkin);
    EXPECT_GT(Count(hud, 300, 1570, 460, 1650, kSnow), 200);

    TipMgr::ShowTip(CommonTipType::FreeBucket, PopInfo{20}, nullptr);
    Run(0.4);
    const Image pop = Screenshot("ui_free_bucket_tip.png");
    // A cream board with its title bar over the screen dimmed to 40 %.
    EXPECT_EQ(pop.At(540, 960), kCream);
    EXPECT_EQ(pop.At(540, 500), kNavy);
    EXPECT_EQ(pop.At(60, 960), (Rgba8{43, 70, 26, 255}));
    // The offered amount in navy beside the bucket, and the green watch button below.
    EXPECT_GT(Count(pop, 560, 680, 740, 780, kNavy), 500);
    EXPECT_EQ(pop.At(760, 1180), kGrass);
}

TEST_F(HudScreenshotTest, EveryPopupDrawsItsBoardOverTheScreen)
{
    struct Case
    {
        const char* file;
        std::function<void()> show;
        Vec2 board;
    };
    OpenLevel();
    const Case cases[] = {
        {"ui_settings.png", [this] { Manager().ShowWindow<Panel_Set>(); }, {540, 1300}},
        {"ui_rating.png", [this] { Manager().ShowWindow<Panel_Star>(); }, {540, 700}},
        {"ui_capacity.png", [this] { Manager().ShowWindow<Panel_Limit>(); }, {540, 1380}},
    };
    for (const Case& c : cases)
    {
        c.show();
        Run(0.6);
        const Image shot = Screenshot(c.file);
        EXPECT_EQ(shot.At(int(c.board.x), int(c.board.y)), kCream) << c.file;
        EXPECT_GT(Count(shot, 140, 300, 940, 560, kLemon), 1000) << c.file << ": the title";
        if (BaseWindow* top = Manager().GetTopWindow())
            top->Hide();
    }
}

TEST_F(HudScreenshotTest, LoadingEffectCoversEverythingWithItsHouse)
{
    Show<Panel_Fixed>();
    auto* load = Show<Panel_Load>();
    load->ShowLoadEff();
    Run(0.5);
    const Image shot = Screenshot("ui_loading.png");
    const Rgba8 sky{132, 186, 240, 255};
    EXPECT_EQ(shot.At(300, 80), sky); // over the HUD
    EXPECT_EQ(shot.At(540, 1700), sky);
    EXPECT_LT(Count(shot, 430, 700, 650, 960, sky), 220 * 260 * 3 / 4); // the house stands in the middle
}
