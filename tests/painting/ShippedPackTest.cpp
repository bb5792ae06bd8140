#include "PaintingFixture.h"
#include "painting/LevelRunner.h"

#include <filesystem>

namespace
{
class ShippedPackTest : public PaintingFixture
{
protected:
    ShippedPackTest() { GameState::SetState(GState::MapUI); }

    // Opens the level and lets the bot paint it; the bot's last line, or none after `maxFrames`.
    std::string Autoplay(const std::string& name, int maxFrames = 5000)
    {
        LevelRunner* runner = LevelRunner::OpenLevel(name);
        AutoPainter* bot = AutoPainter::Create();
        std::string last;
        bot->report = [&](const std::string& line) { last = line; };
        for (int i = 0; i < maxFrames && last.find("replayed") == std::string::npos; ++i)
            Step();
        // Another level may follow in this engine; the quit request only matters to a real run.
        DestroyImmediate(runner->GetNode());
        DestroyImmediate(bot->GetNode());
        GameState::SetState(GState::MapUI);
        return last;
    }
};

TEST_F(ShippedPackTest, EveryLevelOfPack40CanBePaintedThroughThePointer)
{
    if (!std::filesystem::exists(std::filesystem::path(ISO_RESOURCES_DIR) / "Data" / "40.bytes"))
        GTEST_SKIP() << "the level packs are not built";
    const std::vector<std::string> levels = LoadShippedPacks("40");
    ASSERT_FALSE(levels.empty());
    for (const std::string& name : levels)
    {
        EXPECT_EQ(Autoplay(name), "autoplay: " + name + " finished and replayed");
        const MapRecord* record = mgr->GameUserData()->GetMapRecord().GetLevelRecord(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_TRUE(record->isFinish) << name;
    }
    EXPECT_EQ(mgr->GameUserData()->GetMapRecord().totalFinishedLvNum, static_cast<int>(levels.size()));
    for (const auto& [level, line] : logs)
        EXPECT_NE(level, LogLevel::Error) << line;
}
} // namespace
