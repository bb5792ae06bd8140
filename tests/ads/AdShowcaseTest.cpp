/*
 * Checks the stock of pictures that adverts show: its order, its size limit, and how it fills from
 * the resource folder, from a folder of kept pictures and from levels finished during play. The
 * first test feeds the stock by hand, while the others go through Install, and one of them then
 * raises OnLevelFinished and runs frames until the picture has been taken. The stock, the resource
 * root, the game state and the finished-pack query are process-wide, so a test has to put them
 * back for the next one.
 */
#include "ads/AdShowcase.h"
#include "engine/core/Node.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
std::shared_ptr<const Sprite> Picture(const std::string& name)
{
    auto page = std::make_shared<Texture>(Image(2, 2), name);
    return std::make_shared<Sprite>(page, PixelRect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 2.0f, name);
}

// Keeps the order in which Pictures() hands the stock out, since the tests compare order as well
// as content.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const auto& p : AdShowcase::Pictures())
        names.push_back(p->Name());
    return names;
}
} // namespace

TEST(AdShowcase, KeepsTheNewestPicturesThoseOfPacksInPlayFirstAndTheShippedOnesLast)
{
    AdShowcase::Clear();
    AdShowcase::AddShippedPicture(Picture("shipped"));
    EXPECT_EQ(Names(), std::vector<std::string>{"shipped"});
    AdShowcase::AddFinishedPicture("1-1", Picture("a"));
    AdShowcase::AddFinishedPicture("10-2", Picture("b"));
    AdShowcase::AddFinishedPicture("1-1", Picture("c"));
    // The second picture for 1-1 replaced "a" and counts as the newest, so the order is oldest
    // first: b, then c. The shipped picture stays last although it was added first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "shipped"}));
    // Pack "10" is done: its picture stays in stock, behind those of packs still in play. Pack
    // "1" shares its first letter but not its id.
    GameResponse::SetBigLvFinishedQuery([](const std::string& id) { return id == "10"; });
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "shipped"}));
    GameResponse::SetBigLvFinishedQuery([](const std::string&) { return true; });
    // With both packs finished neither goes ahead of the other, and the order of adding decides
    // again.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "shipped"}));
    GameResponse::SetBigLvFinishedQuery(nullptr);

    // Fifteen pictures go in and the stock holds twelve, so p0 to p2 are dropped along with the
    // older b and c. That leaves p3 in front and p14 at index 11, with the shipped picture behind
    // them, outside the limit.
    for (size_t i = 0; i < AdShowcase::kMaxPictures + 3; ++i)
        AdShowcase::AddFinishedPicture("2-" + std::to_string(i + 1), Picture("p" + std::to_string(i)));
    auto names = Names();
    ASSERT_EQ(names.size(), AdShowcase::kMaxPictures + 1);
    EXPECT_EQ(names.front(), "p3");
    EXPECT_EQ(names[AdShowcase::kMaxPictures - 1], "p14");
    EXPECT_EQ(names.back(), "shipped");
    AdShowcase::Clear();
}

namespace
{
class AdShowcaseFolderTest : public EngineFixture
{
protected:
    // The process id in the folder name keeps test processes running at the same time apart, and
    // removing the folder first clears what an earlier run with the same id may have left.
    AdShowcaseFolderTest()
        : folder(std::filesystem::temp_directory_path() / ("iso_showcase_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // No shipped pictures unless a test puts some there.
        Resources::SetRoot(folder / "resources");
        AdShowcase::Clear();
    }
    ~AdShowcaseFolderTest() override
    {
        // Pictures may still be on their way to disk, so the wait has to come before the folder is
        // removed.
        AdShowcase::WaitForKeptPictures(10);
        AdShowcase::Clear();
        GameResponse::ClearAll();
        GameResponse::SetBigLvFinishedQuery(nullptr);
        GameState::SetState(GState::Loading);
        Resources::SetRoot({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};
} // namespace

TEST_F(AdShowcaseFolderTest, FinishedLevelsArePhotographedKeptAndDroppedWithTheirPack)
{
    Image kept(4, 4);
    kept.Fill({0, 200, 0, 255});
    WritePngFile(kept, (folder / "40-1.png").string());
    std::ofstream(folder / "40-2.png") << "not a picture";
    // A readable picture whose name is not a level name: it must not enter the stock, which the
    // single entry expected below confirms.
    WritePngFile(kept, (folder / "a b.png").string());
    AdShowcase::Install(folder);
    EXPECT_EQ(Names(), std::vector<std::string>{"40-1"});
    EXPECT_TRUE(Logged("40-2.png"));

    // The level on screen when it is finished: a red box in front of the game camera.
    Node* eye = engine.GetScene().CreateNode("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->isMainCamera = true;
    Image red(4, 4);
    red.Fill({255, 0, 0, 255});
    // Four pixels at one pixel per unit make a box four units wide, enough to cover the centre of
    // the view, where the pixel is read later.
    engine.GetScene().CreateNode("Tile")->AddComponent<SpriteRenderer>()->sprite = std::make_shared<Sprite>(
        std::make_shared<Texture>(std::move(red), "red"), PixelRect{0, 0, 4, 4}, Vec2{0.5f, 0.5f}, 1.0f);
    GameState::SetState(GState::Game);
    GameResponse::OnLevelFinished.Invoke("40-3", "40");
    EXPECT_EQ(Names().size(), 1u); // the last tile is still landing
    // One second of frames gives the delayed picture time to be taken.
    Frames(60, 1.0 / 60);
    ASSERT_EQ(Names(), (std::vector<std::string>{"40-1", "40-3"}));
    const Image& shot = AdShowcase::Pictures()[1]->GetTexture()->Pixels();
    EXPECT_EQ(shot.Get(AdShowcase::kPictureSize / 2, AdShowcase::kPictureSize / 2), (Rgba8{255, 0, 0, 255}));
    // The picture joins the stock before its file is sure to exist, so the file is looked for only
    // after this wait.
    ASSERT_TRUE(AdShowcase::WaitForKeptPictures(10));
    EXPECT_TRUE(std::filesystem::exists(folder / "40-3.png"));

    // Leaving the level before the picture is taken takes none.
    GameResponse::OnLevelFinished.Invoke("40-4", "40");
    // The state changes before a single frame has run, so the picture asked for above is still
    // pending when the level is left.
    GameState::SetState(GState::Map);
    Frames(60, 1.0 / 60);
    EXPECT_EQ(Names().size(), 2u);

    // The pack's last level is photographed too, and a finished pack keeps its pictures: the
    // stock never runs dry.
    GameResponse::SetBigLvFinishedQuery([](const std::string& id) { return id == "40"; });
    GameState::SetState(GState::Game);
    GameResponse::OnLevelFinished.Invoke("40-16", "40");
    Frames(60, 1.0 / 60);
    EXPECT_EQ(Names(), (std::vector<std::string>{"40-1", "40-3", "40-16"}));
    ASSERT_TRUE(AdShowcase::WaitForKeptPictures(10));
    EXPECT_TRUE(std::filesystem::exists(folder / "40-1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "40-16.png"));
}

TEST_F(AdShowcaseFolderTest, ShippedPicturesComeFromTheResourceFolderAndADamagedOneIsSkipped)
{
    const std::filesystem::path resources = Resources::Root();
    std::filesystem::create_directories(resources / AdShowcase::kShippedFolder);
    WritePngFile(Image(4, 4), (resources / AdShowcase::kShippedFolder / "meadow.png").string());
    std::ofstream(resources / AdShowcase::kShippedFolder / "broken.png") << "not a picture";
    AdShowcase::Install(folder / "kept");
    EXPECT_EQ(Names(), std::vector<std::string>{"Showcase/meadow"});
    EXPECT_TRUE(Logged("Showcase/broken"));
}

// Before the player has finished a picture of their own, the adverts show the game's real
// pictures, varied: the finale of every shipped pack, finished, beside the meadow scene.
TEST_F(AdShowcaseFolderTest, TheShippedPicturesAreEveryPacksFinaleAndTheMeadow)
{
    Resources::SetRoot(ISO_RESOURCES_DIR);
    AdShowcase::Install({});
    std::vector<std::string> names = Names();
    // The order of loading is not part of the check, so both sides are in text order. There "4-11"
    // comes before "40-6", because a hyphen sorts before a digit, and "40-6" comes before "5-16".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Showcase/1-6", "Showcase/2-11", "Showcase/3-16", "Showcase/4-11",
                                        "Showcase/40-6", "Showcase/5-16", "Showcase/6-16", "Showcase/7-16",
                                        "Showcase/8-16", "Showcase/meadow"}));
    for (const auto& picture : AdShowcase::Pictures())
        EXPECT_EQ(picture->GetTexture()->Width(), 600) << picture->Name();
}
