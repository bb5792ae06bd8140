#include "engine/backend/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
struct SizeLog
{
    std::vector<std::pair<std::int64_t, std::pair<int, int>>> changes;
    const HeadlessPlatform* platform = nullptr;
    void OnSize(int width, int height) { changes.push_back({platform->FrameNumber(), {width, height}}); }
};
} // namespace

// A scripted resize takes effect at the start of its frame and is announced then, once; a resize
// to the size the screen already has announces nothing.
TEST(HeadlessPlatform, AResizeTakesEffectAtItsFrameAndIsAnnounced)
{
    HeadlessOptions options;
    options.width = 1080;
    options.height = 1920;
    options.frameLimit = 5;
    HeadlessPlatform platform(options);
    platform.AddResize(2, 1920, 1080);
    platform.AddResize(4, 1920, 1080);
    platform.AddResize(5, 720, 1280);
    SizeLog log{.platform = &platform};
    Application::OnScreenSizeChanged().Add(&log, &SizeLog::OnSize);
    std::vector<std::pair<int, int>> sizes;
    while (platform.PollEvents())
        sizes.emplace_back(platform.ScreenWidth(), platform.ScreenHeight());
    Application::OnScreenSizeChanged().Remove(&log, &SizeLog::OnSize);

    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                         {1080, 1920}, {1920, 1080}, {1920, 1080}, {1920, 1080}, {720, 1280}}));
    using Change = std::pair<std::int64_t, std::pair<int, int>>;
    EXPECT_EQ(log.changes, (std::vector<Change>{{2, {1920, 1080}}, {5, {720, 1280}}}));
}
