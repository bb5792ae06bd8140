/*
 * Tests the rules of painting: which taps and drags count, what they cost in buckets, how numbers,
 * layers and the level finish, and how a reopened or damaged record is put right. The fixture
 * listens to the GameResponse hub from its constructor and notes events as text, so a test can
 * compare whole sequences. A typical test opens a level, picks a number with HighLightTiles, taps
 * tiles, then checks tiles, record, buckets and events together. Reveal brings up the next layer
 * before its tiles are tapped, and Reopen opens the level again from the record left behind.
 */
#include "PaintingFixture.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "painting/MapTypeConvert.h"

#include <functional>

namespace
{
// Every hub event the painting rules raise, in the order raised.
class PaintRulesTest : public PaintingFixture
{
protected:
    PaintRulesTest()
    {
        GameResponse::OnMapStart.Add(Delegate<MapRecord&>::Keyed(
            this, 1, [this](MapRecord& r) { events.push_back("start " + *r.levelName); }));
        GameResponse::OnBeginPaintedProgress.Add(Delegate<float>::Keyed(
            this, 2, [this](float p) { events.push_back("begin " + std::to_string(p)); }));
        GameResponse::OnPaintedProgress.Add(Delegate<float>::Keyed(this, 3,
                                                                   [this](float p)
                                                                   {
                                                                       // The amounts are kept apart as floats and events
                                                                       // gets the bare word, so order can be compared as
                                                                       // text and amounts with a float tolerance.
                                                                       progress.push_back(p);
                                                                       events.push_back("progress");
                                                                   }));
        GameResponse::OnNumberFinished.Add(Delegate<MapType, int>::Keyed(
            this, 4,
            [this](MapType t, int n)
            { events.push_back("number " + ConvertMapTypeToTileKey(t) + " " + std::to_string(n)); }));
        GameResponse::OnTileLayerFinshed.Add(Delegate<MapType>::Keyed(
            this, 5, [this](MapType t) { events.push_back("layer " + ConvertMapTypeToTileKey(t)); }));
        GameResponse::OnLevelFinished.Add(Delegate<const std::string&, const std::string&>::Keyed(
            this, 6,
            [this](const std::string& lv, const std::string& big)
            { events.push_back("level " + lv + " " + big); }));
        GameResponse::OnPaintBucketPoor.Add(Delegate<>::Keyed(this, 7, [this] { events.push_back("poor"); }));
    }

    std::vector<std::string> Without(const std::string& prefix) const
    {
        // rfind with start 0 can match only at the front, which makes this a starts-with test: the
        // prefix progress drops the events raised for single tiles, while number One 4 stays.
        std::vector<std::string> kept;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) != 0)
                kept.push_back(e);
        return kept;
    }
    void Reveal(MapType next)
    {
        mgr->ShowMapSceneEmpty(next);
        Frames(60);
    }
    // The level's record as a later run would load it.
    void Reopen(const std::string& name)
    {
        events.clear();
        OpenLevel(name);
    }

    std::vector<std::string> events;
    std::vector<float> progress;
};

TEST_F(PaintRulesTest, AFirstOpeningCreatesTheRecordAndNothingPaintsBeforeAColourIsChosen)
{
    OpenLevel("3-2");
    const std::vector<std::string> opened{"start 3-2", "begin " + std::to_string(0.0f)};
    EXPECT_EQ(events, opened);
    MapRecord* record = mgr->GameUserData()->GetMapRecord().GetLevelRecord("3-2");
    // The current record must be the very object held in the user data, not a copy, or painting
    // would not reach what is saved.
    ASSERT_EQ(record, mgr->GetMapRecord());
    EXPECT_EQ(record->checkColDict["One"]["1"].size(), 16u);
    EXPECT_EQ(record->checkColDict["One"]["5"].size(), 32u);
    EXPECT_EQ(record->checkColDict["Two"]["2"].size(), 2u);
    EXPECT_EQ(record->numberFinishedDict["Three"].Size(), 1u);
    EXPECT_FALSE(*record->numberFinishedDict["One"].Find("4"));
    // Despite its name, this set holds the numbers still to be finished: all three of the ground
    // at the start.
    EXPECT_EQ(*mgr->GetCheckColFInishedDict("One"), (std::set<int32_t>{1, 4, 5}));
    EXPECT_EQ(mgr->allTileNumDict["One"], 64);
    EXPECT_EQ(mgr->allTileNumDict["Two"], 3);
    EXPECT_EQ(mgr->RuningMapType(), MapType::MapGround);

    EXPECT_EQ(mgr->ActiveNumber, -1);
    const int before = Buckets();
    Tap(TileAt("One", 0, 0));
    EXPECT_FALSE(TileAt("One", 0, 0)->isColor);
    EXPECT_EQ(Buckets(), before);
}

TEST_F(PaintRulesTest, ATapPaintsOneTileOfTheChosenNumberAndRecordsIt)
{
    OpenLevel("3-2");
    mgr->HighLightTiles(4, MapType::MapGround);
    EXPECT_EQ(TileAt("One", 2, 0)->defaultSp->color.b, Color::FromBytes(255, 235, 4).b);
    EXPECT_EQ(TileAt("One", 0, 0)->defaultSp->color.b, 1.0f);
    const int before = Buckets();

    Tap(TileAt("One", 0, 0));
    EXPECT_FALSE(TileAt("One", 0, 0)->isColor) << "number 1 is not chosen";
    // The interface takes a tap over it; the picture below never hears of it.
    const Vec2 at = At(TileAt("One", 2, 3));
    // Answers true for any position, so the press and release belong to the interface. The hook is
    // static and has to be removed before the next tap can reach the picture.
    Input::SetPointerOverUITest([](Vec2) { return true; });
    PointerFrame(PointerEvent::Kind::Down, at);
    PointerFrame(PointerEvent::Kind::Up, at);
    Input::SetPointerOverUITest(nullptr);
    EXPECT_FALSE(TileAt("One", 2, 3)->isColor) << "the tap was over the interface";
    EXPECT_EQ(Buckets(), before);
    Tap(TileAt("One", 2, 3));
    EXPECT_TRUE(TileAt("One", 2, 3)->isColor);
    EXPECT_EQ(Buckets(), before - 1);
    EXPECT_EQ(mgr->allTilePaintedNumDict["One"], 1);
    // One tap reports progress once: 1 of 64 tiles in a layer worth a third, about 0.0052.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 64 / 3);
    const auto& tiles = mgr->GetMapRecord()->checkColDict["One"]["4"];
    EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), [](const TileRecord& r) { return r.isCol; }), 1);
    EXPECT_EQ(*GameReplay::Instance()->m_LvReplayData.GetLevelPaintedStep("3-2").GetPaintedSteps("One"),
              (std::vector<std::string>{"2,3"}));

    // A painted tile takes no second bucket.
    Tap(TileAt("One", 2, 3));
    EXPECT_EQ(Buckets(), before - 1);
}

TEST_F(PaintRulesTest, InColourBlindModeTheHighlightedTilesCarryTheirNumbersGlyphBesideTheDigit)
{
    OpenLevel("3-2");
    ISOTileData* lit = TileAt("One", 2, 3);
    // Taken before any highlight, as the reference for where a digit stands without a glyph.
    const Vec3 digitAt = lit->number1Sp->GetNode()->LocalPosition();
    mgr->HighLightTiles(4, MapType::MapGround);
    for (ISOTileData* tile : Tiles("One"))
        EXPECT_EQ(tile->Glyph(), nullptr) << "the switch is off";

    mgr->GameUserData()->GetCommonRecord().ColourBlind(true);
    mgr->HighLightTiles(4, MapType::MapGround);
    for (ISOTileData* tile : Tiles("One"))
    {
        const SpriteRenderer* glyph = tile->Glyph();
        ASSERT_EQ(glyph != nullptr, tile->number == 4) << tile->iso_pos_str();
        if (glyph)
        {
            EXPECT_EQ(glyph->sprite->Name(), "glyph_4");
        }
    }
    // The glyph stands left of the digit, which moves right to make room; both stay on the tile.
    const float glyphX = lit->Glyph()->GetNode()->LocalPosition().x;
    const float digitX = lit->number1Sp->GetNode()->LocalPosition().x;
    EXPECT_LT(glyphX, digitAt.x);
    EXPECT_GT(digitX, digitAt.x);
    // The two x values average to the digit's old place, so the pair stays centred. The sum may be
    // off by 0.05, the midpoint therefore by 0.025.
    EXPECT_LT(std::abs(glyphX + digitX - 2 * digitAt.x), 0.05f);
    EXPECT_EQ(lit->Glyph()->sortingOrder, lit->number1Sp->sortingOrder);

    Tap(lit);
    EXPECT_TRUE(lit->isColor);
    EXPECT_EQ(lit->Glyph(), nullptr) << "a painted tile shows its colour, no glyph";
    // Moving the highlight to number 1 must undo the one on number 4: its unpainted tiles lose the
    // glyph and their digits return to the starting x.
    mgr->HighLightTiles(1, MapType::MapGround);
    EXPECT_EQ(TileAt("One", 2, 0)->Glyph(), nullptr);
    EXPECT_FLOAT_EQ(TileAt("One", 2, 0)->number1Sp->GetNode()->LocalPosition().x, digitAt.x);
    ASSERT_NE(TileAt("One", 0, 0)->Glyph(), nullptr);
    EXPECT_EQ(TileAt("One", 0, 0)->Glyph()->sprite->Name(), "glyph_1");

    mgr->GameUserData()->GetCommonRecord().ColourBlind(false);
    mgr->HighLightTiles(1, MapType::MapGround);
    EXPECT_EQ(TileAt("One", 0, 0)->Glyph(), nullptr);
}

TEST_F(PaintRulesTest, ADragPaintsEachTileOnceAndTheLastBucketStopsIt)
{
    OpenLevel("3-2");
    mgr->HighLightTiles(1, MapType::MapGround);
    // With one bucket, the press paints 0,0 and uses it up. The two moves and the plain frame
    // after them each meet an unpainted tile of number 1 and raise poor, which makes three.
    SetBuckets(1);
    PointerFrame(PointerEvent::Kind::Down, At(TileAt("One", 0, 0)));
    PointerFrame(PointerEvent::Kind::Move, At(TileAt("One", 0, 1)));
    PointerFrame(PointerEvent::Kind::Move, At(TileAt("One", 0, 2)));
    Step();
    PointerFrame(PointerEvent::Kind::Up, At(TileAt("One", 0, 2)));
    EXPECT_TRUE(TileAt("One", 0, 0)->isColor);
    EXPECT_FALSE(TileAt("One", 0, 1)->isColor);
    EXPECT_FALSE(TileAt("One", 0, 2)->isColor);
    EXPECT_EQ(Buckets(), 0);
    // Once per frame held over a matching unpainted tile; the release paints nothing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "poor"), 3);

    // Number 1 is still chosen, since running out of buckets does not clear the choice. Press and
    // move paint one tile each, 10 - 2 = 8, and the release over a painted tile costs nothing.
    SetBuckets(10);
    PointerFrame(PointerEvent::Kind::Down, At(TileAt("One", 0, 1)));
    PointerFrame(PointerEvent::Kind::Move, At(TileAt("One", 0, 2)));
    PointerFrame(PointerEvent::Kind::Up, At(TileAt("One", 0, 2)));
    EXPECT_TRUE(TileAt("One", 0, 1)->isColor);
    EXPECT_TRUE(TileAt("One", 0, 2)->isColor);
    EXPECT_EQ(Buckets(), 8);
}

TEST_F(PaintRulesTest, NumbersAndLayersFinishInOrderWithTheirEvents)
{
    OpenLevel("3-2");
    events.clear();
    PaintNumber(4, "One");
    EXPECT_EQ(Without("progress"), (std::vector<std::string>{"number One 4"}));
    EXPECT_TRUE(*mgr->GetMapRecord()->numberFinishedDict["One"].Find("4"));
    // Finishing a number leaves it chosen; the choice goes back to -1 when the whole layer is
    // done, as checked further down.
    EXPECT_EQ(mgr->ActiveNumber, 4);

    PaintNumber(1, "One");
    // Cleared just before the layer's last number, so the end of the list shows what the final
    // tile raises: its progress, then the number, then the layer.
    events.clear();
    progress.clear();
    PaintNumber(5, "One");
    EXPECT_FLOAT_EQ(progress.back(), 1.0f / 3.0f);
    EXPECT_EQ(events[events.size() - 3], "progress");
    EXPECT_EQ(events[events.size() - 2], "number One 5");
    EXPECT_EQ(events.back(), "layer One");
    EXPECT_TRUE(mgr->GetMapRecord()->groundFinished);
    EXPECT_EQ(mgr->RuningMapType(), MapType::MapScene);
    EXPECT_EQ(mgr->ActiveNumber, -1);

    Reveal(MapType::MapScene);
    EXPECT_FALSE(TileAt("One", 3, 3)->m_collider->Enabled()) << "the ground takes no more taps";
    events.clear();
    PaintLayer("Two");
    EXPECT_EQ(Without("progress"), (std::vector<std::string>{"number Two 2", "number Two 3", "layer Two"}));
    EXPECT_TRUE(mgr->GetMapRecord()->scene1Finished);
    EXPECT_EQ(mgr->RuningMapType(), MapType::MapScene2);

    Reveal(MapType::MapScene2);
    events.clear();
    const int finishedBefore = mgr->GameUserData()->GetMapRecord().totalFinishedLvNum;
    PaintLayer("Three");
    EXPECT_EQ(Without("progress"),
              (std::vector<std::string>{"number Three 6", "layer Three", "level 3-2 3"}));
    EXPECT_TRUE(mgr->GetMapRecord()->isFinish);
    EXPECT_EQ(mgr->RuningMapType(), MapType::MapScene2);
    EXPECT_EQ(mgr->GameUserData()->GetMapRecord().totalFinishedLvNum, finishedBefore + 1);

    // A finished level takes no taps and no highlights.
    TileAt("One", 0, 0)->defaultSp->color = Color::Clear();
    mgr->HighLightTiles(1, MapType::MapGround);
    EXPECT_EQ(mgr->ActiveNumber, -1);
    EXPECT_EQ(TileAt("One", 0, 0)->defaultSp->color.a, 0.0f);
}

TEST_F(PaintRulesTest, AReopenedLevelStartsAtTheLayerItsRecordGives)
{
    OpenLevel("3-2");
    for (int n : {1, 4, 5})
        PaintNumber(n, "One");
    // The number is chosen before the reveal and has to survive it, because the tap that follows
    // relies on it.
    mgr->HighLightTiles(2, MapType::MapScene);
    Reveal(MapType::MapScene);
    Tap(TileAt("Two", 1, 1));
    ASSERT_TRUE(TileAt("Two", 1, 1)->isColor);

    Reopen("3-2");
    EXPECT_EQ(mgr->RuningMapType(), MapType::MapScene);
    // Number 2 has two tiles and one of them is painted, so it is still open along with 3.
    EXPECT_EQ(*mgr->GetCheckColFInishedDict("Two"), (std::set<int32_t>{2, 3}));
    EXPECT_EQ(mgr->GetRuningNumPicDict(), mgr->GetNumberPicDict("Two"));
    EXPECT_TRUE(mgr->GetMapRecord()->isPaintedOneGrid);
    for (ISOTileData* tile : Tiles("One"))
    {
        EXPECT_TRUE(tile->isColor);
        EXPECT_FALSE(tile->m_collider->Enabled());
    }
    EXPECT_TRUE(TileAt("Two", 1, 1)->isColor);
    EXPECT_FALSE(TileAt("Two", 1, 1)->m_collider->Enabled());
    EXPECT_FALSE(TileAt("Two", 3, 4)->isColor);
    // The ground gives a third, and one of three tiles in the second layer adds a third of a
    // third: 1/3 + 1/9 = 4/9.
    EXPECT_FLOAT_EQ(mgr->CaculatePaintedProgress(), 1.0f / 3 + 1.0f / 3 / 3);
    // The ground is out of reach.
    mgr->HighLightTiles(5, MapType::MapGround);
    const int before = Buckets();
    const Vec2 centre =
        camera->WorldToScreenPoint(TileAt("One", 5, 5)->GetNode()->TransformPoint({0, -0.289f, 0})).xy();
    PointerFrame(PointerEvent::Kind::Down, centre);
    PointerFrame(PointerEvent::Kind::Up, centre);
    EXPECT_EQ(Buckets(), before);
}

TEST_F(PaintRulesTest, SetUpRepairsLayerFlagsAndMissingNumberFlags)
{
    OpenLevel("3-2");
    // A reference to the stored record. It is read again after Reopen, so the repair has to happen
    // in place.
    MapRecord& record = *mgr->GetMapRecord();
    for (auto& [number, tiles] : record.checkColDict["One"])
        for (TileRecord& tile : tiles)
            tile.isCol = true;
    for (auto& [number, done] : record.numberFinishedDict["One"])
        done = true;
    // The flag of 4 is lost.
    record.numberFinishedDict["One"].Erase("4");
    // All tiles of 4 are marked as painted, so their entries are enough to bring its flag back as
    // true, and with that the ground counts as finished again.
    record.groundFinished = false;

    logs.clear();
    Reopen("3-2");
    EXPECT_TRUE(Logged("记录丢失:数字的是否填过的记录,尝试找回-->4"));
    EXPECT_TRUE(Logged("成功找回记录-->4"));
    EXPECT_TRUE(*record.numberFinishedDict["One"].Find("4"));
    EXPECT_TRUE(record.groundFinished);
    EXPECT_EQ(mgr->RuningMapType(), MapType::MapScene);
    EXPECT_TRUE(TileAt("One", 2, 2)->isColor);
}

// Number 5 covers the ground at x 4 to 7; its tiles at x 4 were painted before the record lost
// some of its entries.
TEST_F(PaintRulesTest, ARecordThatLostTileEntriesKeepsWhatWasPaintedAndNeverRetiresAnUnpaintedNumber)
{
    struct Case
    {
        const char* what;
        // Receives a record whose ground is painted except for 24 of the 32 tiles of number 5.
        std::function<void(MapRecord&)> damage;
        // Whether the replay holds the steps 4,0 to 4,7 as a second source for what was painted.
        bool stepsKept;
        int painted;
        // Expected flag of number 5. The layer flag and the running layer follow from it, because
        // 1 and 4 are finished in each case.
        bool finished;
    };
    auto keepPainted = [](MapRecord& r)
    {
        std::vector<TileRecord>& tiles = r.checkColDict["One"]["5"];
        std::erase_if(tiles, [](const TileRecord& t) { return !t.isCol; });
    };
    // Together the cases fix an order of evidence. An entry that says unpainted beats a flag that
    // says finished. Where entries are missing and none contradicts it, a finished flag makes them
    // painted. Without such a flag, missing tiles come back unpainted unless the replay names
    // them.
    const Case cases[] = {
        {"list and flag lost, the replay keeps the steps",
         [](MapRecord& r)
         {
             r.checkColDict["One"].Erase("5");
             r.numberFinishedDict["One"].Erase("5");
         },
         true, 8, false},
        {"list and flag lost, nothing else says what was painted",
         [](MapRecord& r)
         {
             r.checkColDict["One"].Erase("5");
             r.numberFinishedDict["One"].Erase("5");
         },
         false, 0, false},
        {"the unpainted tiles' entries lost", keepPainted, false, 8, false},
        {"the unpainted tiles' entries lost, the flag says all were painted",
         [&](MapRecord& r)
         {
             keepPainted(r);
             r.numberFinishedDict["One"].Set("5", true);
         },
         false, 32, true},
        {"the flag says finished while tiles are unpainted",
         [](MapRecord& r) { r.numberFinishedDict["One"].Set("5", true); }, false, 8, false},
        {"the flag lost", [](MapRecord& r) { r.numberFinishedDict["One"].Erase("5"); }, false, 8, false},
    };
    for (const Case& c : cases)
    {
        // Each case needs a new record and an empty replay; otherwise the steps added for the
        // first case would feed the second, which expects no painted tiles.
        mgr->GameUserData()->GetMapRecord().m_MapRecord.Clear();
        GameReplay::Instance()->m_LvReplayData.ClearAllSteps();
        OpenLevel("3-2");
        MapRecord& record = *mgr->GetMapRecord();
        // Numbers 1 and 4 are painted in full, number 5 only where the position begins with 4 and
        // a comma, which means x 4: eight of its tiles.
        for (auto& [number, tiles] : record.checkColDict["One"])
            for (TileRecord& tile : tiles)
                tile.isCol = number != "5" || tile.pos.rfind("4,", 0) == 0;
        for (auto& [number, done] : record.numberFinishedDict["One"])
            done = number != "5";
        // The record was edited directly, so no tap has put these steps into the replay; they are
        // added by hand where the case wants them.
        if (c.stepsKept)
            for (int y = 0; y < 8; ++y)
                GameReplay::Instance()->AddPaintedStep("3-2", "One", "4," + std::to_string(y));
        // Damage comes last, once entries and flags agree, so a case breaks only what it
        // describes.
        c.damage(record);

        Reopen("3-2");
        int painted = 0;
        for (int x = 4; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                painted += TileAt("One", x, y)->isColor;
        EXPECT_EQ(painted, c.painted) << c.what;
        EXPECT_EQ(record.checkColDict["One"]["5"].size(), 32u) << c.what;
        EXPECT_EQ(*record.numberFinishedDict["One"].Find("5"), c.finished) << c.what;
        // The set holds open numbers, so 5 belongs in it exactly when it is not finished.
        EXPECT_EQ(mgr->GetCheckColFInishedDict("One")->contains(5), !c.finished) << c.what;
        EXPECT_EQ(record.groundFinished, c.finished) << c.what;
        EXPECT_EQ(mgr->RuningMapType(), c.finished ? MapType::MapScene : MapType::MapGround) << c.what;
    }
}

TEST_F(PaintRulesTest, FixedCheckFinishLooksAtALayerOnlyWhenTheOneBelowIsDone)
{
    MapRecord record;
    record.numberFinishedDict["One"].Set("1", false);
    record.numberFinishedDict["Two"].Set("2", true);
    record.scene1Finished = false;
    record.isFinish = true;
    // Number 1 is open, so the check stops at the ground. The upper flags keep their values,
    // although Two is complete and isFinish contradicts the open ground.
    mgr->FixedCheckFinish(record);
    EXPECT_FALSE(record.groundFinished);
    EXPECT_FALSE(record.scene1Finished) << "kept";
    EXPECT_TRUE(record.isFinish) << "kept";

    record.numberFinishedDict["One"].Set("1", true);
    record.numberFinishedDict["Three"].Set("6", false);
    // Now the ground passes, so Two is looked at and found done, and then Three, whose number 6 is
    // open: isFinish drops from true to false.
    mgr->FixedCheckFinish(record);
    EXPECT_TRUE(record.groundFinished);
    EXPECT_TRUE(record.scene1Finished);
    EXPECT_FALSE(record.isFinish);
}
} // namespace
