/*
 * Checks the world map from cell arithmetic up to whole trips between the pack list, a pack and a
 * painted level. The tests install small packs, open them through the fixture and run frames until
 * the expected state is reached; then they compare cells, node tree, camera, state and recorded
 * screen calls. Cells lie on a grid four wide whatever the pack's size, so the level numbers of
 * smaller packs have gaps.
 */
#include "MapFixture.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Level numbers of a square block in the first corner of the 4-wide grid. A side of 2 gives 1, 2,
// 5, 6 and not 1 to 4, because each row starts 4 higher.
std::vector<int> Block(int side)
{
    std::vector<int> numbers;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            numbers.push_back(row * 4 + col + 1);
    return numbers;
}
} // namespace

// The corners of every used cell's diamond are inside the screen with a margin, below the top
// counters and title and above the bottom buttons, and the pack fills the screen's width or the
// free band's height.
void MapFixture::ExpectWholePackOnScreen(int side) const
{
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 1}, Vec2{1, 0}})
            {
                const Vec2 at = OnScreen(MapMgr::ISOto2D(Vec2{row + corner.x, col + corner.y}));
                left = std::min(left, at.x);
                right = std::max(right, at.x);
                low = std::min(low, at.y);
                high = std::max(high, at.y);
            }
    // With 1080 x 1920 pixels the pack has to stay between 43.2 and 1036.8 across and between
    // 345.6 and 1536 up.
    EXPECT_GT(left, 1080 * 0.04f) << side;
    EXPECT_LT(right, 1080 * 0.96f) << side;
    EXPECT_GT(low, 1920 * 0.18f) << side;
    EXPECT_LT(high, 1920 * 0.8f) << side;
    // The free band is 0.8 - 0.18 = 0.62 of the height. The larger of the two ratios counts,
    // because a pack limited in one direction leaves room in the other.
    EXPECT_GT(std::max((right - left) / 1080, (high - low) / (1920 * 0.62f)), 0.85f) << side;
}

// These conversions are static, so no engine or fixture is needed. The table follows x = 4 * (row
// - col), y = -2.3125 * (row + col) and number = row * 4 + col + 1; row 3, column 0 gives (12,
// -6.9375) and 13.
TEST(MapMgrCells, ConversionsAndLevelNames)
{
    struct Case
    {
        int row, col;
        Vec2 top;
        const char* name;
    };
    for (const Case& c : {Case{0, 0, {0.0f, 0.0f}, "7-1"}, Case{0, 3, {-12.0f, -6.9375f}, "7-4"},
                          Case{1, 0, {4.0f, -2.3125f}, "7-5"}, Case{3, 0, {12.0f, -6.9375f}, "7-13"},
                          Case{3, 3, {0.0f, -13.875f}, "7-16"}})
    {
        const Vec2 top = MapMgr::ISOto2D(Vec2{float(c.row), float(c.col)});
        EXPECT_FLOAT_EQ(top.x, c.top.x) << c.name;
        EXPECT_FLOAT_EQ(top.y, c.top.y) << c.name;
        EXPECT_EQ(MapMgr::LevelNameOf(7, c.row, c.col), c.name);
        // Points just inside each corner of the diamond still belong to the cell.
        for (Vec2 inside : {Vec2{0.5f, 0.02f}, Vec2{0.98f, 0.5f}, Vec2{0.5f, 0.98f}, Vec2{0.02f, 0.5f}})
        {
            const Vec2 p = MapMgr::ISOto2D(Vec2{c.row + inside.x, c.col + inside.y});
            EXPECT_EQ(MapMgr::TwoD2ISO(p), (Vec2Int{c.row, c.col})) << c.name;
        }
    }
}

TEST_F(MapFixture, PacksOf16And9And4FillTheirBlocksAndCentreThem)
{
    InstallMapPack(1, Block(4));
    InstallMapPack(2, Block(3));
    InstallMapPack(3, Block(2));
    std::vector<std::string> placed;
    std::vector<int> loaded;
    GameResponse::OnLevelLoadFromBigMap.Add(
        Delegate<Node*, const std::string&>::Keyed(this, 0,
                                                   [&](Node* base, const std::string& name)
                                                   {
                                                       EXPECT_NE(base, nullptr);
                                                       placed.push_back(name);
                                                   }));
    GameResponse::OnLoadMap.Add(Delegate<int>::Keyed(this, 0, [&](int bigLv) { loaded.push_back(bigLv); }));
    std::vector<Node*> pointedAt;
    map->SetTutorialHook([&](Node* first) { pointedAt.push_back(first); });

    struct Case
    {
        int bigLv, side;
        // The root is raised by half the block's depth: 4 * 2.3125 = 9.25 for side 4, 3 * 2.3125 =
        // 6.9375 for side 3 and 2 * 2.3125 = 4.625 for side 2. With the parent at y = -9.25 this
        // puts the middle of the block at -9.25 for each pack.
        float offset;
    };
    std::vector<float> viewHeights;
    // The 9-level pack comes right after the 16-level one: nothing of the larger pack may stay.
    for (const Case& c : {Case{1, 4, 9.25f}, Case{2, 3, 6.9375f}, Case{3, 2, 4.625f}})
    {
        placed.clear();
        loaded.clear();
        OpenPack(c.bigLv);
        EXPECT_EQ(placed.size(), size_t(c.side * c.side)) << c.bigLv;
        EXPECT_EQ(loaded, std::vector<int>{c.bigLv});
        EXPECT_EQ(map->currentBigLv(), c.bigLv);
        EXPECT_FLOAT_EQ(map->levelBaseRoot()->LocalPosition().y, c.offset) << c.bigLv;
        EXPECT_EQ(map->levelActRoot()->Position(), (Vec3{0.0f, -9.25f, 0.0f}));
        EXPECT_EQ(map->levelBaseRoot()->Parent(), map->levelActRoot());
        EXPECT_EQ(MapDrag::Instance()->curTrans(), map->levelBaseRoot());
        EXPECT_EQ(pointedAt.back(), map->GetSmallMapTile(Vec2Int{0, 0})->lvBase);

        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
            {
                // All 16 cells are asked for even in small packs, so a cell left over from the
                // larger pack shows up as a failure.
                SmallMapData* cell = map->GetSmallMapTile(Vec2Int{row, col});
                if (row >= c.side || col >= c.side)
                {
                    EXPECT_EQ(cell, nullptr) << c.bigLv << " cell " << row << "," << col;
                    continue;
                }
                ASSERT_NE(cell, nullptr) << c.bigLv << " cell " << row << "," << col;
                EXPECT_EQ(cell->lvName, MapMgr::LevelNameOf(c.bigLv, row, col));
                EXPECT_EQ(cell->iso_pos, std::to_string(row) + "," + std::to_string(col));
                EXPECT_EQ(cell->lvBase->Parent(), map->levelBaseRoot());
                const Vec2 top = MapMgr::ISOto2D(Vec2{float(row), float(col)});
                EXPECT_EQ(cell->lvBase->LocalPosition(), (Vec3{top.x, top.y, 0.0f}));
            }
        // The middle of the used block lands on the pack centre.
        const Vec2 middle = MapMgr::ISOto2D(Vec2{c.side / 2.0f, c.side / 2.0f});
        const Vec3 world = map->levelBaseRoot()->TransformPoint(Vec3{middle.x, middle.y, 0.0f});
        EXPECT_NEAR(world.x, 0.0f, 1e-4f);
        EXPECT_NEAR(world.y, -9.25f, 1e-4f);
        // The old pack left the scene: only one map is on screen.
        int roots = 0;
        // Destroyed roots may still be in the list, so they are not counted.
        for (const auto& root : engine.GetScene().Roots())
            roots += root->Name() == "levelActRoot" && !root->IsDestroyed();
        EXPECT_EQ(roots, 1);
        ExpectWholePackOnScreen(c.side);
        viewHeights.push_back(camera->orthographicSize);
    }
    // One call for each opened pack: a successful opening hides the list and asks nothing else of
    // the windows.
    EXPECT_EQ(screens.calls,
              (std::vector<std::string>{"ShowMapList(false)", "ShowMapList(false)", "ShowMapList(false)"}));
    // Smaller packs are framed closer.
    EXPECT_GT(viewHeights[0], viewHeights[1]);
    EXPECT_GT(viewHeights[1], viewHeights[2]);
}

TEST_F(MapFixture, HitTestFollowsPanAndZoomAndRefusesOutsideTheGrid)
{
    InstallMapPack(1, Block(4));
    OpenPack(1);
    Node* root = map->levelBaseRoot();
    // Scaling and moving the root directly gives the effect of a zoom and a pan; the lookup has to
    // undo both before it finds the cell.
    root->SetLocalScale(Vec3{2.0f, 2.0f, 2.0f});
    root->SetPosition(Vec3{3.0f, -5.0f, 0.0f});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            const Vec2 local = MapMgr::ISOto2D(Vec2{row + 0.5f, col + 0.5f});
            const Vec3 world = root->TransformPoint(Vec3{local.x, local.y, 0.0f});
            SmallMapData* cell = map->GetSmallMapTile(world.xy());
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->lvName, MapMgr::LevelNameOf(1, row, col));
        }
    // The local point (0, 1) lies just above the grid. Its cell coordinates are both about -0.22,
    // so they have to be rounded down to -1; cutting off the fraction would give cell (0, 0).
    EXPECT_EQ(map->GetSmallMapTile(root->TransformPoint(Vec3{0.0f, 1.0f, 0.0f}).xy()), nullptr);
    EXPECT_EQ(map->GetSmallMapTile(Vec2Int{4, 0}), nullptr);
    EXPECT_EQ(map->GetSmallMapTile(Vec2Int{0, -1}), nullptr);
    EXPECT_TRUE(Logged("没有在地图范围内"));

    map->ResetMapPos();
    EXPECT_EQ(root->LocalPosition(), map->levelBaseRootPos());
    EXPECT_EQ(root->LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(map->RemoveSmallMapTile(Vec2Int{1, 1})->lvName, "1-6");
    EXPECT_EQ(map->GetSmallMapTile(Vec2Int{1, 1}), nullptr);
}

TEST_F(MapFixture, TapOpensTheLevelForPaintingAndTheWayBackRebuildsThePackAsThePlayerLeftIt)
{
    InstallMapPack(1, Block(4));
    OpenPack(1);
    const Vec3 framedAt = camera->GetNode()->Position();
    const float framedSize = camera->orthographicSize;
    // Zoomed in by the wheel and dragged.
    Pointer(PointerEvent::Kind::Move, {540, 960});
    Input::State().QueueScroll({0, 3});
    Step();
    Gesture({500, 900}, {{560, 930}, {640, 980}});
    const Vec3 leftAt = map->levelBaseRoot()->Position();
    const float leftScale = map->levelBaseRoot()->LocalScale().x;
    // Without a clear zoom and shift here, the comparison after the way back would hold even if
    // the view were simply reset.
    ASSERT_GT(leftScale, 1.4f);
    ASSERT_GT(leftAt.x, 1.0f);
    screens.calls.clear();
    std::vector<GState> states;
    GameResponse::OnJumpScene.Add(Delegate<GState>::Keyed(this, 0, [&](GState s) { states.push_back(s); }));

    // A press and release without moves is a tap. CellOnScreen works from the present pan and
    // zoom; row 1, column 2 is level 1 * 4 + 2 + 1 = 7.
    Gesture(CellOnScreen(1, 2));
    RunUntil([] { return GameState::IsGame(); });
    EXPECT_EQ(states, (std::vector<GState>{GState::Loading, GState::Game}));
    EXPECT_EQ(game->curLvName, "1-7");
    EXPECT_EQ(game->GameUserData()->GetMapRecord().lastBigLv, 1);
    // The pack is hidden, not gone, while its level is painted.
    EXPECT_FALSE(map->levelBaseRoot()->ActiveSelf());
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"ShowBottom(false)", "HideMapPanel", "ShowGamePlay"}));
    // The level view: the camera on the picture's middle, not on the map.
    EXPECT_NEAR(camera->GetNode()->Position().y, -2.5f, 0.8f);

    // Kept only to compare addresses; after Show the node may no longer exist.
    Node* oldRoot = map->levelBaseRoot();
    screens.calls.clear();
    states.clear();
    map->Show();
    RunUntil([] { return GameState::IsMap(); });
    EXPECT_EQ(states, (std::vector<GState>{GState::Loading, GState::Map}));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"HideGamePlay", "ShowMapPanel", "ShowBottom(true)",
                                                       "CheckPlayFinishedEff"}));
    EXPECT_NE(map->levelBaseRoot(), oldRoot);
    EXPECT_TRUE(map->levelBaseRoot()->ActiveInHierarchy());
    EXPECT_NE(map->GetSmallMapTile(Vec2Int{3, 3}), nullptr);
    EXPECT_EQ(camera->GetNode()->Position(), framedAt);
    EXPECT_FLOAT_EQ(camera->orthographicSize, framedSize);
    EXPECT_EQ(map->levelBaseRoot()->Position(), leftAt);
    EXPECT_FLOAT_EQ(map->levelBaseRoot()->LocalScale().x, leftScale);
    EXPECT_EQ(map->GetSmallMapTile(camera->ScreenToWorldPoint(Vec3{CellOnScreen(1, 2)}).xy())->lvName, "1-7");

    // Picking the pack again from the list starts from the framed view.
    OpenPack(1);
    EXPECT_EQ(map->levelBaseRoot()->LocalPosition(), map->levelBaseRootPos());
    EXPECT_FLOAT_EQ(map->levelBaseRoot()->LocalScale().x, 1.0f);
}

TEST_F(MapFixture, OnlyATapInStateMapOnAFilledCellOpensALevel)
{
    InstallMapPack(2, Block(3));
    OpenPack(2);
    // Taken once, while the freshly opened pack is in its framed view; the cases with the filled
    // cell reuse this point.
    const Vec2 filled = CellOnScreen(0, 0);
    struct Case
    {
        const char* what;
        GState state;
        Vec2 down;
        std::vector<Vec2> path;
        bool opens;
    };
    // A shift of (6, 8) is 10 pixels long and still counts as a tap. Going 11 pixels away ends it
    // even though the finger comes back, so the farthest distance matters, not the final one.
    const std::vector<Case> cases{
        {"pack list", GState::MapUI, filled, {}, false},
        {"loading", GState::Loading, filled, {}, false},
        {"painting", GState::Game, filled, {}, false},
        {"empty cell", GState::Map, CellOnScreen(3, 3), {}, false},
        {"beyond the grid", GState::Map, CellOnScreen(-2, 0), {}, false},
        {"10 pixels away", GState::Map, filled, {filled + Vec2{6, 8}}, true},
        {"away and back", GState::Map, filled, {filled + Vec2{11, 0}, filled}, false},
    };
    for (const Case& c : cases)
    {
        // The state is set by hand, so each case begins in its own state whatever the one before
        // left behind.
        GameState::gstate = c.state;
        screens.calls.clear();
        Gesture(c.down, c.path);
        Frames(3);
        EXPECT_EQ(GameState::gstate, c.opens ? GState::Loading : c.state) << c.what;
        EXPECT_EQ(screens.calls.size(), c.opens ? 3u : 0u) << c.what;
        if (c.opens)
        {
            // Loading is run to its end so that it does not go on into the next case.
            RunUntil([] { return GameState::IsGame(); });
            EXPECT_EQ(game->curLvName, "2-1");
        }
    }
}

TEST_F(MapFixture, APinchIsNeverATap)
{
    InstallMapPack(1, Block(4));
    OpenPack(1);
    const Vec2 at = CellOnScreen(1, 1);
    Pointer(PointerEvent::Kind::Down, at, 1);
    Step();
    Pointer(PointerEvent::Kind::Down, at + Vec2{200, 0}, 2);
    Step();
    Pointer(PointerEvent::Kind::Move, at + Vec2{400, 0}, 2);
    Step();
    Pointer(PointerEvent::Kind::Up, at + Vec2{400, 0}, 2);
    Step();
    // Finger 1 never moved and lifts where it pressed, which alone would be a tap; the second
    // finger rules it out.
    Pointer(PointerEvent::Kind::Up, at, 1);
    Step();
    Frames(3);
    EXPECT_TRUE(GameState::IsMap());
}

TEST_F(MapFixture, LastPackIsStoredOnlyFromAReadableName)
{
    game->GameUserData()->SetLastBigLv(5);
    // The part before the dash is not a number, so the result is 0 and the stored 5 stays. With
    // "12-3" the pack 12 is both returned and stored.
    EXPECT_EQ(map->OnClickSmallMap("x-3"), 0);
    EXPECT_TRUE(Logged("记录当前点击的小关卡失败"));
    EXPECT_EQ(game->GameUserData()->GetMapRecord().lastBigLv, 5);
    EXPECT_EQ(map->OnClickSmallMap("12-3"), 12);
    EXPECT_EQ(game->GameUserData()->GetMapRecord().lastBigLv, 12);
}

TEST_F(MapFixture, APackThatCannotBeOpenedLeavesThePlayerOnThePackList)
{
    InstallBrokenMapPack(4);
    // Pack 4 is installed broken and 99 is not installed at all; both have to end the same way.
    for (int bigLv : {4, 99})
    {
        screens.calls.clear();
        GameResponse::OnClickNewMap.Invoke(bigLv);
        RunUntil([] { return GameState::gstate == GState::MapUI; });
        EXPECT_EQ(screens.calls, std::vector<std::string>{"ShowMapList(true)"}) << bigLv;
        EXPECT_TRUE(Logged("opening pack " + std::to_string(bigLv) + " failed")) << bigLv;
        EXPECT_EQ(map->GetSmallMapTile(Vec2Int{0, 0}), nullptr);
        // One more frame lets pending removals finish, so a node found below was really left
        // behind.
        Frame();
        for (const auto& root : engine.GetScene().Roots())
            EXPECT_TRUE(root->Name() != "levelBaseRoot" && root->Name() != "levelActRoot" &&
                        root->Name() != "LevelBase")
                << root->Name();
    }
    EXPECT_TRUE(Logged("Data/99"));
}

TEST_F(MapFixture, UnpaintedLevelsShowTheirOutlineAndNumberAndAStartedOneDoesNot)
{
    InstallMapPack(3, Block(2));
    // Set before the pack is opened, since the marks follow the record as it stands when the cells
    // are built. Number 5 is row 1, column 0: 1 * 4 + 0 + 1.
    MapRecord& started = game->GameUserData()->GetMapRecord().m_MapRecord["3-5"];
    started.isPaintedOneGrid = true;
    OpenPack(3);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
        {
            Node* base = map->GetSmallMapTile(Vec2Int{row, col})->lvBase;
            const bool marked = row != 1 || col != 0;
            Node* outline = base->Find("LevelOutline");
            Node* number = base->Find("LevelNumber");
            EXPECT_EQ(outline != nullptr, marked) << row << "," << col;
            EXPECT_EQ(number != nullptr, marked) << row << "," << col;
            if (!marked)
                continue;
            // The outline's diamond is the level's cell; the number sits in its middle.
            const SpriteRenderer* drawn = outline->GetComponent<SpriteRenderer>();
            EXPECT_NEAR(drawn->sprite->Size().x, MapMgr::tileWidthUnit, 0.05f);
            EXPECT_NEAR(drawn->sprite->Size().y, MapMgr::tileHeightUnit, 0.05f);
            // lvBase is at the top corner of the diamond, so the middle lies half a tile's height
            // below it.
            EXPECT_EQ(number->LocalPosition(), (Vec3{0.0f, -MapMgr::tileHeightUnit / 2, 0.0f}));
            EXPECT_EQ(number->GetComponent<SpriteRenderer>()->sprite->Name(),
                      "LevelNumber" + std::to_string(row * 4 + col + 1));
        }
}
