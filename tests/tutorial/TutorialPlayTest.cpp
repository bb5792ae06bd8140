// The colour steps over the shipped tutorial level with the real gameplay panel: its hand, its
// colour row and the painting rules, driven through the pointer.
#include "engine/ui/Button.h"
#include "engine/ui/UILayer.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/AutoPainter.h"
#include "player/TutorialRecord.h"
#include "shell/boot/GameStart.h"
#include "tileworld/ISOTileData.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialMgr.h"
#include "ui/windows/BigLvItem.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/PlayWindowFixture.h"
#include "ui/windows/UIColorBtn.h"
#include "worldmap/runtime/MapMgr.h"

namespace
{
class TutorialPlayTest : public PlayWindowFixture
{
protected:
    // The levels are cleared before they are initialised, so packs registered by an earlier test
    // do not stay behind. The manager is asked for here, before a test shows its first panel.
    TutorialPlayTest()
    {
        LevelFileMgr::Clear();
        LevelFileMgr::Init(nullptr);
        TutorialMgr::Instance();
    }
    // The tutorial, the map manager and the level files are reached through statics that outlive
    // the fixture, so they are reset by hand for the next test.
    ~TutorialPlayTest() override
    {
        Tutorial::Clear();
        MapMgr::DestroyInstance();
        LevelFileMgr::Clear();
    }

    // Takes a level from loading to play. The state turns to Game only after 60 frames with the
    // map shown, and two more frames run so that the panel can react before the caller looks at
    // it.
    void OpenLevel(const std::string& name)
    {
        mgr->LoadConfigToCreateMap(name, false, false, true, false);
        mgr->BeforePaint();
        mgr->AdapterGameView(40);
        mgr->ShowMap();
        Frames(60);
        GameState::SetState(GState::Game);
        Frames(2);
    }
    // One frame with one pointer event. The event is queued before BeginFrame and dispatched
    // before the scene's frame, so the same frame already sees it.
    void PointerFrame(PointerEvent::Kind kind, Vec2 at)
    {
        Input::State().Queue({kind, PointerEvent::kMouse, at});
        Input::State().BeginFrame();
        GameStart::DispatchInput();
        Frame();
    }
    // Press and release go into separate frames, as two distinct input states.
    void TapScreen(Vec2 at)
    {
        PointerFrame(PointerEvent::Kind::Down, at);
        PointerFrame(PointerEvent::Kind::Up, at);
    }
    // Taps the lit element where a player would.
    void TapLit(TutorialID expected)
    {
        // The target is fetched anew, since each step replaces it. A failed ASSERT leaves this
        // helper but not the calling test.
        const auto lit = Tutorial::CurrentLitTarget();
        ASSERT_TRUE(lit);
        ASSERT_EQ(lit->step, expected);
        ASSERT_TRUE(lit->tappable);
        TapScreen({lit->screen.x + lit->screen.w * 0.5f, lit->screen.y + lit->screen.h * 0.5f});
    }
    // Paints by tapping the tiles of one number that are still uncoloured. isColor is read just
    // before each tap, so a tile that an earlier tap has coloured is passed over. The colour must
    // have been picked beforehand.
    void PaintNumber(const char* layer, int number)
    {
        for (auto& column : *TileMgr::GetMapTiles(layer))
            for (ISOTileData* tile : column)
                if (tile && tile->number == number && !tile->isColor)
                {
                    const std::optional<Vec2> at = AutoPainter::HitPoint(tile);
                    ASSERT_TRUE(at.has_value());
                    PointerFrame(PointerEvent::Kind::Down, *at);
                    PointerFrame(PointerEvent::Kind::Up, *at);
                }
    }

    Panel_GamePlay* panel = nullptr;
};
} // namespace

TEST_F(TutorialPlayTest, ANewPlayerIsLedThroughTheTutorialLevelToTheWayBack)
{
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    panel = Manager().ShowWindow<Panel_GamePlay>();
    Frame();
    OpenLevel("40-1");
    auto lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->node, panel->GetUIColorBtn(0)->GetNode());
    EXPECT_EQ(Tutorial::BlackUGUImask()->Parent(), panel->GetNode());
    EXPECT_EQ(panel->currentTutorialID, TutorialID::StepClickItemOne);
    Screenshot("tutorial_gameplay_colour1.png");

    // A tap beside the lit button picks nothing.
    TapScreen({lit->screen.x + lit->screen.w * 1.5f, lit->screen.y + lit->screen.h * 0.5f});
    // The tap landed half a button's width past the right edge: with x 200 and width 100 the
    // button ends at 300 and the tap is at 350. Had the mask let it through, it could have picked
    // the next colour.
    EXPECT_NE(mgr->ActiveNumber, 2);
    TapLit(TutorialID::StepClickItemOne);
    EXPECT_EQ(mgr->ActiveNumber, 1);
    EXPECT_EQ(panel->currentTutorialID, TutorialID::StepFinishItemOne);
    // The mask has to be gone here, or the taps that paint the tiles would not reach the board.
    EXPECT_FALSE(Tutorial::BlackUGUImask()->ActiveSelf());

    PaintNumber("One", 1);
    EXPECT_EQ(panel->currentTutorialID, TutorialID::StepClickItemTwo);
    lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->node->GetComponent<UIColorBtn>()->number, 2);
    Frames(2);
    Screenshot("tutorial_gameplay_colour2.png");
    TapLit(TutorialID::StepClickItemTwo);
    EXPECT_EQ(mgr->ActiveNumber, 2);
    PaintNumber("One", 2);
    EXPECT_FALSE(Tutorial::CurrentLitTarget());
    // Both guided colours are done, but other layers remain, so nothing is lit and the tutorial is
    // still open.
    EXPECT_FALSE(mgr->GameUserData()->GetTutorialRecord().isTutorialFinished);

    // The rest of the picture, colour by colour; only its last layer ends the tutorial.
    for (const char* layer : {"One", "Two", "Three"})
    {
        // The row of buttons is read again for each layer. In the first pass colours 1 and 2 were
        // already painted above, so the finished check skips them.
        for (UIColorBtn* button : panel->m_UIColorBtns)
            if (button->GetNode()->ActiveSelf() && !button->isFnished)
            {
                button->GetNode()->GetComponent<Button>()->Click();
                PaintNumber(layer, button->number);
            }
        // One side is a std::string so that the texts are compared, not two pointers.
        EXPECT_EQ(mgr->GameUserData()->GetTutorialRecord().isTutorialFinished, layer == std::string("Three"))
            << layer;
        // Lets the change to the next layer play out before its buttons are read.
        Frames(190);
    }
    // The way back is lit once the finishing replay has played.
    lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->step, TutorialID::StepGoToMap);
    EXPECT_FALSE(lit->tappable);
    // Waits at most 900 frames. Running out is not an error in itself; the check on tappable below
    // reports it.
    for (int i = 0; i < 900 && !Tutorial::CurrentLitTarget()->tappable; ++i)
        Frame();
    Frames(2);
    lit = Tutorial::CurrentLitTarget();
    EXPECT_TRUE(lit->tappable);
    EXPECT_EQ(lit->node, panel->GetNode()->Find("NextLv"));
    Screenshot("tutorial_gameplay_way_back.png");
}

TEST_F(TutorialPlayTest, TheFirstShowOfTheMapPanelLightsTheTutorialPackAndItsCardOpensIt)
{
    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    SetCatalogue({1, 40, 2, 3}, {40, 1, 2, 3});
    std::vector<int> opened;
    GameResponse::OnClickNewMap.Add(
        Delegate<int>::Keyed(this, 0, [&](int bigLv) { opened.push_back(bigLv); }));
    auto* map = Manager().ShowWindow<Panel_Map>();
    GameState::SetState(GState::MapUI);
    Frames(3);
    const auto lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->step, TutorialID::StepClickBigMap);
    // The lit node is the card's first child, not the card itself.
    EXPECT_EQ(lit->node, map->GetBigLvItem(40)->GetNode()->Child(0));
    EXPECT_EQ(Tutorial::BlackUGUImask()->Parent(), map->GetNode());
    Screenshot("tutorial_map_panel_pack.png");

    // The card beside it is under the mask.
    const ScreenRect card = lit->screen;
    // Screen y grows upwards, so this is half a card's height below the lit one: with y 400 and
    // height 200 the tap is at 300.
    TapScreen({card.x + card.w * 0.5f, card.y - card.h * 0.5f});
    EXPECT_TRUE(opened.empty());
    TapLit(TutorialID::StepClickBigMap);
    // Exactly one entry: the tap reached the card through the mask and opened the pack a single
    // time.
    EXPECT_EQ(opened, std::vector<int>{40});
    EXPECT_FALSE(Tutorial::BlackUGUImask()->ActiveSelf());
    EXPECT_FALSE(Tutorial::CurrentLitTarget());
}
