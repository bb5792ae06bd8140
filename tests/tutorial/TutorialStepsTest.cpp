#include "TutorialFixture.h"
#include "engine/ui/UILayer.h"
#include "player/TutorialRecord.h"
#include "shell/base/FrameInput.h"

namespace
{
std::vector<std::string> Steps(std::initializer_list<const char*> names)
{
    return {names.begin(), names.end()};
}

// Counts the clicks a button raises through its own handlers.
void CountClicks(Node* button, int& count)
{
    // The counter's address is the handler's key, and the counter is captured by reference, so it
    // must live as long as the button can be clicked.
    button->GetComponent<Button>()->onClick.Add(Delegate<>::Keyed(&count, 0, [&count] { ++count; }));
}
} // namespace

TEST_F(TutorialFixture, OnTheMapOnlyAReleaseOverTheLitFrameOpensTheTutorialLevel)
{
    StartTutorial();
    OpenTutorialPack();
    ASSERT_TRUE(GameState::IsTutorial());
    Node* frame = Tutorial::smallItemHighLight();
    // The map is dimmed by a sprite mask in the world; the panels have a separate mask in the
    // interface.
    ASSERT_TRUE(frame && frame->ActiveSelf() && Tutorial::BlackSpriteMask()->ActiveSelf());
    // The frame belongs on the middle of the first level's tile, which lies at a fixed offset from
    // the tile's base.
    const Vec3 centre =
        map->GetSmallMapTile(Vec2Int{0, 0})->lvBase->Position() + TileMgr::SmallMapCenterLocalPos();
    EXPECT_NEAR(frame->Position().x, centre.x, 1e-4f);
    EXPECT_NEAR(frame->Position().y, centre.y, 1e-4f);

    // Taps on the other levels do nothing while the tutorial holds the map.
    for (Vec2 cell : {Vec2{0, 1}, Vec2{0, 3}})
        TapAt(CellOnScreen(cell.x, cell.y));
    // A few more frames give a wrongly accepted tap time to show its effect.
    Run(3);
    EXPECT_TRUE(GameState::IsTutorial());
    EXPECT_FALSE(Logged("Tutorial OnClickSmallItem!"));

    const auto target = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->step, TutorialID::StepClickSmallMap);
    EXPECT_EQ(target->node, frame);
    TapAt(Centre(target->screen));
    EXPECT_TRUE(Logged("Tutorial OnClickSmallItem!"));
    EXPECT_FALSE(frame->ActiveSelf());
    EXPECT_FALSE(Tutorial::BlackSpriteMask()->ActiveSelf());
    EXPECT_FALSE(Tutorial::CurrentLitTarget());
    // The tap only starts the opening; the game state follows some frames later.
    RunUntil([] { return GameState::IsGame(); });
    EXPECT_EQ(game->curLvName, "40-1");
}

TEST_F(TutorialFixture, PaintStepsFollowColoursOneAndTwoAndEndWithTheWayBack)
{
    StartTutorial();
    OpenRecord("40-1");
    Panel_FakePlay* panel = ShowPlayPanel();
    Node* board = panel->GetNode()->Find("Panel");
    Node* one = board->Find("ColorBtn1");
    Node* two = board->Find("ColorBtn2");
    int twoClicks = 0;
    CountClicks(two, twoClicks);

    Tutorial::Step_ClickPaintItem1(one, panel);
    Node* mask = Tutorial::BlackUGUImask();
    ASSERT_TRUE(mask->ActiveInHierarchy());
    EXPECT_EQ(mask->Parent(), panel->GetNode());
    // As the last child the mask covers the rest of the panel. The lit button gets a layer of its
    // own, one above the panel's depth, to stand out from it.
    EXPECT_EQ(mask->SiblingIndex(), static_cast<int>(panel->GetNode()->ChildCount()) - 1);
    ASSERT_TRUE(one->GetComponent<UILayer>());
    EXPECT_EQ(one->GetComponent<UILayer>()->sortingOrder, panel->MinPanelDepth + 1);
    EXPECT_EQ(panel->steps, Steps({"show StepClickItemOne"}));

    // The mask swallows taps beside the lit button.
    auto lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit && lit->tappable);
    // The buttons are 180 wide and 220 apart, so 1.2 widths, or 216, lands almost on the centre of
    // the second button. Its click count would show a tap that got through.
    TapAt(Centre(lit->screen) + Vec2{lit->screen.w * 1.2f, 0});
    EXPECT_EQ(twoClicks, 0);
    TapAt(Centre(lit->screen));
    // The click moves straight on to the next step, with no hide logged for the one clicked.
    EXPECT_EQ(panel->steps, Steps({"show StepClickItemOne", "show StepFinishItemOne"}));
    EXPECT_FALSE(mask->ActiveSelf());
    // The button's extra layer goes with the light, which puts it back among its neighbours.
    EXPECT_EQ(one->GetComponent<UILayer>(), nullptr);

    // Colour 3 finished first changes nothing; colour 1 brings the step of colour 2.
    GameResponse::OnNumberFinished.Invoke(MapType::MapGround, 3);
    EXPECT_EQ(panel->steps.size(), 2u);
    GameResponse::OnNumberFinished.Invoke(MapType::MapGround, 1);
    EXPECT_EQ(panel->steps, Steps({"show StepClickItemOne", "show StepFinishItemOne",
                                   "hide StepFinishItemOne", "show StepClickItemTwo"}));
    lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->node, two);
    TapAt(Centre(lit->screen));
    EXPECT_EQ(twoClicks, 1);
    GameResponse::OnNumberFinished.Invoke(MapType::MapGround, 2);
    EXPECT_EQ(panel->steps.back(), "hide StepFinishItemTwo");
    // Nothing listens for finished colours after the second one, so later ones cannot start a step
    // again.
    EXPECT_EQ(GameResponse::OnNumberFinished.Count(), 0u);

    // Only the last layer of the tutorial level finishes the tutorial, once.
    TutorialRecord& record = game->GameUserData()->GetTutorialRecord();
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapGround);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene);
    EXPECT_FALSE(record.isTutorialFinished);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene2);
    // Raised twice on purpose: the way back must be shown a single time, as the count below
    // checks.
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene2);
    EXPECT_TRUE(record.isTutorialFinished);
    EXPECT_TRUE(StartTutorial()->isTutorialLevelFinish);
    EXPECT_EQ(std::count(panel->steps.begin(), panel->steps.end(), "show StepGoToMap"), 1);

    // The way back waits, unlit, for the replay; the panel brings the mask back when it ends.
    lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->step, TutorialID::StepGoToMap);
    EXPECT_EQ(lit->node, board->Find("NextLv"));
    // A target can be lit without taking taps; here it becomes tappable when the mask is shown
    // again.
    EXPECT_FALSE(lit->tappable);
    Tutorial::ShowUGUIMask(true);
    lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit->tappable);
    TapAt(Centre(lit->screen));
    EXPECT_EQ(panel->steps.back(), "hide StepGoToMap");
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(TutorialFixture, AReopenedLevelListensOnceAndOtherPicturesDoNotEndTheTutorial)
{
    StartTutorial();
    TutorialRecord& record = game->GameUserData()->GetTutorialRecord();
    // Colours 1 and 2 were painted in an earlier run: the panel asks for the level-finish check on
    // every opening.
    OpenRecord("40-2");
    Tutorial::ListenTutorialLevelFinish();
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene2);
    EXPECT_FALSE(record.isTutorialFinished);

    OpenRecord("40-1", {"1", "2"});
    Tutorial::ListenTutorialLevelFinish();
    Tutorial::ListenTutorialLevelFinish();
    // However often the check is asked for, one handler is registered, and it is gone once the
    // level is finished.
    EXPECT_EQ(GameResponse::OnTileLayerFinshed.Count(), 1u);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene2);
    EXPECT_TRUE(record.isTutorialFinished);
    EXPECT_EQ(GameResponse::OnTileLayerFinshed.Count(), 0u);
}

TEST_F(TutorialFixture, TheFirstStepLightsAPartOfTheCardAndTheCardStillOpensThePack)
{
    StartTutorial();
    auto* panel = UIManager::Instance()->ShowWindow<Panel_FakeMap>();
    Node* card = AddButton(panel->GetNode()->Find("Panel"), "BigLvItem", {0, 0}, {0.5f, 0.5f, 0.9f, 1});
    // The picture has no button of its own. A tap on it has to reach the button of the card above
    // it in the tree.
    Node* picture = card->CreateChild("Picture");
    picture->AddComponent<RectTransform>()->SetSizeDelta({120, 120});
    picture->AddComponent<UIImage>();
    int cardClicks = 0;
    CountClicks(card, cardClicks);
    Run();

    Tutorial::Step_ClickBigItem(picture, panel);
    EXPECT_EQ(panel->steps, Steps({"show StepClickBigMap"}));
    // Just the picture is lifted above the mask; the card stays in its place below.
    EXPECT_EQ(card->GetComponent<UILayer>(), nullptr);
    ASSERT_TRUE(picture->GetComponent<UILayer>());
    TapAt(Centre(Tutorial::CurrentLitTarget()->screen));
    EXPECT_EQ(cardClicks, 1);
    EXPECT_EQ(panel->steps, Steps({"show StepClickBigMap", "hide StepClickBigMap"}));
    EXPECT_FALSE(Tutorial::BlackUGUImask()->ActiveSelf());
    EXPECT_EQ(picture->GetComponent<UILayer>(), nullptr);
}

TEST_F(TutorialFixture, StepsRefuseItemsThatAreNotInterfaceElements)
{
    StartTutorial();
    auto* panel = UIManager::Instance()->ShowWindow<Panel_FakeMap>();
    Node* worldThing = engine.GetScene().CreateNode("Tile");
    // A world node has no RectTransform, and the next call passes no node at all. Both are turned
    // down before the window is told or the mask appears.
    Tutorial::Step_ClickBigItem(worldThing, panel);
    Tutorial::BaseStep(nullptr, panel, {}, false);
    EXPECT_TRUE(Logged("不支持的item类型,不能调用BaseStep"));
    EXPECT_TRUE(panel->steps.empty());
    EXPECT_FALSE(Tutorial::BlackUGUImask()->ActiveSelf());
    EXPECT_FALSE(Tutorial::CurrentLitTarget());
}

TEST_F(TutorialFixture, TheLastStepWaitsForAnyReleaseOnce)
{
    StartTutorial();
    auto* panel = UIManager::Instance()->ShowWindow<Panel_FakeMap>();
    Tutorial::Step_ClickAnyWhere(panel);
    const auto lit = Tutorial::CurrentLitTarget();
    ASSERT_TRUE(lit);
    // This step has no node to light and no mask, since any place on the screen will do.
    EXPECT_EQ(lit->node, nullptr);
    EXPECT_FALSE(Tutorial::BlackUGUImask()->ActiveSelf());
    // Idle frames must not end the step; it waits for a release.
    Run(5);
    EXPECT_EQ(panel->steps, Steps({"show StepClickMapAnyWhere"}));
    TapAt({100, 100});
    // The second tap finds no listener, so the hide is logged once.
    TapAt({100, 100});
    EXPECT_EQ(panel->steps, Steps({"show StepClickMapAnyWhere", "hide StepClickMapAnyWhere"}));
    EXPECT_TRUE(FrameInput::OnTutorialUpdate.Empty());
}
