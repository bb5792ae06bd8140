#include "PlayWindowFixture.h"
#include "ScriptedAdverts.h"
#include "ads/QAdBridge.h"
#include "ads/ZOLTADManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/AutoPainter.h"
#include "player/EconomyRecord.h"
#include "shell/boot/GameStart.h"
#include "tileworld/ISOTileData.h"
#include "ui/windows/ITutorialGuide.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/Panel_Limit.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/Panel_Pop.h"
#include "ui/windows/Panel_Star.h"
#include "ui/windows/UIColorBtn.h"
#include "ui/windows/WindowMapScreens.h"
#include "worldmap/runtime/MapMgr.h"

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
        // The panel must leave the picture open to the pointer.
        GameStart::DispatchInput();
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
    // A layer of the ground with these colour numbers, those of `finished` painted, started as a
    // level starts, the row's scroll settled.
    void StartLayer(const std::vector<int>& numbers, const std::set<int>& finished)
    {
        record = MapRecord();
        record.levelName = "40-1";
        GameMgr::NumberPics& pics = mgr->NumberPicDict["One"];
        pics.clear();
        for (int n : numbers)
        {
            pics[std::to_string(n)] = "grass";
            record.numberFinishedDict["One"].Set(std::to_string(n), finished.count(n) > 0);
        }
        mgr->runingMapType = MapType::MapGround;
        mgr->curMapRecord = &record;
        GameResponse::OnMapStart.Invoke(record);
        Frames(40);
    }
    static std::pair<float, float> SpanX(Node* node)
    {
        const auto corners = node->GetComponent<RectTransform>()->WorldCorners();
        return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
    }
    // The share of each shown colour button inside the row's viewport, in row order.
    std::vector<float> ShownShares()
    {
        const auto [left, right] = SpanX(Find("Scroll View/Viewport"));
        std::vector<float> shares;
        for (UIColorBtn* button : panel->m_UIColorBtns)
            if (button->GetNode()->ActiveSelf())
            {
                const auto [a, b] = SpanX(button->GetNode());
                shares.push_back(
                    std::round(100 *
                               std::clamp((std::min(b, right) - std::max(a, left)) / (b - a), 0.0f, 1.0f)) /
                    100);
            }
        return shares;
    }
    // The room between the viewport's ends and the first and last shown buttons.
    Vec2 RowGaps()
    {
        const auto [left, right] = SpanX(Find("Scroll View/Viewport"));
        float first = 1e9f, last = -1e9f;
        for (UIColorBtn* button : panel->m_UIColorBtns)
            if (button->GetNode()->ActiveSelf())
            {
                first = std::min(first, SpanX(button->GetNode()).first);
                last = std::max(last, SpanX(button->GetNode()).second);
            }
        return {first - left, right - last};
    }

    Panel_GamePlay* panel = nullptr;
    MapRecord record;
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

TEST_F(GamePlayPanelTest, RowShowsHalfTheNextButtonAndScrollsAButtonPerFinishedColour)
{
    // Buttons 160 wide, 16 apart and from the ends, in a 976-unit viewport: a row of n colours
    // scrolls 176 n - 992 units in steps of 176.
    struct Case
    {
        std::vector<int> numbers;
        std::set<int> finished;
        int maxGridMove;
        float position;
        // The share of the sixth button in view, once the row has moved.
        float sixthShown;
    };
    const std::vector<int> six{1, 2, 3, 4, 5, 6}, eight{1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c :
         {Case{{1, 2, 3, 4}, {}, 0, 0.0f, 0.0f}, Case{{1, 2, 3, 4, 5}, {1, 2}, 0, 0.0f, 0.0f},
          Case{six, {}, 1, 0.0f, 0.5f}, Case{six, {1}, 1, 1.0f, 1.0f}, Case{eight, {}, 3, 0.0f, 0.5f},
          Case{eight, {1}, 3, 176.0f / 448, 1.0f}, Case{eight, {1, 2, 3, 4}, 3, 1.0f, 1.0f},
          Case{eight, {1, 2, 3, 4, 5, 6, 7, 8}, 3, 0.0f, 0.5f},
          // Counted by place: colour 4 is the third button when 2 is missing.
          Case{{1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 3}, 5, 2 * 176.0f / 800, 1.0f}})
    {
        SCOPED_TRACE(testing::Message()
                     << c.numbers.size() << " colours, " << c.finished.size() << " finished");
        StartLayer(c.numbers, c.finished);
        EXPECT_EQ(panel->maxGridMove, c.maxGridMove);
        EXPECT_NEAR(RowPosition(), c.position, 1e-3);
        for (int n : c.numbers)
            EXPECT_EQ(panel->GetUIColorBtn(n - 1)->isFnished, c.finished.count(n) > 0) << n;
        const std::vector<float> shown = ShownShares();
        if (c.numbers.size() <= 5)
        {
            // A short row stands whole in the middle of the bar.
            EXPECT_EQ(shown, std::vector<float>(c.numbers.size(), 1.0f));
            EXPECT_NEAR(RowGaps().x, RowGaps().y, 1.0f);
        }
        else
            EXPECT_NEAR(shown[5], c.sixthShown, 0.01f);
    }

    // A retired colour brings the next unfinished one to the start, or back to the first one
    // left when it was the last.
    StartLayer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {});
    struct Retire
    {
        int number;
        float position;
    };
    for (const Retire& r : {Retire{3, 3 * 0.22f}, Retire{10, 0.0f}, Retire{1, 0.22f}})
    {
        SCOPED_TRACE(r.number);
        GameResponse::OnNumberFinished.Invoke(MapType::MapGround, r.number);
        Frames(40);
        EXPECT_NEAR(RowPosition(), r.position, 1e-3);
    }
    mgr->curMapRecord = nullptr;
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
    // The third button is past the end of the row's scroll.
    EXPECT_NEAR(RowPosition(), 1.0f, 1e-3);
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

TEST_F(GamePlayPanelTest, AFinishedLayerOpensTheNextLayerAtOnceWhileItsStarFlies)
{
    OpenLevel("40-1");
    PaintRunningLayer();
    // The star is on its way, and the scene layer is already open: its colours are in the row.
    EXPECT_TRUE(panel->FlyingStar()->ActiveSelf());
    EXPECT_EQ(panel->m_curMapType, MapType::MapScene);
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{1, 2, 3}));
    for (UIColorBtn* button : panel->m_UIColorBtns)
        EXPECT_FALSE(button->isFnished);
    EXPECT_EQ(EconomyMgr::Instance()->StarPoint_Map("40"), 1);
    EXPECT_EQ(Player().GetEconomyReocrd().GetStartPoint_SmallMap("40-1"), 1);
    EXPECT_EQ(EarnedSlots(), (std::vector<bool>{false, false, false}));
    // Half way it has bent off the straight line to the left (45 degrees for the first slot).
    const Vec3 from = panel->GetNode()->Position();
    const Vec3 to = Find("starlist/Star1")->Position() - from;
    Frames(60);
    const Vec3 at = panel->FlyingStar()->Position() - from;
    EXPECT_GT(to.x * at.y - to.y * at.x, 0.05f * to.Length() * to.Length());
    EXPECT_GT((at - to).Length(), 0.1f);
    // The scene layer takes paint while the star is still in the air; its own star follows.
    PaintRunningLayer();
    EXPECT_TRUE(mgr->GetMapRecord()->scene1Finished);

    Frames(125);
    EXPECT_FALSE(panel->FlyingStar()->ActiveSelf());
    EXPECT_EQ(EarnedSlots(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(panel->m_curMapType, MapType::MapScene2);
}

TEST_F(GamePlayPanelTest, TheEndOfALevelCelebratesReplaysAndThenOffersTheWayBack)
{
    struct Case
    {
        int finishedBefore;
        bool rating;
        bool limit;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}})
    {
        SCOPED_TRACE(c.finishedBefore);
        Player().GetMapRecord().totalFinishedLvNum = c.finishedBefore;
        Player().GetMapRecord().DelRecord("40-1");
        OpenLevel("40-1");
        Node* back = Find("NextLv");
        Node* map = Find("GOTOMAPMask/GOTOMAP");
        EXPECT_TRUE(back->ActiveSelf());
        for (int layer = 0; layer < 3; ++layer)
        {
            PaintRunningLayer();
            if (layer < 2)
                Frames(190);
        }
        EXPECT_FALSE(back->ActiveSelf());
        EXPECT_FALSE(map->ActiveSelf());
        EXPECT_FALSE(Find("Finish_welldone")->ActiveSelf());

        // After the flight: well done, then the replay.
        Frames(125);
        EXPECT_TRUE(Find("Finish_welldone")->ActiveSelf());
        EXPECT_TRUE(GameReplay::Instance()->IsRuning());
        EXPECT_EQ(EarnedSlots(), (std::vector<bool>{true, true, true}));
        Frames(40);
        EXPECT_NEAR(Find("WellDone")->LocalScale().x, 1.0f, 1e-3);
        EXPECT_FALSE(back->ActiveSelf());

        // No pop-up covers the replay, nor the way back sliding in after it.
        for (int i = 0; i < 600 && GameReplay::Instance()->IsRuning(); ++i)
        {
            EXPECT_FALSE(Manager().AnyShown(UIWindowType::Popup)) << "frame " << i << " of the replay";
            Frame();
        }
        Frame();
        EXPECT_TRUE(back->ActiveSelf());
        EXPECT_TRUE(map->ActiveSelf());
        EXPECT_FALSE(panel->EndScreenSettled());
        Frames(50);
        EXPECT_FALSE(Manager().AnyShown(UIWindowType::Popup));
        Frames(20);
        EXPECT_NEAR(map->LocalPosition().x, 24.0f, 1e-3);
        EXPECT_TRUE(panel->EndScreenSettled());
        // Then the level's one pop-up.
        auto* rating = Manager().GetWindow<Panel_Star>(false, false);
        auto* limit = Manager().GetWindow<Panel_Limit>(false, false);
        EXPECT_EQ(rating && rating->IsShown(), c.rating);
        EXPECT_EQ(limit && limit->IsShown(), c.limit);
        for (BaseWindow* popup : {static_cast<BaseWindow*>(rating), static_cast<BaseWindow*>(limit)})
            if (popup && popup->IsShown())
                Manager().HideWindow(popup, false);
    }
}

TEST_F(GamePlayPanelTest, AFinishedLevelOpensWithWellDoneReplayButtonsAndEveryStar)
{
    OpenLevel("40-1");
    for (int layer = 0; layer < 3; ++layer)
    {
        PaintRunningLayer();
        Frames(190);
    }
    for (int i = 0; i < 600 && GameReplay::Instance()->IsRuning(); ++i)
        Frame();
    Manager().HideWindow<Panel_GamePlay>(false);
    EXPECT_EQ(Find("WellDone")->LocalScale().x, 0.0f);
    EXPECT_NEAR(Find("GOTOMAPMask/GOTOMAP")->LocalPosition().x, 300.0f, 1e-3);

    Manager().ShowWindow<Panel_GamePlay>();
    OpenLevel("40-1");
    EXPECT_TRUE(panel->isAlreadyFinished);
    EXPECT_TRUE(Find("Finish_welldone")->ActiveSelf());
    EXPECT_TRUE(Find("ReplayRoot")->ActiveSelf());
    EXPECT_FALSE(Find("starlist")->ActiveSelf());
    EXPECT_FALSE(Find("Slider")->ActiveSelf());
    EXPECT_EQ(EarnedSlots(), (std::vector<bool>{true, true, true}));

    Click(Find("ReplayRoot/ReplayBtn2"));
    EXPECT_TRUE(GameReplay::Instance()->IsRuning());
}

TEST_F(GamePlayPanelTest, TheStarAdvertAddsThreeStarsOnlyWhenWatchedAndAlwaysGoesBack)
{
    auto owned = std::make_unique<ScriptedAdverts>();
    ScriptedAdverts* ads = owned.get();
    ZOLTADManager::Instance()->SetMediation(std::move(owned));
    for (bool watched : {true, false})
    {
        SCOPED_TRACE(watched);
        OpenLevel("40-1");
        EconomyRecord& economy = Player().GetEconomyReocrd();
        economy.CurrentStarPoint(10);
        panel->Test_Star_btn();
        Click(Find("Star_btn"));
        if (watched)
            QAdBridge::HandleAdRewardComplete();
        QAdBridge::HandleRewardClose();
        EXPECT_EQ(economy.CurrentStarPoint(), watched ? 13 : 10);
        // The way back to the map has started.
        EXPECT_TRUE(GameState::IsLoading());
        Frames(5);
        Manager().ShowWindow<Panel_GamePlay>();
    }
    EXPECT_EQ(ads->shows, 2);
}

TEST_F(GamePlayPanelTest, TheStarButtonWithNoAdvertReadySaysSoAndStaysOnTheEndScreen)
{
    auto owned = std::make_unique<ScriptedAdverts>();
    owned->loaded = false;
    ZOLTADManager::Instance()->SetMediation(std::move(owned));
    OpenLevel("40-1");
    panel->Test_Star_btn();
    Click(Find("Star_btn"));
    auto* pop = Manager().GetWindow<Panel_Pop>(false, false);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->IsShown());
    EXPECT_EQ(pop->currentTipType, CommonTipType::NoVideo);
    EXPECT_TRUE(GameState::IsGame());
    EXPECT_TRUE(panel->IsShown());
}

TEST_F(GamePlayPanelTest, PanelOverALevelScreenshot)
{
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    OpenLevel("40-1");
    Click(panel->GetUIColorBtn(0)->GetNode());
    int painted = 0;
    for (auto& column : *TileMgr::GetMapTiles("One"))
        for (ISOTileData* tile : column)
            if (tile && tile->number == 1 && painted < 12)
            {
                Tap(tile);
                ++painted;
            }
    Click(panel->GetUIColorBtn(1)->GetNode());
    Frames(30);
    const Image shot = Screenshot("ui_gameplay_panel.png");

    // Rows from the top. The four buttons sit in the middle of the row: the first swatch is the
    // colour of its block (palette grass), the last one mirrors it (lagoon), the picked second
    // button is gold on the cream row. The bar has begun to fill; the first star slot is grey.
    EXPECT_EQ(shot.At(256, 1720), (Rgba8{108, 176, 64, 255}));
    EXPECT_EQ(shot.At(1080 - 256, 1720), (Rgba8{64, 196, 206, 255}));
    EXPECT_EQ(shot.At(444, 1648), (Rgba8{255, 184, 62, 255}));
    EXPECT_EQ(shot.At(990, 1700), (Rgba8{255, 242, 214, 255}));
    EXPECT_EQ(shot.At(211, 320), (Rgba8{108, 176, 64, 255}));
    EXPECT_EQ(shot.At(420, 300), (Rgba8{160, 160, 156, 255}));
}

TEST_F(GamePlayPanelTest, EndOfLevelScreenshot)
{
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    OpenLevel("40-1");
    for (int layer = 0; layer < 3; ++layer)
    {
        PaintRunningLayer();
        Frames(190);
    }
    for (int i = 0; i < 600 && GameReplay::Instance()->IsRuning(); ++i)
        Frame();
    Frames(70);
    const Image shot = Screenshot("ui_gameplay_level_end.png");

    // Rows from the top: the three earned stars, the navy well-done banner, the painted picture,
    // the orange star advert above the green map button slid in on the right, clear of the HUD's
    // bucket offer on the left.
    EXPECT_EQ(shot.At(540, 320), (Rgba8{211, 190, 65, 255}));
    EXPECT_EQ(shot.At(200, 480), (Rgba8{36, 48, 104, 255}));
    EXPECT_EQ(shot.At(540, 1000), (Rgba8{108, 176, 64, 255}));
    EXPECT_EQ(shot.At(830, 1400), (Rgba8{240, 132, 36, 255}));
    EXPECT_EQ(shot.At(1000, 1500), (Rgba8{108, 176, 64, 255}));
}

namespace
{
// A tutorial whose level is not finished and whose first paint step is due.
struct FirstPaintStepGuide : ITutorialGuide
{
    bool CheckTutorialLevelFinish() override { return false; }
    bool IsRunnigTutorialLevel() override { return true; }
    bool CheckTutorial(TutorialID id, std::function<void()> NeedDoTutorial) override
    {
        asked.push_back(id);
        if (id != TutorialID::StepClickItemOne)
            return false;
        NeedDoTutorial();
        return true;
    }
    void Step_ClickBigItem(Node*, BaseWindow*) override {}
    void Step_ClickPaintItem1(Node* item, BaseWindow*) override { paintItem = item; }
    void Step_ClickPaintItem2(Node*, BaseWindow*) override {}
    void Step_ClickAnyWhere(BaseWindow*) override {}
    void ListenTutorialLevelFinish() override {}
    void AddHighLight(Node* item, int) override { lifted.push_back(item); }
    void ShowUGUIMask(bool active) override { maskShown = active; }

    std::vector<TutorialID> asked;
    Node* paintItem = nullptr;
    std::vector<Node*> lifted;
    bool maskShown = false;
};
} // namespace

TEST_F(GamePlayPanelTest, TheTutorialLevelPointsTheHandAtTheFirstColourAndLaterAtTheWayBack)
{
    FirstPaintStepGuide guide;
    ITutorialGuide::SetCurrent(&guide);
    OpenLevel("40-1");
    EXPECT_FALSE(Find("NextLv")->ActiveSelf());
    EXPECT_FALSE(Find("GOTOMAPMask/GOTOMAP")->ActiveSelf());
    EXPECT_EQ(guide.asked, (std::vector<TutorialID>{TutorialID::StepClickItemOne}));
    Node* first = panel->GetUIColorBtn(0)->GetNode();
    EXPECT_EQ(guide.paintItem, first);

    // The fingertip touches the middle of the lit button's top edge.
    auto topMiddle = [](Node* button)
    {
        const auto corners = button->GetComponent<RectTransform>()->WorldCorners();
        return Vec2{(corners[0].x + corners[2].x) * 0.5f, std::max(corners[0].y, corners[2].y)};
    };
    Node* hand = Find("tutorialHand");
    panel->OnStepTutorial(TutorialID::StepClickItemOne);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(hand->LocalEulerAngles().z, 180);
    EXPECT_NEAR(hand->Position().x, topMiddle(first).x, 1e-3);
    EXPECT_NEAR(hand->Position().y, topMiddle(first).y, 1e-3);
    Frames(15);
    EXPECT_GT(hand->Position().y, topMiddle(first).y);
    panel->OnStepTutorialFinish(TutorialID::StepClickItemOne);
    EXPECT_FALSE(hand->ActiveSelf());

    // The way back waits for the end of the replay before the hand shows, over the way back.
    panel->OnStepTutorial(TutorialID::StepGoToMap);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_NEAR(hand->Position().x, topMiddle(Find("NextLv")).x, 1e-3);
    EXPECT_NEAR(hand->Position().y, topMiddle(Find("NextLv")).y, 1e-3);
    GameResponse::OnReplayFinished.Invoke();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(guide.maskShown);
    EXPECT_NE(std::find(guide.lifted.begin(), guide.lifted.end(), Find("NextLv")), guide.lifted.end());
    ITutorialGuide::SetCurrent(nullptr);
}

TEST_F(GamePlayPanelTest, TheBackButtonLeavesForTheMapAndStopsTheReplay)
{
    WindowMapScreens screens;
    MapMgr::Instance()->SetScreens(&screens);
    OpenLevel("40-1");
    GameReplay::Instance()->RePlayPaintedStep("40-1");
    Click(Find("NextLv"));
    EXPECT_TRUE(GameState::IsLoading());
    EXPECT_FALSE(GameReplay::Instance()->IsRuning());
    // Leaving hides the panel, which clears what the level showed.
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Find("WellDone")->LocalScale().x, 0.0f);

    // Left while a layer's star is in flight: the star goes with the level.
    Frames(5);
    Manager().HideWindow<Panel_Map>(false);
    Manager().ShowWindow<Panel_GamePlay>();
    // Shown again for another level, it shows nothing of the last one before that level starts.
    for (UIColorBtn* button : panel->m_UIColorBtns)
        EXPECT_FALSE(button->GetNode()->ActiveSelf());
    EXPECT_FALSE(Find("ReplayRoot")->ActiveSelf());
    OpenLevel("40-1");
    PaintRunningLayer();
    ASSERT_TRUE(panel->FlyingStar()->ActiveSelf());
    Click(Find("NextLv"));
    EXPECT_FALSE(panel->FlyingStar()->ActiveSelf());
    Frames(150);
    EXPECT_FALSE(panel->FlyingStar()->ActiveSelf());
    MapMgr::Instance()->SetScreens(nullptr);
}

TEST_F(GamePlayPanelTest, LeavingDuringTheFinalReplayKeepsTheWayBackForTheNextLevel)
{
    OpenLevel("40-1");
    for (int layer = 0; layer < 3; ++layer)
    {
        PaintRunningLayer();
        Frames(190);
    }
    ASSERT_TRUE(GameReplay::Instance()->IsRuning());
    ASSERT_TRUE(Find("Star_btn")->ActiveSelf());
    Click(Find("Star_btn"));
    QAdBridge::HandleRewardClose();
    Manager().HideWindow<Panel_GamePlay>(false);
    Frames(300);

    Manager().ShowWindow<Panel_GamePlay>();
    OpenLevel("40-2");
    EXPECT_TRUE(Find("NextLv")->ActiveSelf());
    EXPECT_NEAR(Find("GOTOMAPMask/GOTOMAP")->LocalPosition().x, 300.0f, 1e-3);
}
