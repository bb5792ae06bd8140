/*
 * Tests how a level is built from its configuration and then shown, for play or as a preview. The
 * tests have mgr build a level, then inspect its tiles, decorations, cameras and records through
 * PaintingFixture and the static TileMgr tables. Level 3-2 is the usual subject: 64 ground tiles,
 * three in the second layer and one in the third. Part and RecordWithLayers read what the last
 * build left behind, so a build has to come first. Static hooks and pointers to locals are set
 * back to null before the test that set them ends.
 */
#include "PaintingFixture.h"
#include "engine/core/Application.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/runtime/LoadTaskPool.h"
#include "painting/ISoundOutput.h"
#include "painting/MapTypeConvert.h"
#include "player/RecordJson.h"

namespace
{
class LevelBuildTest : public PaintingFixture
{
protected:
    // Searches the parts of all layers and returns the first whose node has this name, or null
    // when none does.
    ISOSceneData* Part(const std::string& name) const
    {
        for (auto& [key, parts] : TileMgr::GetAllMapScenePart())
            for (ISOSceneData* part : parts)
                if (part->GetNode()->Name() == name)
                    return part;
        return nullptr;
    }
    // A record of the built level with the first `layers` layers painted.
    MapRecord RecordWithLayers(const std::string& name, int layers)
    {
        // Layer flags and isPaintedOneGrid are left untouched here. When a test finds one of them
        // true after BeforePaint or ShowMapPreview, that call has worked it out from the tiles and
        // numbers below.
        MapRecord record;
        record.levelName = name;
        for (int i = 0; i < 3; ++i)
        {
            // A layer counts as painted when i < layers: with layers = 2, the tiles of the first
            // two keys are recorded as painted and those of the third as unpainted. Each number's
            // flag gets the same value as its tiles, so the record agrees with itself.
            const std::string key = mgr->AllTileKeys[static_cast<size_t>(i)];
            for (ISOTileData* tile : Tiles(key))
            {
                const std::string number = std::to_string(tile->number);
                record.checkColDict[key][number].push_back({tile->iso_pos_str(), i < layers});
                record.numberFinishedDict[key].Set(number, i < layers);
            }
        }
        return record;
    }
};

TEST(MapTypeConvertTest, BothWaysAreTotal)
{
    EXPECT_EQ(ConvertMapTypeToTileKey(MapType::MapGround), "One");
    EXPECT_EQ(ConvertMapTypeToTileKey(MapType::MapScene), "Two");
    EXPECT_EQ(ConvertMapTypeToTileKey(MapType::MapScene2), "Three");
    // Input outside the three pairs falls back to the ground: enum value 7 gives One, and further
    // down Scene1, a key for decorations and not for tiles, gives MapGround.
    EXPECT_EQ(ConvertMapTypeToTileKey(static_cast<MapType>(7)), "One");
    EXPECT_EQ(ConvertTileKeyToMapType("One"), MapType::MapGround);
    EXPECT_EQ(ConvertTileKeyToMapType("Two"), MapType::MapScene);
    EXPECT_EQ(ConvertTileKeyToMapType("Three"), MapType::MapScene2);
    EXPECT_EQ(ConvertTileKeyToMapType("Scene1"), MapType::MapGround);
    EXPECT_EQ(ConvertTileKeyToMapType(""), MapType::MapGround);
}

TEST_F(LevelBuildTest, ALevelForPlayIsHiddenAndHittableUntilShown)
{
    Node* base = mgr->LoadConfigToCreateMap("3-2", false, false, true, false);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(mgr->ActiveNumber, -1);
    EXPECT_EQ(mgr->curLvName, "3-2");
    ASSERT_EQ(Tiles("One").size(), 64u);
    EXPECT_EQ(Tiles("Two").size(), 3u);
    EXPECT_EQ(Tiles("Three").size(), 1u);
    for (const char* key : {"One", "Two", "Three"})
        for (ISOTileData* tile : Tiles(key))
        {
            // Hidden means a scale of zero here; the tile has its trigger collider from the start
            // all the same.
            EXPECT_EQ(tile->GetNode()->LocalScale().x, 0.0f) << key << " " << tile->iso_pos_str();
            ASSERT_NE(tile->m_collider, nullptr) << key << " " << tile->iso_pos_str();
            EXPECT_TRUE(tile->m_collider->isTrigger);
            EXPECT_EQ(tile->TileKey, key);
        }
    EXPECT_EQ(TileAt("One", 4, 0)->number, 5);
    EXPECT_EQ(TileAt("Two", 4, 4)->number, 3);
}

TEST_F(LevelBuildTest, ScenePartsLinkToTheirOwnLayerAndKeepTemplateValuesForZeroSizes)
{
    mgr->LoadConfigToCreateMap("3-2", false, false, true, false);
    ISOSceneData* boat = Part("boat_row");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->SceneKey, "Scene2");
    // Layers Two and Three both have a tile at 3,4, so the position alone does not settle the
    // link. It has to follow the part's layer, Scene2 to Three, and the tile must list the part in
    // return.
    EXPECT_EQ(boat->linkTile, TileAt("Three", 3, 4));
    EXPECT_TRUE(TileAt("Three", 3, 4)->GetScenes().Contains(boat));
    EXPECT_FALSE(TileAt("Two", 3, 4)->GetScenes().Contains(boat));

    ISOSceneData* tree = Part("tree_oak");
    EXPECT_EQ(tree->initScale, 1.0f);
    EXPECT_EQ(tree->GetNode()->LocalScale().x, 1.0f);
    EXPECT_EQ(tree->defaultSp->sortingOrder, 10);
    ISOSceneData* house = Part("house_red");
    EXPECT_EQ(house->initScale, 1.5f);
    EXPECT_EQ(house->GetNode()->LocalScale().y, 1.5f);
    EXPECT_EQ(house->defaultSp->sortingOrder, 12);
    EXPECT_EQ(house->initPos.x, 0.2f);
    // A decoration can stand on no tile; its link is then null, and code that follows linkTile has
    // to allow for that.
    EXPECT_EQ(Part("bush")->linkTile, nullptr);
}

TEST_F(LevelBuildTest, EachNumberTakesThePictureMetFirst)
{
    mgr->LoadConfigToCreateMap("3-2", true, false, false, false);
    const GameMgr::NumberPics expectOne{{"1", "grass"}, {"4", "sea"}, {"5", "sand"}};
    const GameMgr::NumberPics expectTwo{{"2", "tree_oak"}, {"3", "house_red"}};
    const GameMgr::NumberPics expectThree{{"6", "boat_row"}};
    EXPECT_EQ(*mgr->GetNumberPicDict("One"), expectOne);
    EXPECT_EQ(*mgr->GetNumberPicDict("Two"), expectTwo);
    EXPECT_EQ(*mgr->GetNumberPicDict("Three"), expectThree);
    // An unknown key gives null, whereas a known layer without pictures gives an empty map, as the
    // 9-1 build below shows.
    EXPECT_EQ(mgr->GetNumberPicDict("Scene1"), nullptr);

    // The next build starts the pictures afresh.
    mgr->LoadConfigToCreateMap("9-1", true, false, false, false);
    EXPECT_TRUE(mgr->GetNumberPicDict("One")->empty());
}

TEST_F(LevelBuildTest, AnUnknownLevelGivesAnEmptyLevelBase)
{
    for (const char* name : {"9-1", "3-99"})
    {
        // Cleared on each pass, so that the log line and the error count belong to this name
        // alone.
        logs.clear();
        Node* base = mgr->LoadConfigToCreateMap(name, false, false, true, false);
        ASSERT_NE(base, nullptr) << name;
        EXPECT_EQ(TileMgr::GetMapScenePart("Scene1")->Count(), 0u);
        EXPECT_TRUE(Logged(std::string("加载SmallMap name:") + name));
        EXPECT_EQ(CountLogged(LogLevel::Error), 0) << name;
    }
}

TEST_F(LevelBuildTest, TheAwaitableBuildRunsInALaterFrameAndRecyclesItsTask)
{
    Task<Node*> build = mgr->LoadConfigToCreateMapAsync("3-2", false, false, true, false);
    // The call itself completes nothing; the result is there after one frame, and by then the task
    // has also left the pool's running count.
    EXPECT_FALSE(build.IsCompleted());
    Frame();
    ASSERT_TRUE(build.IsCompleted());
    EXPECT_EQ(build.Result(), TileMgr::instance->LevelBase());
    EXPECT_EQ(MapLoadTaskMgr::Instance()->RunningCount(), 0u);
}

TEST_F(LevelBuildTest, ProgressCountsOneThirdPerLayer)
{
    MapRecord record;
    mgr->curMapRecord = &record;
    mgr->RestTileNum();
    mgr->allTileNumDict["One"] = 64;
    mgr->allTilePaintedNumDict["One"] = 16;
    EXPECT_FLOAT_EQ(mgr->CaculatePaintedProgress(), 16.0f / 64 / 3);

    // A finished layer is worth a full third even though the ground still counts 16 of 64. The
    // second layer adds 10 / 40 / 3, so 1/3 + 1/12 = 5/12.
    record.groundFinished = true;
    mgr->allTileNumDict["Two"] = 40;
    mgr->allTilePaintedNumDict["Two"] = 10;
    EXPECT_FLOAT_EQ(mgr->CaculatePaintedProgress(), 5.0f / 12.0f);

    record.scene1Finished = true;
    // A layer with zero tiles must add nothing instead of dividing by zero, which leaves exactly
    // the two finished thirds.
    mgr->allTileNumDict["Three"] = 0;
    EXPECT_FLOAT_EQ(mgr->CaculatePaintedProgress(), 2.0f / 3.0f);
    record.isFinish = true;
    EXPECT_FLOAT_EQ(mgr->CaculatePaintedProgress(), 1.0f);
    // Without a current record the progress is 0. The reset is also needed because record is a
    // local, and curMapRecord must not point at it after the test.
    mgr->curMapRecord = nullptr;
    EXPECT_FLOAT_EQ(mgr->CaculatePaintedProgress(), 0.0f);
}

TEST_F(LevelBuildTest, CamerasFrameTheLevelAndThePack)
{
    UserRecord::SetPackLevelSource(
        [](const std::string& bigLv) {
            return bigLv == "3" ? std::vector<std::string>{"3-1", "3-2", "3-3", "3-4"}
                                : std::vector<std::string>{};
        });
    mgr->AdapterGameView(3);
    // No level is built: the bare grid (8 units wide, its blocks hanging to -5.203125) fills the
    // screen's width but for a 3 % margin on each side, centred.
    const float width = static_cast<float>(Application::screenWidth());
    const float height = static_cast<float>(Application::screenHeight());
    // orthographicSize is half the view's height in world units, hence the factor 2. On a screen
    // 1000 pixels wide, the 8 units of the grid should then take 940 pixels, give or take half a
    // pixel.
    const float pixelsPerUnit = height / (2 * camera->orthographicSize);
    EXPECT_NEAR(8 * pixelsPerUnit, width * 0.94f, 0.5f);
    EXPECT_FLOAT_EQ(mgr->cachedCameraSize, camera->orthographicSize);
    EXPECT_NEAR(camera->GetNode()->Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(camera->GetNode()->Position().y, -5.203125f / 2, 1e-5f);

    mgr->AdapterMapView(0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20.0f);
    EXPECT_EQ(camera->GetNode()->Position().y, -8.2f);
    mgr->AdapterMapView(3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
    mgr->AdapterMapView(5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20.0f);
    UserRecord::SetPackLevelSource(nullptr);
}

TEST_F(LevelBuildTest, MusicAndSoundFollowThePlayersSwitches)
{
    // Writes each call down as text, so order and arguments are compared in one go. std::to_string
    // prints a float with six decimals, which is why volume 1 is expected as 1.000000.
    struct Recorder : ISoundOutput
    {
        std::vector<std::string> played;
        void PlayMusic(const std::string& name, float volume) override
        {
            played.push_back("music " + name + " " + std::to_string(volume));
        }
        void StopMusic() override { played.push_back("stop"); }
        void PlayEffect(const std::string& name, float volume) override
        {
            played.push_back("effect " + name + " " + std::to_string(volume));
        }
    } output;
    mgr->SetSoundOutput(&output);
    CommonRecord& settings = mgr->GameUserData()->GetCommonRecord();
    settings.Sound(false);
    settings.Miusc(false);
    mgr->PlaySound("note3");
    mgr->PlayMiusc("background_map");
    EXPECT_TRUE(output.played.empty());
    settings.Sound(true);
    settings.Miusc(true);
    mgr->PlaySound("note3");
    mgr->PlayMiusc("background_map");
    mgr->StopMiusc();
    const std::vector<std::string> expected{"effect note3 1.000000", "music background_map 1.000000", "stop"};
    EXPECT_EQ(output.played, expected);
    // The output is a local of this test, so the manager must let go of it before it is destroyed.
    mgr->SetSoundOutput(nullptr);
}

TEST_F(LevelBuildTest, ShowMapSweepsEveryRevealedLayerAndFinishesWithTheLast)
{
    mgr->LoadConfigToCreateMap("3-2", false, false, true, false);
    MapRecord record = RecordWithLayers("3-2", 2);
    // The record has to be stored before BeforePaint, which picks it up as curMapRecord and sets
    // scene1Finished from it.
    mgr->GameUserData()->GetMapRecord().m_MapRecord.Set("3-2", record);
    mgr->BeforePaint();
    ASSERT_TRUE(mgr->curMapRecord->scene1Finished);
    ASSERT_FALSE(mgr->curMapRecord->isFinish);
    int finished = 0;
    mgr->ShowMap([&] { ++finished; });
    Frames(12);
    // After 12 frames the sweep is still under way: the tile at 7,0 is not shown and the callback
    // has not run. By frame 42 it must have run once in total, not once per layer.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(TileAt("One", 7, 0)->IsAct);
    Frames(30);
    EXPECT_EQ(finished, 1);
    for (const char* key : {"One", "Two", "Three"})
        for (ISOTileData* tile : Tiles(key))
        {
            EXPECT_TRUE(tile->IsAct) << key << " " << tile->iso_pos_str();
            EXPECT_FLOAT_EQ(tile->GetNode()->LocalScale().x, 1.0f) << key << " " << tile->iso_pos_str();
        }
    // Painted decorations come back at their own size; the ground keeps no taps in this layer.
    EXPECT_FLOAT_EQ(Part("house_red")->GetNode()->LocalScale().x, 1.5f);
    EXPECT_FALSE(TileAt("One", 2, 2)->m_collider->Enabled());
    EXPECT_TRUE(TileAt("Three", 3, 4)->m_collider->Enabled());
}

TEST_F(LevelBuildTest, PreviewShowsThePaintedPartInColourAndTheRestGrey)
{
    mgr->LoadConfigToCreateMap("3-1", true, false, false, false);
    mgr->ShowMapPreview();
    EXPECT_EQ(mgr->curMapRecord, nullptr);
    for (ISOTileData* tile : Tiles("One"))
    {
        EXPECT_EQ(tile->colorSp->color.a, 0.0f) << "grey " << tile->iso_pos_str();
        EXPECT_FALSE(tile->number1Sp->Enabled());
    }
    EXPECT_FALSE(TileAt("Two", 1, 1)->GetNode()->ActiveSelf());
    EXPECT_EQ(Part("tree_oak")->defaultSp->color.a, 0.0f);

    mgr->LoadConfigToCreateMap("3-2", true, false, false, false);
    mgr->GameUserData()->GetMapRecord().m_MapRecord.Set("3-2", RecordWithLayers("3-2", 1));
    mgr->ShowMapPreview();
    ASSERT_NE(mgr->curMapRecord, nullptr);
    EXPECT_TRUE(mgr->curMapRecord->isPaintedOneGrid);
    for (ISOTileData* tile : Tiles("One"))
        EXPECT_EQ(tile->colorSp->color.a, 1.0f) << "colour " << tile->iso_pos_str();
    EXPECT_FALSE(TileAt("Two", 4, 4)->GetNode()->ActiveSelf());
    EXPECT_EQ(Part("house_red")->defaultSp->color.a, 0.0f);
    EXPECT_EQ(Part("bush")->defaultSp->color.a, 1.0f);
}
// Browsing a pack previews every picture of it: a preview that finds a loaded record whole leaves
// it unchanged for the saves, one that repairs it has it written afresh.
TEST_F(LevelBuildTest, APreviewLeavesAWholeRecordUnchangedAndARepairedOneIsSaved)
{
    UserData& user = *mgr->GameUserData();
    mgr->LoadConfigToCreateMap("3-2", true, false, false, false);
    MapRecord whole = RecordWithLayers("3-2", 1);
    // The preview sets this flag itself when it finds painted tiles, and that would count as a
    // change. Setting it beforehand leaves the preview nothing to correct.
    whole.isPaintedOneGrid = true;
    MapRecord damaged = whole;
    // A copy of the key, since the erase below removes the entry it came from.
    const std::string lost = damaged.numberFinishedDict["One"].begin()->first;
    damaged.numberFinishedDict["One"].Erase(lost);
    for (const auto& [record, keptUnchanged] : {std::pair{whole, true}, std::pair{damaged, false}})
    {
        user.GetMapRecord().m_MapRecord.Set("3-2", record);
        user.SaveUserData();
        user.LoadUserData();
        mgr->LoadConfigToCreateMap("3-2", true, false, false, false);
        mgr->ShowMapPreview();
        // Checked before the next save, so the answer reflects the preview alone. A result other
        // than 0 means the record still counts as unchanged since it was loaded.
        EXPECT_EQ(user.GetMapRecord().m_MapRecord.UnchangedSince("3-2") != 0, keptUnchanged);
        user.SaveUserData();
        EXPECT_EQ(store.GetText(UserData::UserMapRecord_Key), RecordJson::Write(user.GetMapRecord()));
        EXPECT_TRUE(user.FindLevelRecord("3-2")->IsNumberFinished("One", lost)) << "the lost flag is back";
    }
}
} // namespace

TEST_F(LevelBuildTest, TileDigitsReadAtFourteenPointsInTheFramedViewOfAPhone)
{
    mgr->LoadConfigToCreateMap("3-2", false, false, true, false);
    mgr->AdapterGameView(3);
    // A point is two pixels of a 1080-pixel-wide phone; the glyph is the sprite less its rim.
    const float pixelsPerUnit = Application::screenHeight() / (2 * camera->orthographicSize);
    // A 1080-pixel width is 540 points, whatever the test screen measures. If it is 1080 wide, a
    // pixel is half a point and a digit must be at least 28 pixels tall.
    const float pointsPerPixel = 540.0f / static_cast<float>(Application::screenWidth());
    int digits = 0;
    for (ISOTileData* tile : Tiles("One"))
    {
        const SpriteRenderer* digit = tile->number1Sp;
        ASSERT_NE(digit, nullptr);
        // Tiles without a digit picture are skipped, so the count after the loop makes sure that
        // at least one digit was measured.
        if (!digit->sprite)
            continue;
        const float glyph = (digit->sprite->Rect().h - 2) / digit->sprite->PixelsPerUnit();
        EXPECT_GE(glyph * digit->GetNode()->LocalScale().y * pixelsPerUnit * pointsPerPixel, 14.0f);
        ++digits;
    }
    EXPECT_GT(digits, 0);
}
