#include "TutorialFixture.h"

namespace
{
int Brightness(Rgba8 p)
{
    return p.r + p.g + p.b;
}

// The picture's pixel under a screen point (origin bottom-left).
Rgba8 At(const Image& shot, Vec2 screen)
{
    return shot.At(static_cast<int>(screen.x), shot.Height() - 1 - static_cast<int>(screen.y));
}
} // namespace

TEST_F(TutorialFixture, ScreenshotOfTheColourStepShowsTheLitButtonUnderTheHand)
{
    StartTutorial();
    OpenRecord("40-1");
    Panel_FakePlay* panel = ShowPlayPanel();
    Node* board = panel->GetNode()->Find("Panel");
    Tutorial::Step_ClickPaintItem1(board->Find("ColorBtn1"), panel);
    Run();
    const Image shot = Render();
    Save(shot, "tutorial_colour_step.png");

    const ScreenRect lit = Tutorial::CurrentLitTarget()->screen;
    const Vec2 centre = Centre(lit);
    // The lit button keeps its own colour; its neighbour and the board around are dimmed.
    EXPECT_EQ(At(shot, centre + Vec2{0, -lit.h * 0.3f}), (Rgba8{230, 77, 77, 255}));
    const Rgba8 neighbour = At(shot, centre + Vec2{lit.w * 1.2f, 0});
    EXPECT_LT(Brightness(neighbour), Brightness(Rgba8{77, 153, 230, 255}) / 3);
    EXPECT_LT(Brightness(At(shot, centre - Vec2{lit.w * 0.75f, 0})),
              Brightness(Rgba8{0xf4, 0xe8, 0xc8, 255}) / 3);
    // The hand, light against the dimmed board, points down at the button's top edge.
    int handPixels = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = -50; x < 50; ++x)
            handPixels += Brightness(At(shot, Vec2{centre.x + x, lit.y + lit.h + y})) > 600;
    EXPECT_GT(handPixels, 200);
}

TEST_F(TutorialFixture, ScreenshotOfTheMapStepLeavesTheFirstLevelLitInsideItsFrame)
{
    StartTutorial();
    OpenTutorialPack();
    ASSERT_TRUE(GameState::IsTutorial());
    // The map panel's own mask over the window keeps taps off it but leaves the map to the veil.
    auto* panel = UIManager::Instance()->ShowWindow<Panel_FakeMap>();
    panel->GetNode()->Find("Panel")->SetActive(false);
    Tutorial::Step_ClickSmallItem(map->GetSmallMapTile(Vec2Int{0, 0})->lvBase, panel);
    Run();
    const Image shot = Render();
    Save(shot, "tutorial_map_step.png");

    // The same picture in two levels: lit in the frame, dimmed beside it.
    const Rgba8 lit = At(shot, CellOnScreen(0.5f, 0.5f));
    const Rgba8 dimmed = At(shot, CellOnScreen(1.5f, 1.5f));
    EXPECT_GT(Brightness(lit), 2 * Brightness(dimmed));
    // The frame's right side.
    const Vec3 edge = Tutorial::smallItemHighLight()->TransformPoint({4.35f, 1.0f, 0});
    const Rgba8 frame = At(shot, camera->WorldToScreenPoint(edge).xy());
    EXPECT_GT(frame.r, 230);
    EXPECT_GT(frame.g, 210);
    EXPECT_LT(frame.b, 200);
}
