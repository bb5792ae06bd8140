/*
 * Actions are queued with a delay in frames or in seconds of scaled game time, then the fixture
 * steps frames by hand and the tests compare what has run. The later tests check conversions
 * between UTC seconds and local calendar time, first by moving the fixture's clock and then by
 * changing the process's TZ variable.
 */
#include "shell/base/FrameDelay.h"
#include "shell/base/GameTool.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <ctime>

using FrameDelayTest = EngineFixture;

TEST_F(FrameDelayTest, FrameAndTimeDelays)
{
    FrameDelay* delay = FrameDelay::Instance();
    std::vector<std::string> ran;
    delay->DelayFrameDoAction(0, [&] { ran.push_back("now"); });
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    delay->DelayFrameDoAction(1, [&] { ran.push_back("next"); });
    delay->DelayFrameDoAction(3, [&] { ran.push_back("third"); });
    // Unlike a frame delay of zero, a negative time delay does not run inside the call; it waits
    // for the next frame.
    delay->DelayDoAction(-1, [&] { ran.push_back("negative"); });
    delay->DelayDoAction(0.05f, [&] { ran.push_back("50ms"); });
    // A null action is accepted, adds nothing to the log and is not left pending at the end.
    delay->DelayFrameDoAction(1, nullptr);
    EXPECT_EQ(ran.size(), 1u);

    Frame(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "next", "negative"}));
    Frame(0.02);
    EXPECT_EQ(ran.size(), 3u);
    // Two frames make 0.04 s and the third makes 0.06 s, so the 0.05 s delay falls due together
    // with the three-frame one, which runs first.
    Frame(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "next", "negative", "third", "50ms"}));
    EXPECT_EQ(delay->PendingCount(), 0u);
}

TEST_F(FrameDelayTest, TimeDelaysFollowTheTimeScale)
{
    Time::setTimeScale(0.5f);
    bool ran = false;
    FrameDelay::Instance()->DelayDoAction(0.1f, [&] { ran = true; });
    Frames(11, 0.01); // 0.055 s of game time
    EXPECT_FALSE(ran);
    // In all 21 frames of 0.01 s at half speed give 0.105 s, just past the 0.1 s asked for.
    Frames(10, 0.01);
    EXPECT_TRUE(ran);
}

TEST_F(FrameDelayTest, ActionsQueuedByActionsWaitTheirTurn)
{
    int depth = 0;
    FrameDelay::Instance()->DelayFrameDoAction(1,
                                               [&]
                                               {
                                                   ++depth;
                                                   // Queued while the outer action is still running,
                                                   // this one must count from the following frame;
                                                   // otherwise depth would already be 2 after the
                                                   // first.
                                                   FrameDelay::Instance()->DelayFrameDoAction(1, [&]
                                                                                              { ++depth; });
                                               });
    Frame();
    EXPECT_EQ(depth, 1);
    Frame();
    EXPECT_EQ(depth, 2);
}

TEST_F(FrameDelayTest, StampsAreUtcSecondsAndTheCalendarIsLocal)
{
    // One second after midnight of 1970-01-01 is 1 on any calendar.
    EXPECT_EQ(GameTool::GetTargetTimeUnix({1970, 1, 1, 0, 0, 1, 0}), 1);
    EXPECT_EQ(GameTool::GetTargetTimeUnix({1970, 1, 1, 0, 0, 1, 999'999}), 1);
    // Half a second before the epoch gives 0, not -1: the fraction is cut towards zero.
    EXPECT_EQ(GameTool::GetTargetTimeUnix({1969, 12, 31, 23, 59, 59, 500'000}), 0);
    EXPECT_EQ(GameTool::GetUnixDateTime(951'782'400), (LocalDateTime{2000, 2, 29, 0, 0, 0, 0}));

    // No offset, nine hours ahead, and five and a half hours behind, which whole-hour arithmetic
    // would get wrong.
    for (int64_t offset : {0, 3600 * 9, -3600 * 5 - 1800})
    {
        clock.SetLocalOffsetSeconds(offset);
        clock.SetUtcMicros(1'700'000'000'250'000);
        EXPECT_EQ(GameTool::GetCurrentTimeUnix(), 1'700'000'000);
        EXPECT_DOUBLE_EQ(GameTool::CurrentUnixSeconds(), 1'700'000'000.25);
        LocalDateTime now = GameTool::Now();
        // Unix seconds carry no fraction, so the quarter second is dropped before comparing.
        now.microsecond = 0;
        EXPECT_EQ(GameTool::ToLocalDateTime(GameTool::GetCurrentTimeUnix()), now);
        // What an older build stamped at this moment reads back as this moment.
        EXPECT_EQ(GameTool::LocalStampToUtc(1'700'000'000 + offset), 1'700'000'000);
    }
}

// An older build's stamp from the other side of a daylight-saving change gets its own season's
// offset (the device's zone rules, here Central European time).
TEST(OlderStamps, TakeTheOffsetOfTheirOwnSeason)
{
    const char* zone = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = zone ? zone : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const int64_t summerUtc = 1'782'907'200; // 2026-07-01 12:00 UTC
    const int64_t winterUtc = 1'798'545'600; // 2026-12-29 12:00 UTC
    // Summer time is two hours ahead of UTC, winter time one, hence 7200 here and 3600 below.
    EXPECT_EQ(GameTool::LocalStampToUtc(summerUtc + 7200), summerUtc);
    EXPECT_EQ(GameTool::LocalStampToUtc(winterUtc + 3600), winterUtc);
    // A variable that was not set is removed again, since an empty TZ is not the same as none.
    zone ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}
