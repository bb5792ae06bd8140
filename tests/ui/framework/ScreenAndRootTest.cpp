/*
 * Checks how the interface root, its scaler and its camera follow the screen's shape, and what a
 * finished picture looks like. The fixtures differ only in screen size; a test opens a window or
 * sets up cameras and compares positions in pixels. Window edges are read only after render.Build
 * has run for the current size. The last test goes further: it draws a whole frame in software and
 * compares single pixels.
 */
#include "WindowTestSupport.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "ui/framework/FullBleed.h"
#include "ui/framework/UIAdapter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Overrides the recording OnInit, so this class logs no "OnInit" entry. margins keeps what
// OpeniPhoneX returned at creation and does not follow later resizes; after a resize, read
// isPhoneXDesign instead.
class Panel_Tall : public RecordingWindow<Panel_Tall, UIWindowType::Fixed>
{
public:
    void OnInit() override
    {
        // A dimming cover that must still reach the screen's edges inside the margins.
        Node* cover = GetNode()->CreateChild("Cover");
        // Anchors on the parent's corners with a zero size delta give the cover exactly the
        // window's own rectangle, so any reach beyond the margins has to come from FullBleed.
        cover->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        cover->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        cover->AddComponent<FullBleed>();
        margins = OpeniPhoneX(GetNode()->GetComponent<UILayer>());
    }
    bool margins = false;
};

// GoogleTest builds a fixture through its default constructor, so another screen size needs a
// class of its own. 2340 / 1080 is about 2.17, against 1.78 for the default 1920 / 1080.
class TallFixture : public WindowFixture
{
protected:
    TallFixture() : WindowFixture(1080, 2340) {}
};

// A 1536 x 2048 tablet.
class WideFixture : public WindowFixture
{
protected:
    WideFixture() : WindowFixture(1536, 2048) {}
};
} // namespace

TEST_F(WindowFixture, RootComesFromItsResourceWithCameraAdapterAndTypeRoots)
{
    UIManager& m = Manager();
    // ASSERT ends the test here rather than letting the next line go through a null pointer.
    ASSERT_NE(m.UIRoot(), nullptr);
    EXPECT_EQ(m.UIRoot()->Name(), "UI Root");
    ASSERT_NE(m.UICamera(), nullptr);
    EXPECT_EQ(m.RootLayer()->worldCamera, m.UICamera());
    EXPECT_TRUE(Logged("old0"));
    EXPECT_TRUE(Logged("new0"));
    EXPECT_EQ(m.GetWindowRoot(UIWindowType::Popup2)->Name(), "Popup2Root");
    auto* tall = m.ShowWindow<Panel_Tall>();
    EXPECT_FALSE(tall->margins);
    EXPECT_FALSE(tall->isPhoneXDesign);
}

TEST_F(TallFixture, TallScreensGetMarginsAndKeepTheReferenceWidth)
{
    auto* tall = Manager().ShowWindow<Panel_Tall>();
    EXPECT_TRUE(tall->margins);
    EXPECT_TRUE(tall->isPhoneXDesign);
    EXPECT_EQ(Manager().UIRoot()->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0);
    render.Build(1080, 2340);
    // Corner 0 gives the lower edge and corner 2 the upper one. Screen y grows upwards here, so 44
    // is just above the bottom and 2340 - 44 = 2296 just below the top.
    const auto corners = tall->GetNode()->GetComponent<RectTransform>()->WorldCorners();
    const UILayer* root = Manager().RootLayer();
    EXPECT_NEAR(root->WorldToScreen(corners[0]).y, 44, 1e-2);
    EXPECT_NEAR(root->WorldToScreen(corners[2]).y, 2340 - 44, 1e-2);
    // The cover is a child of the inset window, yet must end 44 pixels beyond it both ways: at 0
    // instead of 44 and at 2340 instead of 2296.
    const auto cover = tall->GetNode()->Find("Cover")->GetComponent<RectTransform>()->WorldCorners();
    EXPECT_NEAR(root->WorldToScreen(cover[0]).y, 0, 1e-2);
    EXPECT_NEAR(root->WorldToScreen(cover[2]).y, 2340, 1e-2);
}

TEST_F(WideFixture, WideScreensFitTheReferenceHeight)
{
    Manager();
    // 1536 / 2048 is 0.75, wider than 1080 / 1920 at 0.5625, so the height is the side to fit: 1
    // matches the height, 0 the width.
    EXPECT_EQ(Manager().UIRoot()->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
    EXPECT_TRUE(Logged("new1"));
}

// A window dragged to a new shape: the scaler fits whichever side keeps the reference layout whole,
// and the tall-screen margins come and go with the shape, the cover still reaching the edges.
TEST_F(WindowFixture, AResizedScreenRefitsTheScalerAndTheMargins)
{
    auto* tall = Manager().ShowWindow<Panel_Tall>();
    const CanvasScaler* scaler = Manager().UIRoot()->GetComponent<CanvasScaler>();
    auto resize = [&](int width, int height)
    {
        // The resize is scheduled for the next frame number, so the PollEvents below delivers it.
        // No Frame() runs, so scaler and margins must be right as soon as Build returns.
        platform->AddResize(platform->FrameNumber() + 1, width, height);
        platform->PollEvents();
        render.Build(width, height);
    };
    // A null path means the window itself. The pair holds the lower edge first, then the upper
    // one, in pixels from the bottom.
    auto edges = [&](const char* path)
    {
        Node* node = path ? tall->GetNode()->Find(path) : tall->GetNode();
        const auto corners = node->GetComponent<RectTransform>()->WorldCorners();
        const UILayer* root = Manager().RootLayer();
        return std::pair{root->WorldToScreen(corners[0]).y, root->WorldToScreen(corners[2]).y};
    };

    resize(1920, 1080);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_FALSE(tall->isPhoneXDesign);

    resize(1080, 2340);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_TRUE(tall->isPhoneXDesign);
    EXPECT_NEAR(edges(nullptr).first, 44, 1e-2);
    EXPECT_NEAR(edges(nullptr).second, 2340 - 44, 1e-2);
    EXPECT_NEAR(edges("Cover").first, 0, 1e-2);
    EXPECT_NEAR(edges("Cover").second, 2340, 1e-2);

    // The same window object goes back from the tall shape, so the margins it has just opened must
    // close again.
    resize(1080, 1920);
    EXPECT_FALSE(tall->isPhoneXDesign);
    EXPECT_NEAR(edges(nullptr).first, 0, 1e-2);
    EXPECT_NEAR(edges(nullptr).second, 1920, 1e-2);
    EXPECT_NEAR(edges("Cover").first, 0, 1e-2);
    EXPECT_NEAR(edges("Cover").second, 1920, 1e-2);
}

TEST_F(WindowFixture, AdapterRefusesOtherScalingModes)
{
    Node* root = engine.GetScene().CreateNode("Other");
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Both fields are set before the adapter is added, because the message is expected straight
    // after AddComponent, with no frame between. 0.5 is neither the 0 nor the 1 the adapter
    // chooses, so a write by it would show.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<UIAdapter>();
    EXPECT_TRUE(Logged("UIAdapter only support matchWidthOrHeight mode!"));
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
}

TEST_F(WindowFixture, WorldPointsConvertToTheInterfaceCameraAndBack)
{
    Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
    cameraNode->SetPosition({3, 2, -10});
    auto* world = cameraNode->AddComponent<Camera>();
    world->isMainCamera = true;
    world->orthographicSize = 4.5f;
    const Vec3 ui = Manager().ConvertWorldPosToUIPos({4, 2, 0});
    // One world unit right of the main camera's centre lands the same pixels right in the UI.
    const Vec3 screen = world->WorldToScreenPoint({4, 2, 0});
    const Vec3 back = Manager().UICamera()->WorldToScreenPoint(ui);
    EXPECT_NEAR(back.x, screen.x, 1e-2);
    EXPECT_NEAR(back.y, screen.y, 1e-2);
    // orthographicSize is half the visible height, so 9 units fill 1920 rows, 213.33 pixels each.
    // The point is 4 - 3 = 1 unit right of the camera: 540 + 213.33 = 753.33.
    EXPECT_NEAR(screen.x, 540 + 1920 / 9.0f, 1e-2);
}

TEST_F(WindowFixture, SampleWindowDrawsOverTheWorldInAScreenshot)
{
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
    cameraNode->SetPosition({0, 0, -10});
    auto* world = cameraNode->AddComponent<Camera>();
    world->isMainCamera = true;
    world->orthographicSize = 15; // 64 pixels per unit on 1920 rows
    world->backgroundColor = {0, 0, 0, 1};
    Image page(4, 4);
    page.Fill({255, 0, 0, 255});
    auto* sprite = engine.GetScene().CreateNode("Block")->AddComponent<SpriteRenderer>();
    sprite->sprite =
        std::make_shared<Sprite>(std::make_shared<const Texture>(std::move(page)), PixelRect{0, 0, 4, 4},
                                 Vec2{0.5f, 0.5f}, 0.25f); // 16 x 16 units: 1024 pixels
    auto* pop = Manager().ShowWindow<Panel_PopB>();
    pop->SetWindowAlpha(0.5f);
    Frame();

    SoftwareRenderer renderer;
    renderer.Render(render.GetDrawList());
    const Image& shot = renderer.Target();
    const auto out = std::filesystem::path(ISO_BINARY_DIR) / "test-output" / "ui_sample_window.png";
    std::filesystem::create_directories(out.parent_path());
    // Written ahead of the pixel checks, so a failing run still leaves its picture to look at.
    WritePngFile(shot, out.string());
    FontRasterizer::SetCurrent(nullptr);

    // Rows from the top. The red block shows through the half-black mask beside the panel.
    EXPECT_EQ(shot.At(90, 960), (Rgba8{127, 0, 0, 255}));
    // The block is 1024 pixels square around (540, 960), so its rows start at 960 - 512 = 448. Row
    // 50 is above it, where the mask darkens an already black background.
    EXPECT_EQ(shot.At(50, 50), (Rgba8{0, 0, 0, 255}));
    // The panel covers the block's centre; the button sits in its lower part.
    EXPECT_EQ(shot.At(540 - 380, 960), (Rgba8{0xf4, 0xe8, 0xc8, 255}));
    EXPECT_EQ(shot.At(540 - 170, 1920 - 730), (Rgba8{0x4c, 0xaf, 0x50, 255}));
    // Title and label texts drew something of their colours.
    int title = 0, label = 0;
    // Only exact colour matches count, so blended glyph edges add nothing. The threshold shows
    // that text was drawn without tying the test to the font's shapes.
    for (int y = 660; y < 780; ++y)
        for (int x = 200; x < 880; ++x)
            title += shot.At(x, y) == Rgba8{0x30, 0x40, 0x6a, 255};
    for (int y = 1040; y < 1200; ++y)
        for (int x = 360; x < 720; ++x)
            label += shot.At(x, y) == Rgba8{255, 255, 255, 255};
    EXPECT_GT(title, 50);
    EXPECT_GT(label, 50);
}
