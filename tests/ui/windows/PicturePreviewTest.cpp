// The picture on the "My pictures" card: kept between pack-list builds, drawn again when the
// picture it shows changes.
#include "ui/windows/PicturePreview.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "level/codec/GTileFile.h"
#include "level/codec/LevelMapFile.h"
#include "level/runtime/LevelFileMgr.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"
#include "worldmap/mypictures/MyPicturesPack.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace
{
class PicturePreviewCardTest : public EngineFixture
{
protected:
    PicturePreviewCardTest() { LevelFileMgr::Clear(); }
    ~PicturePreviewCardTest() override { LevelFileMgr::Clear(); }

    // A level of the player's pack whose ground is one colour, with `other` on the cell 0,0.
    static std::unique_ptr<ISOMapFile> Ground(const std::string& colour, const std::string& other)
    {
        auto level = std::make_unique<ISOMapFile>();
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                level->GetGroundAllTile().insert_or_assign(
                    fmt::format("{0},{1}", x, y),
                    std::make_unique<GTileFile>(1, x + y == 0 ? other : colour));
        return level;
    }
    static LevelMapFile& Pack()
    {
        auto& packs = LevelFileMgr::GetAllLevelMapFile();
        auto& pack = packs[MyPicturesPack::PackName()];
        if (!pack)
            pack = LevelMapFile::CreateLevelFile(MyPicturesPack::PackName());
        return *pack;
    }
    static const Image& Pixels(const std::shared_ptr<const Sprite>& card)
    {
        return card->GetTexture()->Pixels();
    }

    KeyValueStore store;
    FreshGameWorld world{engine, store};
};
} // namespace

TEST_F(PicturePreviewCardTest, TheKeptCardIsTheFreshPictureAndFollowsWhatTheCardShows)
{
    // No pictures yet: the framed sample, kept from one build to the next.
    const auto sample = PicturePreview::Card();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(PicturePreview::Card(), sample);
    EXPECT_EQ(Pixels(sample), PicturePreview::CardPicture(PicturePreview::Sample()));

    // A first picture replaces the sample.
    Pack().AddLevelData("900-1", Ground("grass", "grass"));
    const auto first = PicturePreview::Card();
    EXPECT_NE(Pixels(first), Pixels(sample));
    EXPECT_EQ(Pixels(first),
              PicturePreview::CardPicture(PicturePreview::ColoursOf(*Pack().GetLevelData("900-1"))));
    EXPECT_EQ(PicturePreview::Card(), first);

    // A newer picture that differs in one cell only shows, and so does its removal.
    Pack().AddLevelData("900-2", Ground("grass", "sky"));
    const auto second = PicturePreview::Card();
    EXPECT_NE(Pixels(second), Pixels(first));
    EXPECT_EQ(Pixels(second),
              PicturePreview::CardPicture(PicturePreview::ColoursOf(*Pack().GetLevelData("900-2"))));
    Pack().RemoveLevel("900-2");
    EXPECT_EQ(Pixels(PicturePreview::Card()), Pixels(first));

    // The last picture gone, the sample is back.
    LevelFileMgr::Clear();
    EXPECT_EQ(Pixels(PicturePreview::Card()), Pixels(sample));
}
