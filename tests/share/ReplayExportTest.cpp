#include "share/ReplayExport.h"
#include "GifReader.h"
#include "engine/image/Png.h"
#include "engine/resources/Resources.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/ReplayData.h"
#include "share/FinishedLevelScene.h"
#include "share/GifFilm.h"
#include "share/ReplayFilm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
constexpr std::size_t kMostBytes = 2 * 1024 * 1024;

class ReplayExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(std::filesystem::path(ISO_RESOURCES_DIR) / "Data" / "40.bytes"))
            GTEST_SKIP() << "the level packs are not built";
        Resources::SetRoot(ISO_RESOURCES_DIR);
        scene = std::make_unique<FinishedLevelScene>();
    }
    std::unique_ptr<FinishedLevelScene> scene;
};

// The share of pixels that differ; 1 for pictures of different sizes.
double DifferingShare(const Image& a, const Image& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty())
        return 1;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i)
        differing += !(a.Pixels()[i] == b.Pixels()[i]);
    return double(differing) / double(a.Pixels().size());
}

// The shipped packs by the names of their files, one test each so that they run side by side.
std::vector<std::string> ShippedPacks()
{
    std::vector<std::string> packs;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ISO_RESOURCES_DIR) / "Data", ec))
        if (entry.path().extension() == ".bytes")
            packs.push_back(entry.path().stem().string());
    std::sort(packs.begin(), packs.end());
    return packs.empty() ? std::vector<std::string>{"none"} : packs;
}

class EveryShippedPack : public ReplayExportTest, public ::testing::WithParamInterface<std::string>
{
};

// Every level of every shipped pack, as nobody has painted it yet: the film a real decoder reads
// ends on the finished picture, has no more frames than steps, and stays small enough to share.
TEST_P(EveryShippedPack, FilmsEndOnTheirPictureUnderTwoMegabytes)
{
    const auto& all = LevelFileMgr::GetAllLevelStringFile();
    const auto pack = all.find(GetParam());
    ASSERT_NE(pack, all.end()) << "no pack " << GetParam();
    const std::vector<std::string>& levels = pack->second;
    ASSERT_FALSE(levels.empty());
    std::size_t largest = 0;
    for (const std::string& name : levels)
    {
        std::string error;
        ASSERT_TRUE(scene->Build(name, error)) << error;
        SharedReplay replay;
        ASSERT_TRUE(ReplayExport::Make({}, replay, error)) << name << ": " << error;
        EXPECT_LT(replay.gif.size(), kMostBytes) << name;
        largest = std::max(largest, replay.gif.size());
        const ReadGif read = ReadWholeGif(replay.gif);
        ASSERT_EQ(read.error, "") << name;
        EXPECT_GT(replay.steps, 0u) << name;
        EXPECT_LE(static_cast<std::size_t>(read.frames), replay.steps) << name;
        EXPECT_EQ(static_cast<std::size_t>(read.frames), replay.frames) << name;
        const Image picture = DecodePng(replay.png);
        if (replay.colours <= GifFilm::kMaxColours)
            EXPECT_TRUE(read.last == picture) << name << ": the last frame is not the picture";
        else
            EXPECT_LT(DifferingShare(read.last, picture), 0.02)
                << name << ": " << replay.colours << " colours";
        // The finished picture stays on screen a second longer than any step.
        EXPECT_GE(read.delays.back(), ReplayExport::kHoldCentis) << name;
    }
    RecordProperty("largest_gif_bytes", static_cast<int>(largest));
}
INSTANTIATE_TEST_SUITE_P(Packs, EveryShippedPack, ::testing::ValuesIn(ShippedPacks()));

// The player's own order comes first: a film of their first painted tile shows that tile alone
// on the first frame, and a cell they never painted still ends up in the picture.
TEST_F(ReplayExportTest, PlayersStepsLeadAndTheRestFollows)
{
    std::string error;
    ASSERT_TRUE(scene->Build("40-1", error)) << error;
    ReplayData player;
    player.AddStep("One", "7,7");
    const ReplayFilm film(player, ReplayFilm::WholeLevel());
    const ReplayFilm whole(ReplayData{}, ReplayFilm::WholeLevel());
    EXPECT_EQ(film.StepCount(), whole.StepCount());
    EXPECT_TRUE(film.Render(film.StepCount()) == whole.Render(whole.StepCount()));
    // Nothing before the first step; the first step is the player's tile, not the bot's first.
    const Image empty = film.Render(0);
    EXPECT_FALSE(film.Render(1) == empty);
    EXPECT_FALSE(film.Render(1) == whole.Render(1));
}
} // namespace
