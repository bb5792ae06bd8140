#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
struct SizeLog
{
    std::vector<std::pair<int, int>> sizes;
    void OnSize(int width, int height) { sizes.emplace_back(width, height); }
};
} // namespace

// A window the player drags to a new shape tells the game once, with its new pixel size, and the
// screen size the game reads follows.
TEST(SdlPlatform, ASizeChangedWindowAnnouncesItsNewSize)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlOptions options;
    options.title = "resize";
    options.vsync = false;
    SdlPlatform platform(options);
    EXPECT_EQ(platform.ScreenWidth(), 540);
    EXPECT_EQ(platform.ScreenHeight(), 960);
    SizeLog log;
    Application::OnScreenSizeChanged().Add(&log, &SizeLog::OnSize);

    SDL_SetWindowSize(SDL_GetWindowFromID(1), 1000, 700);
    EXPECT_TRUE(platform.PollEvents());
    // The same size again is no change.
    SDL_SetWindowSize(SDL_GetWindowFromID(1), 1000, 700);
    EXPECT_TRUE(platform.PollEvents());
    Application::OnScreenSizeChanged().Remove(&log, &SizeLog::OnSize);

    EXPECT_EQ(platform.ScreenWidth(), 1000);
    EXPECT_EQ(platform.ScreenHeight(), 700);
    EXPECT_EQ(log.sizes, (std::vector<std::pair<int, int>>{{1000, 700}}));
}
