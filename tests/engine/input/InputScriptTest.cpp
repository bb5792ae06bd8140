/*
 * Checks the text format that scripts pointer, wheel and file-drop events by frame number, from
 * parsing to what the game reads. The parser tests look at the sorted event list and at the file
 * name and line in error messages. The later tests play a script, once straight into an InputState
 * and once through a headless platform, where frames advance by polling. Script positions count y
 * from the top, while the input state counts it from the bottom.
 */
#include "engine/input/InputScript.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/input/Input.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(InputScript, ParsesEventsSortedByFrameInFileOrder)
{
    const InputScript script = InputScript::Parse("# a tap and a pinch\n"
                                                  "\n"
                                                  "10 down 540 1200\n"
                                                  "  12\tmove 600.5 1180   # drag\r\n"
                                                  "5 down 300 900 0\n"
                                                  "5 down 700 900 1\n"
                                                  "7 wheel 0 -1\n"
                                                  "20 down 1 2 right\n"
                                                  "21 up 1 2 middle\n",
                                                  "taps.txt");
    // The sorted order is the two downs of frame 5 as written, then frames 7, 10, 12, 20 and 21,
    // so e[4] is the move and e[5] the right button.
    const auto& e = script.Events();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[5].event.button, PointerEvent::kSecondary);
    EXPECT_EQ(e[5].event.finger, PointerEvent::kMouse);
    EXPECT_EQ(e[6].event.button, PointerEvent::kMiddle);
    EXPECT_EQ(e[4].event.button, PointerEvent::kPrimary);
    EXPECT_EQ(e[0].frame, 5);
    EXPECT_EQ(e[0].event.finger, 0);
    EXPECT_EQ(e[1].event.finger, 1);
    EXPECT_TRUE(e[2].wheel);
    EXPECT_EQ(e[3].event.kind, PointerEvent::Kind::Down);
    EXPECT_EQ(e[3].event.finger, PointerEvent::kMouse);
    EXPECT_EQ(e[4].event.position, (Vec2{600.5f, 1180}));
    EXPECT_EQ(e[4].line, 4);
    EXPECT_TRUE(script.UsesTouches());
}

TEST(InputScript, MalformedLinesNameTheFileAndLine)
{
    // Each pair is a faulty line and a word its error message must contain.
    const std::pair<const char*, const char*> cases[] = {
        {"0 down 1 1", "frame"},        {"x down 1 1", "frame"},
        {"1.5 down 1 1", "frame"},      {"3", "action"},
        {"3 press 1 1", "press"},       {"3 down 1", "expected"},
        {"3 down 1 1 2 4", "expected"}, {"3 down a 1", "numbers"},
        {"3 down 1 1 -1", "finger"},    {"3 down 1 1 f", "finger"},
        {"3 wheel 1 1 0", "expected"},  {"3 move 1 nan", "numbers"},
        {"3 drop", "expected"},         {"3 drop   # no path", "expected"},
    };
    for (const auto& [line, fault] : cases)
    {
        try
        {
            // The faulty line comes third, after a comment and a valid event, which is why every
            // message must hold "script.txt:3:".
            InputScript::Parse(std::string("# header\n1 down 0 0\n") + line + "\n", "script.txt");
            ADD_FAILURE() << "accepted " << line;
        }
        catch (const InputScriptError& e)
        {
            EXPECT_NE(std::string(e.what()).find("script.txt:3:"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(InputScript::LoadFile("/nonexistent/input.txt"), InputScriptError);
}

// A dropped file's path is the rest of its line, spaces and all; it reaches the frame it is
// scripted for and that frame only.
TEST(InputScript, ADroppedFileReachesItsFrame)
{
    const InputScript script =
        InputScript::Parse("4 drop  /home/ann/My Pictures/cat.png  # from the file manager\n", "drop.txt");
    ASSERT_EQ(script.Events().size(), 1u);
    EXPECT_EQ(script.Events()[0].drop, "/home/ann/My Pictures/cat.png");
    // Queued events become visible only at BeginFrame, and the next BeginFrame clears the dropped
    // files again.
    InputState input;
    script.QueueFrame(4, 1920, input);
    input.BeginFrame();
    EXPECT_EQ(input.DroppedFiles(), std::vector<std::string>{"/home/ann/My Pictures/cat.png"});
    EXPECT_FALSE(input.PointerWentDown());
    input.BeginFrame();
    EXPECT_TRUE(input.DroppedFiles().empty());
}

TEST(HeadlessPlatform, ScriptedFramesReachInputWithABottomLeftOrigin)
{
    const ScratchDir scratch("headless_input");
    const auto path = scratch / "input.txt";
    // Down and up share frame 2 on purpose, to show the release moving to frame 3. The touch that
    // starts in frame 4 is never lifted.
    std::ofstream(path) << "2 down 100 1900\n2 up 100 1900\n4 down 10 20 0\n";
    HeadlessOptions options;
    options.inputFile = path.string();
    options.frameLimit = 5;
    options.fixedDeltaTime = 1.0 / 60;
    HeadlessPlatform platform(options);
    // The script names finger 0 in its last line, and that already counts before any frame has
    // run.
    EXPECT_TRUE(Input::touchSupported());

    std::vector<std::string> seen;
    while (platform.PollEvents())
    {
        std::string s = std::to_string(platform.FrameNumber()) + ":";
        // Each entry is the frame number, D or U for a press or release seen in that frame, and
        // the touch count. A button merely held gives "-".
        s += Input::GetMouseButtonDown(0) ? "D" : Input::GetMouseButtonUp(0) ? "U" : "-";
        s += std::to_string(Input::touchCount());
        seen.push_back(s);
        if (platform.FrameNumber() == 2)
        {
            // The y axis is flipped over a height of 1920: 1900 from the top becomes 20 from the
            // bottom, and in frame 4 a y of 20 becomes 1900.
            EXPECT_EQ(Input::mousePosition(), (Vec3{100, 20, 0}));
        }
        if (platform.FrameNumber() == 4)
        {
            EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 1900}));
        }
        platform.WaitForNextFrame();
    }
    // Frame 5 reads "-1" because finger 0 is still down but nothing changed; the frame limit of 5
    // then ends the loop.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:-0", "2:D0", "3:U0", "4:D1", "5:-1"}));
    // The input state is shared by the whole process and still holds the unfinished touch, which
    // would leak into later tests.
    Input::State().Reset();
}
