/*
 * Drives the map panel inside a running engine and checks what the player would see: pack cards,
 * scrolling, level tags, fireworks and the title bar. A test fills the catalogue first, because
 * ShowMap builds the cards from it, and then acts through buttons, GameResponse events or the
 * panel's own calls. Results are read from nodes, from the player's records or from pixels of a
 * software-drawn screenshot. The level source, sound output, map screens and finished query live
 * outside the test, so a test that sets one puts null back before it ends.
 */
#include "PlayWindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/ISoundOutput.h"
#include "ui/windows/BigLvItem.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/WindowMapScreens.h"
#include "worldmap/runtime/MapMgr.h"

#include <gtest/gtest.h>

namespace
{
// Keeps effect names only and drops music calls, so an empty list means that a click made no
// sound.
struct SoundLog : ISoundOutput
{
    void PlayMusic(const std::string&, float) override {}
    void StopMusic() override {}
    void PlayEffect(const std::string& name, float) override { effects.push_back(name); }
    std::vector<std::string> effects;
};

class MapPanelTest : public PlayWindowFixture
{
protected:
    // Call SetCatalogue before this. The two frames let the new panel update before a test looks
    // at it.
    Panel_Map* ShowMap()
    {
        auto* map = Manager().ShowWindow<Panel_Map>();
        Frames(2);
        return map;
    }
    // The cards come in the order of the node search, which the listing test compares index by
    // index with the catalogue.
    std::vector<BigLvItem*> Cards(Panel_Map* map)
    {
        std::vector<BigLvItem*> cards;
        map->GetNode()->GetComponentsInChildren<BigLvItem>(cards);
        return cards;
    }
    // Reads the Text component beside the LocalizationText, so this is the string on screen and
    // not its key.
    static std::string Title(BigLvItem* card)
    {
        return card->NameText->GetNode()->GetComponent<Text>()->text;
    }
    // Writes straight into the player's records without painting anything. The level name is both
    // the key and a field of the record.
    void Record(const std::string& level, bool painted, bool finished)
    {
        MapRecord record;
        record.levelName = level;
        record.isPaintedOneGrid = painted;
        record.isFinish = finished;
        Player().GetMapRecord().m_MapRecord.Set(level, std::move(record));
    }
};
} // namespace

TEST_F(MapPanelTest, CardsFollowTheListingOrderWithTitlesStarsAndProgress)
{
    // Pack 7 is listed but has no catalogue row: its title is its id.
    SetCatalogue({3, 40, 7, 1}, {1, 3, 40});
    Player().GetEconomyReocrd().SetStarPoint_Map("40", 5);
    Panel_Map* map = ShowMap();
    const std::vector<BigLvItem*> cards = Cards(map);
    // Stops the test here on a wrong count, since the lines below index the cards directly.
    ASSERT_EQ(cards.size(), 4u);
    const std::vector<int32_t> ids{3, 40, 7, 1};
    for (size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_EQ(cards[i]->BigLvID, ids[i]);
        EXPECT_EQ(cards[i]->GetNode()->Name(), "BigLvItem");
        EXPECT_EQ(map->GetBigLvItem(ids[i]), cards[i]);
    }
    EXPECT_EQ(Title(cards[0]), "Winter Village");
    EXPECT_EQ(Title(cards[2]), "7");
    EXPECT_EQ(cards[2]->info, nullptr);
    // The total is taken from the card itself, so only the 5 earned stars and the separator are
    // fixed here.
    EXPECT_EQ(cards[1]->StarCount->text, "5/" + cards[1]->currentTotalStar);
    EXPECT_NE(cards[1]->preview->sprite, nullptr);
    // Pack 7 has no row to name a picture, so its preview image is switched off.
    EXPECT_FALSE(cards[2]->preview->Enabled());
}

TEST_F(MapPanelTest, PackListScreenshot)
{
    // The fixture leaves fonts to the tests, and its scoped hook puts the earlier rasterizer back.
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    // Pack 40 gets four levels and the others sixteen. With 40-1 to 40-3 recorded as finished,
    // pack 40 stands at 3 of 4, the three quarters its ring must show.
    UserRecord::SetPackLevelSource(
        [](const std::string& bigLv)
        {
            std::vector<std::string> levels;
            for (int i = 1; i <= (bigLv == "40" ? 4 : 16); ++i)
                levels.push_back(bigLv + "-" + std::to_string(i));
            return levels;
        });
    SetCatalogue({40, 1, 2, 3}, {40, 1, 2, 3});
    for (const char* level : {"40-1", "40-2", "40-3"})
        Record(level, true, true);
    Player().GetEconomyReocrd().SetStarPoint_Map("40", 9);
    // Set before the panel opens, so the first card is already marked as the last pack when the
    // picture is taken.
    Player().GetCommonRecord().LastMap = 40;
    ShowMap();
    Frames(3);
    const Image shot = Screenshot("ui_map_panel.png");
    UserRecord::SetPackLevelSource(nullptr);

    // Rows from the top. The title ribbon, then the cards in order: the last pack opened carries
    // the orange mark and its ring is three quarters green; the next card has neither.
    EXPECT_EQ(shot.At(180, 290), (Rgba8{36, 48, 104, 255}));
    // The same column is read on two cards, 337 rows apart: orange on pack 40, pale on pack 1. The
    // column at 950 does the same for the ring, which has no green there on pack 1 because none of
    // its levels is recorded.
    EXPECT_EQ(shot.At(80, 590), (Rgba8{240, 138, 36, 255}));
    EXPECT_EQ(shot.At(80, 927), (Rgba8{255, 242, 214, 255}));
    EXPECT_EQ(shot.At(950, 587), (Rgba8{71, 143, 72, 255}));
    EXPECT_NE(shot.At(950, 927), (Rgba8{71, 143, 72, 255}));
}

TEST_F(MapPanelTest, ScrollFractionsBringEachCardToTheTopAndClampAtTheEnd)
{
    // No pack is described, since scrolling depends only on the ids and their order.
    SetCatalogue({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {});
    Panel_Map* map = ShowMap();
    // Cells of 260 with 40 between them in a viewport of 1200.
    auto* grid = map->GetNode()->Find("MapList/Scroll View/Viewport/Content")->GetComponent<LayoutGroup>();
    grid->cellSize.y = 260;
    grid->spacing.y = 40;
    auto* view = map->GetNode()->Find("MapList/Scroll View")->GetComponent<RectTransform>();
    // With both anchors on one point the size delta is the size itself, so the view is 1200 high
    // whatever its parent measures.
    view->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    view->SetSizeDelta({1000, 1200});
    Frames(2);
    // The fractions depend on the cell, the spacing and the viewport changed above, so they are
    // worked out again once the layout has run.
    map->InitScrollPercent();
    // One step is 260 + 40 = 300, and 1200 / 300 = 4 cards fit. Ten steps make 3000, which leaves
    // 1800 to scroll, so one card is 300 / 1800, a sixth. Pack 4 has three cards above it and gets
    // 0.5; pack 10 would get 9 / 6 = 1.5 and is held at 1.
    EXPECT_FLOAT_EQ(map->h, 300);
    EXPECT_EQ(map->CanViewSize, 4);
    EXPECT_FLOAT_EQ(map->OneItemPercent, 300.0f / 1800);
    EXPECT_FLOAT_EQ(map->mapID_percent[1], 0);
    EXPECT_FLOAT_EQ(map->mapID_percent[4], 3 * 300.0f / 1800);
    EXPECT_FLOAT_EQ(map->mapID_percent[10], 1.0f);

    map->ShowList(7);
    Frame();
    // The scroll position runs from 1 at the top to 0 at the bottom, the reverse of the stored
    // fraction. Pack 7 has six cards above it, 6 / 6 = 1, so the list ends at 0.
    EXPECT_NEAR(map->List()->VerticalNormalizedPosition(), 1 - 6 * 300.0f / 1800, 1e-3);
    EXPECT_TRUE(map->GetBigLvItem(7)->selectedImg->ActiveSelf());
    EXPECT_FALSE(map->GetBigLvItem(1)->selectedImg->ActiveSelf());
    // An id that is not listed changes nothing.
    map->ShowList(99);
    EXPECT_TRUE(map->GetBigLvItem(7)->selectedImg->ActiveSelf());
}

TEST_F(MapPanelTest, ProgressReadsInWholePercentBelowOne)
{
    // The percentage is cut, not rounded: 45.8 reads 45%, and 99.9 stays at 99% so that 100% means
    // complete. 0.7f lies slightly below 0.7, so cutting the product in double precision would
    // give 69%.
    for (auto [p, text] : {std::pair{0.0f, "0%"}, std::pair{0.458f, "45%"}, std::pair{0.7f, "70%"},
                           std::pair{0.999f, "99%"}, std::pair{1.0f, "100%"}})
        EXPECT_EQ(BigLvItem::ProgressText(p), text) << p;
}

TEST_F(MapPanelTest, CardsOpenTheirPackOnlyOnceLoadingIsOver)
{
    SetCatalogue({40, 1}, {40, 1});
    Panel_Map* map = ShowMap();
    std::vector<int> opened;
    GameResponse::OnClickNewMap.Add(Delegate<int>::Keyed(this, 0, [&](int id) { opened.push_back(id); }));
    // The button sits on this child and not on the card's own node.
    Node* click = map->GetBigLvItem(1)->GetNode()->Find("BigLvItemClick");
    SoundLog sounds;
    mgr->SetSoundOutput(&sounds);

    // The button still receives the click while loading, but no event, sound or record may come of
    // it.
    GameState::gstate = GState::Loading;
    click->GetComponent<Button>()->Click();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(sounds.effects.empty());
    EXPECT_EQ(Player().GetCommonRecord().LastMap, 0);

    GameState::gstate = GState::MapUI;
    click->GetComponent<Button>()->Click();
    EXPECT_EQ(opened, (std::vector<int>{1}));
    EXPECT_EQ(sounds.effects, (std::vector<std::string>{"button"}));
    EXPECT_EQ(Player().GetCommonRecord().LastMap, 1);
    EXPECT_TRUE(map->GetBigLvItem(1)->selectedImg->ActiveSelf());
    EXPECT_TRUE(Logged(">>>>>>>>>>>>>>>>>>>>>>map1"));
    // The log is a local of this test, so the manager must let go of its pointer before the test
    // returns.
    mgr->SetSoundOutput(nullptr);
}

TEST_F(MapPanelTest, OnlyStartedUnfinishedLevelsGetTheUnfinishedTag)
{
    SetCatalogue({40}, {40});
    ShowMap();
    // Started and unfinished, finished, and never painted; 40-4 has no record at all. They are
    // written after the panel opens and still count when the load event comes.
    Record("40-1", true, false);
    Record("40-2", true, true);
    Record("40-3", false, false);
    for (const char* level : {"40-1", "40-2", "40-3", "40-4"})
    {
        Node* levelBase = engine.GetScene().CreateNode(std::string("Level ") + level);
        // The event is raised by hand with an empty node, so a tag found below it was put there by
        // a listener.
        GameResponse::OnLevelLoadFromBigMap.Invoke(levelBase, level);
        const Node* tag = levelBase->Find("UnFinishedTag");
        EXPECT_EQ(tag != nullptr, std::string(level) == "40-1") << level;
        if (tag)
        {
            EXPECT_TRUE(tag->ActiveSelf());
        }
    }
}

TEST_F(MapPanelTest, FinishingAWholePackPlaysTheFireworksOnceOnTheWayBack)
{
    SetCatalogue({40}, {40});
    Panel_Map* map = ShowMap();
    bool packDone = false;
    // The query reads a local by reference, which lets the test finish the pack halfway through
    // and is why the query is removed at the end.
    GameResponse::SetBigLvFinishedQuery([&](const std::string&) { return packDone; });

    GameResponse::OnLevelFinished.Invoke("40-1", "40");
    map->CheckPlayFinishedEff();
    EXPECT_FALSE(map->FireworksShown());

    packDone = true;
    // The first check after this event uses it up: once the fireworks are hidden, a second check
    // does not bring them back.
    GameResponse::OnLevelFinished.Invoke("40-2", "40");
    map->CheckPlayFinishedEff();
    EXPECT_TRUE(map->FireworksShown());
    map->ShowFireEff(false);
    map->CheckPlayFinishedEff();
    EXPECT_FALSE(map->FireworksShown());

    // They stop by themselves after eight seconds, or when the pack list comes back.
    map->ShowFireEff(true);
    // 60 steps of 0.1 make 6 seconds, still under eight; 25 more make 8.5 and pass it.
    Frames(60, 0.1);
    EXPECT_TRUE(map->FireworksShown());
    Frames(25, 0.1);
    EXPECT_FALSE(map->FireworksShown());
    map->ShowFireEff(true);
    // No frame runs between this call and the check, so the change of state itself hides the
    // fireworks.
    GameState::SetState(GState::MapUI);
    EXPECT_FALSE(map->FireworksShown());
    GameResponse::SetBigLvFinishedQuery(nullptr);
}

TEST_F(MapPanelTest, ThePackListAndTheTitleBarTakeTurns)
{
    SetCatalogue({40, 1}, {40, 1});
    Panel_Map* map = ShowMap();
    Node* list = map->GetNode()->Find("MapList");
    Node* title = map->GetNode()->Find("TitleRoot");
    // The title bar takes its pack from this value, so 1 leads to the key map_name_1.
    Player().GetCommonRecord().LastMap = 1;
    map->ShowMapList(false);
    EXPECT_FALSE(list->ActiveSelf());
    EXPECT_TRUE(title->ActiveSelf());
    map->ShowMapList(true);
    EXPECT_TRUE(list->ActiveSelf());
    EXPECT_FALSE(title->ActiveSelf());
    // The title bar names the selected pack.
    EXPECT_EQ(title->Find("BigName")->GetComponent<LocalizationText>()->keyString(), "map_name_1");
}

TEST_F(MapPanelTest, AnOpenPackShowsItsTitleAndTagsItsStartedLevels)
{
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    // The level files are static, so leftovers go first, and the test empties them again at the
    // end.
    LevelFileMgr::Clear();
    LevelFileMgr::Init(nullptr);
    UserRecord::SetPackLevelSource(
        [](const std::string& bigLv)
        {
            const auto& packs = LevelFileMgr::GetAllLevelStringFile();
            auto it = packs.find(bigLv);
            return it == packs.end() ? std::vector<std::string>{} : it->second;
        });
    SetCatalogue({40, 1}, {40, 1});
    Record("40-2", true, false);
    WindowMapScreens screens;
    MapMgr::Instance()->SetScreens(&screens);
    mgr->AdapterMapView(0);
    ShowMap();
    GameState::SetState(GState::MapUI);

    GameResponse::OnClickNewMap.Invoke(40);
    // Opening a pack takes many frames. The limit of 600 lets a pack that never opens fail the
    // assertion below instead of looping forever.
    for (int i = 0; i < 600 && !GameState::IsMap(); ++i)
        Frame();
    ASSERT_TRUE(GameState::IsMap());
    Frames(90);
    Panel_Map* map = Manager().GetWindow<Panel_Map>(false, false);
    EXPECT_FALSE(map->GetNode()->Find("MapList")->ActiveSelf());
    Node* title = map->GetNode()->Find("TitleRoot");
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_EQ(title->Find("BigName")->GetComponent<Text>()->text, "First Strokes");
    Node* tag = nullptr;
    // Searches the whole grid, skipping tiles without a level. Since each level found is checked,
    // a tag on a level other than 40-2 fails too.
    for (int row = 0; row < MapMgr::rowNum; ++row)
        for (int col = 0; col < MapMgr::colNum; ++col)
            if (SmallMapData* level = MapMgr::Instance()->GetSmallMapTile(Vec2Int{row, col}))
            {
                Node* found = level->lvBase->Find("UnFinishedTag");
                EXPECT_EQ(found != nullptr, level->lvName == "40-2") << level->lvName;
                if (found)
                    tag = found;
            }
    ASSERT_NE(tag, nullptr);
    const Image shot = Screenshot("ui_map_pack_open.png");
    // The tag's blue bucket shows over the grey previews (screen rows run from the top); the
    // title ribbon is navy.
    const Vec3 at = camera->WorldToScreenPoint(tag->Position());
    // The camera counts y upward from the bottom edge, so a point at y 1200 would be read from row
    // 720.
    const Rgba8 bucket = shot.At(static_cast<int>(at.x), 1920 - static_cast<int>(at.y));
    EXPECT_EQ(bucket, (Rgba8{132, 186, 240, 255}));
    EXPECT_EQ(shot.At(220, 290), (Rgba8{36, 48, 104, 255}));

    map->ShowFireEff(true);
    Frames(50);
    const Image fireworks = Screenshot("ui_map_fireworks.png");
    // Sparks and confetti fly over the map below the title.
    int lit = 0;
    // Compares with the picture taken before the fireworks instead of fixed colours, so the sparks
    // may be anywhere. 400 is a small part of the 1140 x 1080 pixels compared.
    for (int y = 360; y < 1500; ++y)
        for (int x = 0; x < 1080; ++x)
            lit += fireworks.At(x, y) != shot.At(x, y);
    EXPECT_GT(lit, 400);

    // The screens object is a local that MapMgr, which outlives scenes, must not keep pointing to.
    MapMgr::Instance()->SetScreens(nullptr);
    UserRecord::SetPackLevelSource(nullptr);
    LevelFileMgr::Clear();
}
