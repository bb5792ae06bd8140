/*
 * Checks the tile grid as a whole: converting between cells and world points, building the 8 by 8
 * ground, placing, moving and deleting scene tiles, keeping scene parts per key, and finding what
 * lies under a tap. CreateBase runs before each fixture test and fills the state that the static
 * TileMgr calls read. A placement passes two gates, first the footprint against the layer's
 * covered cells, then the anchor's slot in the layer's tile grid. The tests look at both records
 * after successes and refusals, since a refused call must leave them as they were.
 */
#include "TileWorldFixture.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/SpriteBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
class TileMgrTest : public TileWorldFixture
{
protected:
    TileMgrTest() { tileMgr->CreateBase(); }

    // The result of GetMapFill is used without a null check, so the key must name a layer that
    // records covered cells, such as Two or Three. For One it returns nullptr.
    size_t FillCount(const char* key) const { return TileMgr::GetMapFill(key)->Count(); }
    // Cells are recorded as ground tiles, so an upper layer's coverage is asked for through the
    // ground tile at the same position.
    bool Covered(const char* key, int x, int y) const
    {
        return TileMgr::GetMapFill(key)->Contains(Ground(x, y));
    }
    // Counts entries whose whole text matches, whatever their level, so a test can tell one
    // message from several.
    int CountLogs(const std::string& text) const
    {
        return static_cast<int>(
            std::count_if(logs.begin(), logs.end(), [&](const auto& l) { return l.second == text; }));
    }
};

struct IsoCase
{
    Vec2 cell;
    Vec2 world;
};
} // namespace

TEST(TileMgrCoordinates, CellsMapToTheirTopCornersAndBack)
{
    // A step in x goes right and down, a step in y left and down: world x is (x - y) / 2 and world
    // y is -(x + y) * 0.2890625. For (7, 0) that gives 3.5 and -2.0234375.
    const IsoCase cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 0}, {0.5f, -0.2890625f}},
        {{0, 1}, {-0.5f, -0.2890625f}},
        {{7, 0}, {3.5f, -2.0234375f}},
        {{7, 7}, {0, -4.046875f}},
        {{8, 8}, {0, -4.625f}},
        {{4, 4}, {0, -2.3125f}},
    };
    for (const IsoCase& c : cases)
    {
        EXPECT_EQ(TileMgr::ISOto2D(c.cell), c.world) << c.cell.x << "," << c.cell.y;
        // The top corner itself belongs to the cell.
        EXPECT_EQ(TileMgr::TwoD2ISO(c.world),
                  (Vec2Int{static_cast<int>(c.cell.x), static_cast<int>(c.cell.y)}));
    }
    // Just left of the right corner, still inside: the sum of the cell coordinates is 1 and their
    // difference 0.98, so x is 0.99 and y is 0.01.
    EXPECT_EQ(TileMgr::TwoD2ISO({0.49f, -0.2890625f}), (Vec2Int{0, 0}));
    // Cell coordinates are rounded down, not toward zero. Here y comes to about -0.08 and must
    // give -1; cutting it to 0 would turn a point outside the grid into cell (1, 0).
    EXPECT_EQ(TileMgr::TwoD2ISO({0.6f, -0.3f}), (Vec2Int{1, -1}));
    // The centre of an 8 by 8 grid is the top corner of cell (4, 4): -(4 + 4) * 0.2890625 =
    // -2.3125.
    EXPECT_EQ(TileMgr::SmallMapCenterLocalPos(), (Vec3{0, -2.3125f, 0}));

    // Every point just inside a diamond's four corners falls in that diamond.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
        {
            const Vec2 top = TileMgr::ISOto2D({float(x), float(y)});
            const Vec2 bottom = TileMgr::ISOto2D({x + 1.0f, y + 1.0f});
            const Vec2 left = TileMgr::ISOto2D({float(x), y + 1.0f});
            const Vec2 right = TileMgr::ISOto2D({x + 1.0f, float(y)});
            // The points are nudged inward because the bottom, left and right corners are the top
            // corners of neighbouring cells and so belong to those.
            const Vec2 inward[] = {top + Vec2{0, -0.01f}, bottom + Vec2{0, 0.01f}, left + Vec2{0.02f, 0},
                                   right + Vec2{-0.02f, 0}};
            for (Vec2 p : inward)
                EXPECT_EQ(TileMgr::TwoD2ISO(p), (Vec2Int{x, y})) << x << "," << y;
        }
}

TEST_F(TileMgrTest, BaseHoldsTheGridRootsAndSixtyFourNamedGroundTiles)
{
    Node* base = tileMgr->LevelBase();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Name(), "LevelBase");
    ASSERT_EQ(base->ChildCount(), 4u);
    EXPECT_EQ(base->Child(0), tileMgr->GroundTileRoot());
    EXPECT_EQ(tileMgr->GroundTileRoot()->Name(), "MapGroundTile");
    EXPECT_EQ(tileMgr->SceneTileRoot()->Name(), "MapSceneTile");
    // Scene tiles keep the same local positions as ground tiles; raising their root by one diamond
    // height is what lifts them onto the blocks.
    EXPECT_EQ(tileMgr->SceneTileRoot()->LocalPosition(), (Vec3{0, 0.578125f, 0}));
    EXPECT_EQ(tileMgr->SceneColorRoot()->Name(), "sceneColorRoot");
    EXPECT_EQ(tileMgr->OtherCachedRoot()->Name(), "OtherCached");
    EXPECT_EQ(tileMgr->SpriteShowSp()->GetNode()->Name(), "SpriteShowGo");
    EXPECT_EQ(tileMgr->SpriteShowSp()->sortingOrder, 10);
    EXPECT_EQ(tileMgr->SpriteShowSp()->GetNode()->Parent(), tileMgr->OtherCachedRoot());

    ASSERT_EQ(tileMgr->GroundTileRoot()->ChildCount(), 64u);
    ISOTileData* tile = Ground(3, 5);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetNode()->Name(), "3,5");
    EXPECT_EQ(tile->iso_pos_str(), "3,5");
    EXPECT_EQ(tile->GetNode()->Parent(), tileMgr->GroundTileRoot());
    EXPECT_EQ(tile->initLocalPos, TileMgr::ISOto2D({3, 5}));
    // Worked from the cell: (3 - 5) / 2 = -1 and -(3 + 5) * 0.2890625 = -2.3125.
    EXPECT_EQ(tile->GetNode()->LocalPosition(), (Vec3{-1, -2.3125f, 0}));
    // Ground draws at 1 with its digits at 2, well below the scene tiles, which start at 10.
    EXPECT_EQ(tile->defaultSp->sortingOrder, 1);
    EXPECT_EQ(tile->number1Sp->sortingOrder, 2);
    EXPECT_EQ(tile->targetMapLayer, 1);
    // The colour sprite has its grey switch from the moment the tile exists.
    ASSERT_NE(tile->m_SpriteBlock, nullptr);
    EXPECT_EQ(tile->colorSp->sharedMaterial, SpriteBlock::sharedBlockMat);
    EXPECT_EQ(tile->colorSp->sharedMaterial->ShaderName(), "Game/SpriteBlock");
}

TEST_F(TileMgrTest, GroundTilesOutsideTheGridAreRefused)
{
    EXPECT_EQ(TileMgr::GetGroundTile(Vec2Int{7, 7}), Ground(7, 7));
    EXPECT_TRUE(logs.empty());
    for (Vec2Int outside : {Vec2Int{8, 0}, Vec2Int{0, 8}, Vec2Int{-1, 3}, Vec2Int{2, -1}})
        EXPECT_EQ(TileMgr::GetGroundTile(outside), nullptr);
    // One message is expected for each of the four cells, and the valid lookup before them logged
    // nothing.
    EXPECT_EQ(CountLogs("没有在地图范围内"), 4);

    // A world point is read relative to where the grid stands.
    tileMgr->LevelBase()->SetLocalPosition({5, 1, 0});
    const Vec2 inside35 = TileMgr::ISOto2D({3.5f, 5.5f}) + Vec2{5, 1};
    EXPECT_EQ(TileMgr::GetGroundTile(inside35), Ground(3, 5));
    // Less the grid's offset of (5, 1) this is (0.6, -0.3), which falls in cell (1, -1) and so
    // outside.
    EXPECT_EQ(TileMgr::GetGroundTile(Vec2{5.6f, 0.7f}), nullptr);
    // C++ defines no result for converting a float to int when it is NaN or out of range, so such
    // points need an answer that does not depend on that conversion.
    EXPECT_EQ(TileMgr::GetGroundTile(Vec2{1e30f, -1e30f}), nullptr);
    EXPECT_EQ(TileMgr::GetGroundTile(Vec2{std::nanf(""), 0}), nullptr);
}

TEST_F(TileMgrTest, FootprintsMustFitTheGridAndTheLayer)
{
    // A successful check is not a mere query: it also records the cells under the layer key, which
    // the later overlap checks rely on. The list holds the cells of the latest check.
    EXPECT_TRUE(TileMgr::CheckGroundFill(Ground(6, 6), nullptr, "2x2", "Two"));
    EXPECT_EQ(TileMgr::CheckGroundFillList().size(), 4u);
    EXPECT_TRUE(Covered("Two", 7, 7));

    // (8, 6) is outside: nothing more is covered.
    EXPECT_FALSE(TileMgr::CheckGroundFill(Ground(7, 6), nullptr, "2x2", "Three"));
    EXPECT_EQ(FillCount("Three"), 0u);
    EXPECT_TRUE(Logged("没有在地图范围内"));

    // Overlaps are refused within a layer, not across layers.
    EXPECT_FALSE(TileMgr::CheckGroundFill(Ground(5, 5), nullptr, "2x2", "Two"));
    EXPECT_EQ(FillCount("Two"), 4u);
    EXPECT_TRUE(TileMgr::CheckGroundFill(Ground(5, 5), nullptr, "2x2", "Three"));

    // An extent of 0 covers nothing, so it always fits.
    EXPECT_TRUE(TileMgr::CheckGroundFill(Ground(7, 7), nullptr, "0x3", "Two"));
    EXPECT_TRUE(TileMgr::CheckGroundFillList().empty());

    for (const char* bad : {"22", "2x2x", "ax2", "2x?"})
    {
        // Clearing the log here ties the expected message to the current bad text and not to an
        // earlier one.
        logs.clear();
        EXPECT_FALSE(TileMgr::CheckGroundFill(Ground(0, 0), nullptr, bad, "Two")) << bad;
        EXPECT_TRUE(Logged(std::string("tile类型不支持") + bad)) << bad;
    }
    // The ground layer keeps no record of covered cells, so even a well-formed footprint on free
    // ground is refused for it.
    EXPECT_FALSE(TileMgr::CheckGroundFill(Ground(0, 0), nullptr, "1x1", "One"));
    EXPECT_EQ(FillCount("Two"), 4u);
}

TEST_F(TileMgrTest, SceneTilesArePlacedAsRaisedClonesOnTheirAnchor)
{
    ISOTileData* two = Place("2x2", 3, 4, "Two");
    ASSERT_NE(two, nullptr);
    EXPECT_NE(two, SceneTemplate("2x2"));
    EXPECT_EQ(two->type, "2x2");
    EXPECT_EQ(two->GetNode()->Name(), "3,4");
    EXPECT_EQ(two->GetNode()->Parent(), tileMgr->SceneTileRoot());
    EXPECT_EQ(two->initLocalPos, Ground(3, 4)->initLocalPos);
    // The local positions match, so the difference in world height comes from the raised root
    // alone.
    EXPECT_EQ(two->GetNode()->Position().y, Ground(3, 4)->GetNode()->Position().y + 0.578125f);
    EXPECT_EQ(two->iso_pos, (Vec2Int{3, 4}));
    EXPECT_EQ(two->TileKey, "Two");
    // Layer Two draws at 10 and Three at 11, with digits one above their own tile in both.
    EXPECT_EQ(two->defaultSp->sortingOrder, 10);
    EXPECT_EQ(two->number1Sp->sortingOrder, 11);
    EXPECT_EQ(two->defaultSp->color, Color::White());
    EXPECT_EQ((*TileMgr::GetMapTiles("Two"))[3][4], two);
    ASSERT_TRUE(TileMgr::GetMapFillDict("Two")->contains(two));
    EXPECT_EQ(TileMgr::GetMapFillDict("Two")->at(two).size(), 4u);
    // From anchor (3, 4) a 2x2 covers x 3 to 4 and y 4 to 5, so (4, 5) is in and (5, 4) is out.
    EXPECT_TRUE(Covered("Two", 4, 5));
    EXPECT_FALSE(Covered("Two", 5, 4));

    ISOTileData* three = Place("2x2", 3, 4, "Three");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->defaultSp->sortingOrder, 11);
    EXPECT_EQ(three->number1Sp->sortingOrder, 12);

    // Overlapping footprint on the same layer.
    EXPECT_EQ(Place("1x1", 4, 5, "Two"), nullptr);
    EXPECT_EQ((*TileMgr::GetMapTiles("Two"))[4][5], nullptr);
    // The first number runs along x: 3x1 from x = 6 needs 6, 7 and 8, and 8 is off the grid.
    EXPECT_EQ(Place("3x1", 6, 0, "Two"), nullptr);
    // The two refused placements must not leave a clone under the root.
    EXPECT_EQ(tileMgr->SceneTileRoot()->ChildCount(), 2u);
}

TEST_F(TileMgrTest, AnAnchorThatIsTakenLeavesNothingBehind)
{
    // A template without extent covers no cell, yet takes its anchor's slot.
    std::unique_ptr<Node> flat = CloneTree(*resMgr->GetTileObj("1x1"));
    // The extent is taken from the node's name, as the type 1x0 checked at the end shows. Renaming
    // a clone leaves the shared 1x1 template as it was.
    flat->SetName("1x0");
    ASSERT_NE(tileMgr->AddTileToSceneMap(Ground(3, 3), flat->GetComponent<ISOTileData>(), 10, "Two"),
              nullptr);
    EXPECT_EQ(FillCount("Two"), 0u);

    // The footprint of this one fits, the slot does not: its cell is released again.
    EXPECT_EQ(Place("1x1", 3, 3), nullptr);
    EXPECT_TRUE(Logged("位置冲突,无法放置!!!!"));
    EXPECT_EQ(tileMgr->SceneTileRoot()->ChildCount(), 1u);
    // The footprint check has already recorded the cell when the slot turns out to be taken.
    // Without the release, (3, 3) would stay blocked with no tile to account for it.
    EXPECT_EQ(FillCount("Two"), 0u);
    EXPECT_EQ((*TileMgr::GetMapTiles("Two"))[3][3]->type, "1x0");
}

TEST_F(TileMgrTest, MovedSceneTilesTakeTheirFootprintAlongOrStayPut)
{
    ISOTileData* big = Place("2x2", 0, 0);
    ISOTileData* small = Place("1x1", 5, 5);
    ASSERT_TRUE(big && small);

    // The move frees (0, 0) to (1, 1) and covers (2, 3) to (3, 4), so the layer still counts 4
    // cells for the big tile and 1 for the small one.
    EXPECT_TRUE(tileMgr->UpdateTilePosOnSceneMap(Ground(2, 3), big, "Two"));
    EXPECT_EQ(big->iso_pos, (Vec2Int{2, 3}));
    EXPECT_EQ(big->initLocalPos, Ground(2, 3)->initLocalPos);
    EXPECT_EQ(big->GetNode()->LocalPosition().xy(), Ground(2, 3)->initLocalPos);
    auto& grid = *TileMgr::GetMapTiles("Two");
    EXPECT_EQ(grid[0][0], nullptr);
    EXPECT_EQ(grid[2][3], big);
    EXPECT_FALSE(Covered("Two", 0, 0));
    EXPECT_TRUE(Covered("Two", 3, 4));
    EXPECT_EQ(FillCount("Two"), 5u);

    // Onto the small tile's cell, and off the grid: refused, nothing moves, cells stay covered.
    for (Vec2Int to : {Vec2Int{4, 4}, Vec2Int{7, 2}})
    {
        // From (4, 4) the footprint would reach the small tile at (5, 5); from (7, 2) it would
        // need x = 8. In both cases the anchor, the grid slot and the covered cells must all be as
        // before.
        EXPECT_FALSE(tileMgr->UpdateTilePosOnSceneMap(Ground(to.x, to.y), big, "Two"));
        EXPECT_EQ(big->iso_pos, (Vec2Int{2, 3}));
        EXPECT_EQ(grid[2][3], big);
        EXPECT_TRUE(Covered("Two", 3, 4));
        EXPECT_EQ(FillCount("Two"), 5u);
        EXPECT_EQ(TileMgr::GetMapFillDict("Two")->at(big).size(), 4u);
    }

    // The tile stands in Two, so a move under the key Three does not find it and is refused.
    EXPECT_FALSE(tileMgr->UpdateTilePosOnSceneMap(Ground(1, 1), big, "Three"));
    EXPECT_TRUE(Logged("UpdateTilePosOnSceneMap 找不到topTile"));

    TileMgr::DelSceneTile(small, "Two");
    EXPECT_EQ(grid[5][5], nullptr);
    EXPECT_EQ(FillCount("Two"), 4u);
    EXPECT_EQ(tileMgr->SceneTileRoot()->ChildCount(), 1u);
}

TEST_F(TileMgrTest, ScenePartsAreClonedFromTheHiddenSpriteAndKeptPerSceneKey)
{
    auto sprite = resMgr->GetSpriteFromAtlas("1", "tree_oak");
    // The flag decides whether the part gets a trigger polygon for taps; the call with false
    // further down yields none.
    ISOSceneData* part = tileMgr->CreateScenePart(sprite, true);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetNode()->Name(), "SpriteShowGo");
    EXPECT_EQ(part->GetNode()->Parent(), tileMgr->SceneColorRoot());
    EXPECT_EQ(part->defaultSp->sprite, sprite);
    EXPECT_EQ(part->defaultSp->sortingOrder, 10);
    EXPECT_EQ(part->defaultSp->sharedMaterial, SpriteBlock::sharedBlockMat);
    ASSERT_NE(part->GetNode()->GetComponent<PolygonCollider2D>(), nullptr);
    EXPECT_TRUE(part->GetNode()->GetComponent<PolygonCollider2D>()->isTrigger);
    EXPECT_EQ(tileMgr->CreateScenePart(sprite, false)->GetNode()->GetComponent<PolygonCollider2D>(), nullptr);
    // Creating does not register.
    EXPECT_TRUE(TileMgr::GetMapScenePart("Scene1")->Empty());

    TileMgr::AddScenePart(part, "Scene1");
    TileMgr::AddScenePart(part, "Scene1");
    // Neither adding the part again nor adding it under Scene9 has any effect: it stays registered
    // once, under Scene1.
    TileMgr::AddScenePart(part, "Scene9");
    EXPECT_EQ(TileMgr::GetMapScenePart("Scene1")->Count(), 1u);
    EXPECT_EQ(part->SceneKey, "Scene1");

    part->linkTile = Ground(0, 0);
    // A part linked to a tile may not change its owner. The link has to be cleared first, and the
    // refusal leaves both scene lists alone.
    EXPECT_FALSE(TileMgr::ChangeScenePartOwner(part, "Scene2"));
    EXPECT_EQ(TileMgr::GetMapScenePart("Scene1")->Count(), 1u);
    EXPECT_TRUE(TileMgr::GetMapScenePart("Scene2")->Empty());
    part->linkTile = nullptr;
    // Unlinking is not enough for every key: Scene3 is still refused, while Scene2 is accepted
    // once and then refused because the part is already there.
    EXPECT_FALSE(TileMgr::ChangeScenePartOwner(part, "Scene3"));
    EXPECT_TRUE(TileMgr::ChangeScenePartOwner(part, "Scene2"));
    EXPECT_EQ(part->SceneKey, "Scene2");
    EXPECT_TRUE(TileMgr::GetMapScenePart("Scene1")->Empty());
    EXPECT_FALSE(TileMgr::ChangeScenePartOwner(part, "Scene2"));

    EXPECT_FALSE(TileMgr::RemoveScenePart(part, "Scene1"));
    EXPECT_TRUE(TileMgr::RemoveScenePart(part, "Scene2"));
    // Removal leaves SceneKey as it was, so a filled key does not prove that the part is still
    // registered.
    EXPECT_EQ(part->SceneKey, "Scene2");
}

TEST_F(TileMgrTest, ATapFindsTheFrontMostTileUnderIt)
{
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            Ground(x, y)->m_collider = Ground(x, y)->GetNode()->AddComponent<PolygonCollider2D>();
    const Vec2 centre35 = TileMgr::ISOto2D({3.5f, 5.5f});
    // The tap goes in as a screen point, so the camera's conversion back to world space is covered
    // too.
    EXPECT_EQ(TileMgr::GetPivotTargetTile(ScreenOf(centre35)), Ground(3, 5));
    // The grid's right corner lies at x = 4, so x = 6 misses it.
    EXPECT_EQ(TileMgr::GetPivotTargetTile(ScreenOf({6, 0})), nullptr);

    // Raised blocks overlap the block behind: just below the top face of (2, 2) lie both the
    // side faces of (2, 2) and the top face of (3, 3), which stands in front.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            Ground(x, y)->m_collider->SetEnabled(false);
    ISOTileData* back = Place("1x1", 2, 2);
    ISOTileData* front = Place("1x1", 3, 3);
    const Vec2 below = TileMgr::ISOto2D({3, 3}) + Vec2{0, 0.578125f - 0.05f};
    // Both colliders have to contain the point, or the next check would not show that the front
    // one is chosen.
    ASSERT_EQ(Physics2D::OverlapPointAll(below).size(), 2u);
    EXPECT_EQ(TileMgr::GetPivotTargetTile(ScreenOf(below)), front);
    // The middle of the top face of (2, 2), raised by the height of the scene root.
    const Vec2 onBackOnly = TileMgr::ISOto2D({2.5f, 2.5f}) + Vec2{0, 0.578125f};
    EXPECT_EQ(TileMgr::GetPivotTargetTile(ScreenOf(onBackOnly)), back);
}

TEST_F(TileMgrTest, ATapFindsTheTileDrawnInFrontAndAPaintedFaceHidesWhatLiesBehindIt)
{
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            Ground(x, y)->m_collider = Ground(x, y)->GetNode()->AddComponent<PolygonCollider2D>();
    for (Vec2Int cell : {Vec2Int{0, 3}, Vec2Int{7, 3}})
    {
        ISOTileData* tile = Ground(cell.x, cell.y);
        tile->SetTileColor(resMgr->GetSpriteFromAtlas("1", "grass"));
        tile->PaintGround(false, 0.3f);
    }
    // The tile in front of a painted block is drawn over the block's side face.
    EXPECT_EQ(TileMgr::GetFrontTileAt(TileMgr::ISOto2D({0.75f, 4.25f})), Ground(0, 4));
    EXPECT_EQ(TileMgr::GetFrontTileAt(TileMgr::ISOto2D({1.25f, 3.75f})), Ground(1, 3));
    // Past the front edge of the grid the face shows: it is the painted block's, not a tile's below.
    const Vec2 onFace = TileMgr::ISOto2D({8, 3.5f}) + Vec2{0, -0.2f};
    EXPECT_EQ(TileMgr::GetFrontTileAt(onFace), Ground(7, 3));
    EXPECT_EQ(TileMgr::GetPivotTargetTile(ScreenOf(onFace)), Ground(7, 3));
    // A block dropping into place covers the tile behind it until it lands.
    ISOTileData* dropping = Ground(2, 5);
    dropping->SetTileColor(resMgr->GetSpriteFromAtlas("1", "grass"));
    dropping->BeforePaint(0.3f);
    // Painting without the drop leaves the sprite at the lift BeforePaint gave it, which holds the
    // block in mid-air for the lookup.
    dropping->PaintGround(false, 0.3f);
    const Vec2 behind = TileMgr::ISOto2D({2.5f, 4.9f});
    EXPECT_EQ(TileMgr::GetFrontTileAt(behind), dropping);
    // Ground that takes no taps (under an upper layer) hides nothing and gives nothing.
    Ground(2, 5)->m_collider->SetEnabled(false);
    EXPECT_EQ(TileMgr::GetFrontTileAt(behind), nullptr);
}

TEST_F(TileMgrTest, TilesScaledToNothingAreNeverHit)
{
    // Upper layers wait scaled to zero, hit areas on, while the ground is painted.
    ISOTileData* waiting = Place("3x3", 5, 5);
    // A zero scale cannot be inverted, so a tap has no meaningful position in this tile's local
    // space. The tile must be passed over although its collider stays on.
    waiting->GetNode()->SetLocalScale({0, 0, 0});
    Ground(0, 0)->m_collider = Ground(0, 0)->GetNode()->AddComponent<PolygonCollider2D>();
    EXPECT_EQ(TileMgr::GetPivotTargetTile(ScreenOf({0.05f, -0.3f})), Ground(0, 0));
}

TEST_F(TileMgrTest, ATapFindsTheScenePartDrawnOnTop)
{
    auto sprite = resMgr->GetSpriteFromAtlas("1", "rock_big");
    ISOSceneData* low = tileMgr->CreateScenePart(sprite, true);
    ISOSceneData* high = tileMgr->CreateScenePart(sprite, true);
    ISOSceneData* nearer = tileMgr->CreateScenePart(sprite, true);
    low->GetNode()->SetLocalPosition({0, -2, 0});
    high->GetNode()->SetLocalPosition({0, -2, 0});
    // All three parts lie under the tap. Draw order decides first, so 12 wins; once the orders are
    // equal, the part lower on the screen, here by 0.02, counts as nearer.
    nearer->GetNode()->SetLocalPosition({0, -2.02f, 0});
    high->defaultSp->sortingOrder = 12;
    const Vec2 tap = ScreenOf({0, -1.99f});
    EXPECT_EQ(TileMgr::GetPivotTargetScene(tap), high);
    high->defaultSp->sortingOrder = 10;
    EXPECT_EQ(TileMgr::GetPivotTargetScene(tap), nearer);
    // Scene parts have colliders too, but the tile lookup must not report them.
    EXPECT_EQ(TileMgr::GetPivotTargetTile(tap), nullptr);
}

TEST_F(TileMgrTest, ClearDestroysTheLevelUnlessItsOwnerTookItAway)
{
    Place("1x1", 1, 1);
    Node* base = tileMgr->LevelBase();
    // Taking the base away hands the node tree to its owner: Clear then leaves its four children
    // in place but still empties the tile grids and the covered cells.
    tileMgr->SetLevelBase(nullptr);
    tileMgr->Clear();
    EXPECT_EQ(base->ChildCount(), 4u);
    EXPECT_EQ((*TileMgr::GetMapTiles("One"))[0][0], nullptr);
    EXPECT_EQ((*TileMgr::GetMapTiles("Two"))[1][1], nullptr);
    EXPECT_EQ(FillCount("Two"), 0u);
    // An unknown layer key gives nullptr, and so does asking for covered cells of the ground
    // layer.
    EXPECT_EQ(TileMgr::GetMapTiles("Four"), nullptr);
    EXPECT_EQ(TileMgr::GetMapFill("One"), nullptr);

    tileMgr->CreateBase();
    // The count is taken after the second CreateBase and still includes the first base, so Clear
    // must remove exactly one root.
    const size_t roots = engine.GetScene().Roots().size();
    tileMgr->Clear();
    EXPECT_EQ(tileMgr->LevelBase(), nullptr);
    EXPECT_EQ(tileMgr->SpriteShowSp(), nullptr);
    EXPECT_EQ(engine.GetScene().Roots().size(), roots - 1);
}
