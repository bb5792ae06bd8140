#include "PlayWindowFixture.h"
#include "ads/QAdBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/LevelFileMgr.h"
#include "painting/AutoPainter.h"
#include "player/EconomyRecord.h"
#include "tileworld/ISOTileData.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/Panel_Limit.h"
#include "ui/windows/Panel_Star.h"
#include "ui/windows/UIColorBtn.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class GamePlayPanelTest : public PlayWindowFixture
{
protected:
    GamePlayPanelTest()
    {
        LevelFileMgr::Clear();
        LevelFileMgr::Init(nullptr);
        panel = Manager().ShowWindow<Panel_GamePlay>();
        Frame();
    }
    ~GamePlayPanelTest() override { LevelFileMgr::Clear(); }

    // The level opened as the world map opens it, revealed, in state Game.
    void OpenLevel(const std::string& name)
    {
        mgr->LoadConfigToCreateMap(name, false, false, true, false);
        mgr->BeforePaint();
        mgr->AdapterGameView(40);
        mgr->ShowMap();
        Frames(60);
        GameState::SetState(GState::Game);
    }
    void PointerFrame(PointerEvent::Kind kind, Vec2 at)
    {
        PointerEvent event;
        event.kind = kind;
        event.position = at;
        Input::State().Queue(event);
        Input::State().BeginFrame();
        GameStart::OnInputUpate.Invoke();
        Frame();
    }
    void Tap(ISOTileData* tile)
    {
        const std::optional<Vec2> at = AutoPainter::HitPoint(tile);
        ASSERT_TRUE(at.has_value()) << tile->iso_pos_str();
        PointerFrame(PointerEvent::Kind::Down, *at);
        PointerFrame(PointerEvent::Kind::Up, *at);
    }
    void Click(Node* node) { node->GetComponent<Button>()->Click(); }
    // Picks every unfinished colour of the row through its button and paints its tiles.
    void PaintRunningLayer()
    {
        const std::string key = mgr->RuningMapType() == MapType::MapGround  ? "One"
                                : mgr->RuningMapType() == MapType::MapScene ? "Two"
                                                                            : "Three";
        for (UIColorBtn* button : panel->m_UIColorBtns)
        {
            if (!button->GetNode()->ActiveSelf() || button->isFnished)
                continue;
            Click(button->GetNode());
            EXPECT_EQ(mgr->ActiveNumber, button->number);
            for (auto& column : *TileMgr::GetMapTiles(key))
                for (ISOTileData* tile : column)
                    if (tile && tile->number == button->number && !tile->isColor)
                        Tap(tile);
        }
    }
    Node* Find(const char* path) { return panel->GetNode()->Find(path); }
    std::vector<int> ShownNumbers()
    {
        std::vector<int> numbers;
        for (UIColorBtn* button : panel->m_UIColorBtns)
            if (button->GetNode()->ActiveSelf())
                numbers.push_back(button->number);
        return numbers;
    }
    // Which of the three slots show as earned.
    std::vector<bool> EarnedSlots()
    {
        std::vector<bool> earned;
        for (const char* slot : {"starlist/Star1/Empty", "starlist/Star2/Empty", "starlist/Star3/Empty"})
            earned.push_back(!Find(slot)->ActiveSelf());
        return earned;
    }
    float RowPosition()
    {
        return Find("Scroll View")->GetComponent<ScrollRect>()->HorizontalNormalizedPosition();
    }

    Panel_GamePlay* panel = nullptr;
};
} // namespace

TEST_F(GamePlayPanelTest, ColourRowHasOneButtonPerNumberOfTheRunningLayer)
{
    OpenLevel("40-1");
    ASSERT_EQ(panel->m_UIColorBtns.size(), 30u);
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(panel->currentNumberCount, 4);
    EXPECT_EQ(panel->maxGridMove, 0);
    UIColorBtn* first = panel->GetUIColorBtn(0);
    EXPECT_EQ(first->UINumber->text, "1");
    ASSERT_NE(first->UIImage->sprite, nullptr);
    EXPECT_EQ(first->UIImage->sprite->Name(), "swatch_grass");
    EXPECT_EQ(panel->GetUIColorBtn(30), nullptr);
    EXPECT_EQ(panel->GetUIColorBtn(-1), nullptr);
    // Nothing is picked until the player picks.
    for (UIColorBtn* button : panel->m_UIColorBtns)
        EXPECT_FALSE(button->UIChecked->ActiveSelf());
    Click(panel->GetUIColorBtn(2)->GetNode());
    EXPECT_EQ(mgr->ActiveNumber, 3);
    EXPECT_TRUE(panel->GetUIColorBtn(2)->UIChecked->ActiveSelf());
    EXPECT_FALSE(panel->GetUIColorBtn(0)->UIChecked->ActiveSelf());
}

TEST_F(GamePlayPanelTest, RowScrollsOneStepPerFinishedColourBeyondFive)
{
    struct Case
    {
        int count;
        std::set<int> finished;
        int maxGridMove;
        float position;
    };
    for (const Case& c : {Case{5, {1, 2}, 0, 0.0f}, Case{8, {}, 3, 0.0f}, Case{8, {1}, 3, 1.0f / 3},
                          Case{8, {1, 2, 3, 4}, 3, 1.0f}, Case{8, {1, 2, 3, 4, 5, 6, 7, 8}, 3, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.count << " colours, " << c.finished.size() << " finished");
        MapRecord record;
        record.levelName = "40-1";
        GameMgr::NumberPics& pics = mgr->NumberPicDict["One"];
        pics.clear();
        for (int n = 1; n <= c.count; ++n)
        {
            pics[std::to_string(n)] = "grass";
            record.numberFinishedDict["One"].Set(std::to_string(n), c.finished.count(n) > 0);
        }
        mgr->runingMapType = MapType::MapGround;
        mgr->curMapRecord = &record;
        GameResponse::OnMapStart.Invoke(record);
        Frames(40);
        EXPECT_EQ(panel->maxGridMove, c.maxGridMove);
        EXPECT_FLOAT_EQ(panel->oneGridPercent, c.maxGridMove ? 1.0f / c.maxGridMove : 0.0f);
        EXPECT_NEAR(RowPosition(), c.position, 1e-3);
        for (int n = 1; n <= c.count; ++n)
            EXPECT_EQ(panel->GetUIColorBtn(n - 1)->isFnished, c.finished.count(n) > 0) << n;
        mgr->curMapRecord = nullptr;
    }
}

TEST_F(GamePlayPanelTest, FinishedNumbersRetireTheirButtonAndNumbersAboveThirtyGetNone)
{
    MapRecord record;
    record.levelName = "40-1";
    GameMgr::NumberPics& pics = mgr->NumberPicDict["One"];
    for (int n : {1, 2, 3, 4, 5, 6, 7, 31})
        pics[std::to_string(n)] = "sea";
    mgr->runingMapType = MapType::MapGround;
    mgr->curMapRecord = &record;
    GameResponse::OnMapStart.Invoke(record);
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // Another layer's number leaves the row alone.
    GameResponse::OnNumberFinished.Invoke(MapType::MapScene, 1);
    EXPECT_FALSE(panel->GetUIColorBtn(0)->isFnished);
    for (int n : {1, 2})
        GameResponse::OnNumberFinished.Invoke(MapType::MapGround, n);
    Frames(40);
    UIColorBtn* retired = panel->GetUIColorBtn(1);
    EXPECT_TRUE(retired->isFnished);
    EXPECT_TRUE(retired->UIFinshed->ActiveSelf());
    EXPECT_FALSE(retired->UINumber->GetNode()->ActiveSelf());
    EXPECT_NEAR(RowPosition(), 2.0f / 3, 1e-3);
    mgr->curMapRecord = nullptr;
}

TEST_F(GamePlayPanelTest, StarSlotsFollowTheProgressAtLevelStart)
{
    struct Case
    {
        float progress;
        int nextStar;
        std::vector<bool> earned;
        bool barShown;
    };
    for (const Case& c :
         {Case{0.0f, -1, {false, false, false}, true}, Case{0.332f, -1, {false, false, false}, true},
          Case{1.0f / 3, 0, {true, false, false}, true}, Case{2.0f / 3, 1, {true, true, false}, true},
          Case{1.0f, 2, {true, true, true}, false}})
    {
        SCOPED_TRACE(c.progress);
        panel->StarInit(c.progress);
        EXPECT_EQ(panel->NextStar, c.nextStar);
        EXPECT_EQ(EarnedSlots(), c.earned);
        EXPECT_EQ(Find("starlist")->ActiveSelf(), c.barShown);
        EXPECT_EQ(Find("Slider")->ActiveSelf(), c.barShown);
        EXPECT_FLOAT_EQ(Find("Slider/slider")->GetComponent<UIImage>()->fillAmount, c.progress);
    }
    // Painting moves the bar and the next slot, never the slots themselves.
    panel->StarInit(0.0f);
    GameResponse::OnPaintedProgress.Invoke(0.5f);
    EXPECT_EQ(panel->NextStar, 0);
    EXPECT_EQ(EarnedSlots(), (std::vector<bool>{false, false, false}));
}
