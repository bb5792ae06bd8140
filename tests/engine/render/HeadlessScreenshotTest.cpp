#include "RenderTestSupport.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST_F(EngineFixture, HeadlessRasterisesOnlyScreenshotFramesAndReportsWriteFailures)
{
    HeadlessOptions options;
    options.width = 40;
    options.height = 20;
    options.frameLimit = 3;
    options.fixedDeltaTime = 0.5;
    HeadlessPlatform platform(options);
    Application::SetServices(&platform);
    Node* cameraNode = engine.GetScene().CreateNode("Camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = 10; // one unit per pixel
    camera->backgroundColor = {0, 0, 0, 1};
    AddSprite(engine.GetScene().CreateNode("dot"), WholeSprite(SolidPage(2, 2, {0, 255, 0, 255}), 1, {0, 0}));
    auto& render = engine.AddSystem<RenderSystem>(FramePhase::Render);

    const ScratchDir scratch("headless_screenshot");
    const auto path = scratch / "frame2.png";
    platform.AddScreenshot(2, path.string());
    platform.AddScreenshot(3, "/nonexistent-folder/shot.png");
    while (platform.PollEvents())
    {
        Frame(*options.fixedDeltaTime);
        platform.Present(render.GetDrawList());
        platform.WaitForNextFrame();
    }
    Application::SetServices(nullptr);

    EXPECT_EQ(platform.FrameNumber(), 3);
    EXPECT_EQ(platform.RasterisedFrames(), 2);
    EXPECT_TRUE(platform.ScreenshotFailed());
    EXPECT_TRUE(Logged("/nonexistent-folder/shot.png"));
    const Image shot = ReadPngFile(path.string());
    ASSERT_EQ(shot.Width(), 40);
    ASSERT_EQ(shot.Height(), 20);
    EXPECT_EQ(shot.At(20, 9), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(shot.At(21, 8), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(shot.At(19, 9), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(shot.At(20, 10), (Rgba8{0, 0, 0, 255}));
}
