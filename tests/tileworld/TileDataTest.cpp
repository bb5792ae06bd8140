/*
 * Checks how one tile and the scene parts linked to it change sprites, positions and flags. The
 * fixture builds the grid and picks the tile at (2, 3), which most tests drive directly. Painting
 * has an order: BeforePaint lifts the sprite by a given height and clears the painted mark, then
 * the paint call sets the mark and, if asked, lets the sprite fall back while frames are stepped.
 * Results are read from the renderers and nodes themselves.
 */
#include "TileWorldFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/SpriteBlock.h"

#include <gtest/gtest.h>

namespace
{
class TileDataTest : public TileWorldFixture
{
protected:
    TileDataTest()
    {
        // The grid has to exist first, because Ground looks up a tile that CreateBase makes.
        tileMgr->CreateBase();
        tile = Ground(2, 3);
    }
    // The false leaves out the polygon collider. The new part is not linked to a tile until
    // AddScene is called.
    ISOSceneData* Part(const char* name)
    {
        return tileMgr->CreateScenePart(resMgr->GetSpriteFromAtlas("1", name), false);
    }

    ISOTileData* tile = nullptr;
};

struct DigitCase
{
    int number;
    int first;
    int second; // -1: one digit
};
} // namespace

TEST_F(TileDataTest, NumbersShowOneOrTwoDigitsAtTheTemplatePoints)
{
    // The tile keeps the full number while the digits shown are limited: 123 has twelve tens, so
    // the first digit stops at 9 and the last stays 3. The 10 checks that a trailing zero is still
    // drawn as a second digit.
    const DigitCase cases[] = {{7, 7, -1}, {0, 0, -1}, {12, 1, 2}, {10, 1, 0}, {99, 9, 9}, {123, 9, 3}};
    for (const DigitCase& c : cases)
    {
        tile->SetNumberInEditor(c.number, *resMgr);
        EXPECT_EQ(tile->number, c.number);
        EXPECT_EQ(tile->number1Sp->sprite, resMgr->GetNumberSprite(c.first)) << c.number;
        Node* second = tile->number2Sp->GetNode();
        if (c.second < 0)
        {
            EXPECT_EQ(tile->number1Sp->GetNode()->LocalPosition(), tile->num1Point) << c.number;
            EXPECT_FALSE(second->ActiveSelf()) << c.number;
        }
        else
        {
            EXPECT_EQ(tile->number1Sp->GetNode()->LocalPosition(), tile->num1Point2) << c.number;
            EXPECT_EQ(tile->number2Sp->sprite, resMgr->GetNumberSprite(c.second)) << c.number;
            EXPECT_EQ(second->LocalPosition(), tile->num2Point) << c.number;
            EXPECT_TRUE(second->ActiveSelf()) << c.number;
        }
    }
    // The template places the digits apart, side by side on the diamond's centre.
    EXPECT_LT(tile->num1Point2.x, tile->num2Point.x);
    // This is the centre height of a 1x1 diamond whose top corner is the origin: cell (0.5, 0.5)
    // gives -(0.5 + 0.5) * 0.2890625.
    EXPECT_EQ(tile->num1Point.y, -0.2890625f);

    tile->HideNumber();
    EXPECT_FALSE(tile->number1Sp->Enabled());
    EXPECT_FALSE(tile->number2Sp->Enabled());

    // Without digit renderers only the number is kept.
    tile->number1Sp = nullptr;
    tile->SetNumberInEditor(4, *resMgr);
    EXPECT_EQ(tile->number, 4);
}

TEST_F(TileDataTest, SortOrdersPutDigitsAboveTheirTile)
{
    tile->SetSortOrder(10);
    EXPECT_EQ(tile->defaultSp->sortingOrder, 10);
    EXPECT_EQ(tile->colorSp->sortingOrder, 10);
    EXPECT_EQ(tile->number1Sp->sortingOrder, 11);
    EXPECT_EQ(tile->number2Sp->sortingOrder, 11);
    // The layer number is stored on its own; changing it must not disturb the draw order set
    // before.
    tile->SetMapLayer(3);
    EXPECT_EQ(tile->targetMapLayer, 3);
    EXPECT_EQ(tile->defaultSp->sortingOrder, 10);
}

TEST_F(TileDataTest, TheColourSpriteRestsOneTallUnitDownAndDropsInWhenPainted)
{
    auto grass = resMgr->GetSpriteFromAtlas("1", "grass");
    tile->SetTileColor(grass);
    Node* colour = tile->colorSp->GetNode();
    EXPECT_EQ(tile->colorSp->sprite, grass);
    // The rest height is twice 0.2890625, one full diamond height below the tile's node.
    EXPECT_EQ(colour->LocalPosition().y, -0.578125f);
    EXPECT_TRUE(colour->ActiveSelf());
    EXPECT_FALSE(tile->defaultSp->Enabled());

    tile->ShowTileColor(false);
    EXPECT_FALSE(colour->ActiveSelf());
    EXPECT_TRUE(tile->defaultSp->Enabled());
    tile->ShowTileColor(true);

    // A tint is set first, so the white seen after BeforePaint proves a reset.
    tile->SetColor({1, 0.92f, 0.02f, 1});
    tile->BeforePaint(0.3f);
    EXPECT_FALSE(tile->IsPainted());
    EXPECT_FALSE(tile->colorSp->Enabled());
    EXPECT_TRUE(tile->defaultSp->Enabled());
    EXPECT_EQ(tile->defaultSp->color, Color::White());
    // The lift is added to the rest height: -0.578125 + 0.3 = -0.278125.
    EXPECT_FLOAT_EQ(colour->LocalPosition().y, -0.278125f);

    tile->PaintGround(true, 0.3f);
    EXPECT_TRUE(tile->IsPainted());
    EXPECT_TRUE(tile->colorSp->Enabled());
    EXPECT_FALSE(tile->defaultSp->Enabled());
    EXPECT_FALSE(tile->number1Sp->Enabled());
    Frames(3);
    const float midway = colour->LocalPosition().y;
    EXPECT_LT(midway, -0.278125f);
    EXPECT_GT(midway, -0.578125f);
    Frames(12);
    // The comparison is exact, so the drop has to end on the rest height itself and not merely
    // near it.
    EXPECT_EQ(colour->LocalPosition().y, -0.578125f);

    // Shown painted without the drop: the sprite stays where it is.
    ISOTileData* other = Ground(0, 0);
    other->SetTileColor(grass);
    other->PaintGround(false, 0.3f);
    Frames(15);
    EXPECT_EQ(other->colorSp->GetNode()->LocalPosition().y, -0.578125f);
}

TEST_F(TileDataTest, GreyLookSwitchesOnlyTheColourSprite)
{
    tile->SetTileColor(resMgr->GetSpriteFromAtlas("1", "sea"));
    tile->SetGray(true);
    EXPECT_EQ(tile->colorSp->color, Color::Clear());
    EXPECT_EQ(tile->defaultSp->color, Color::White());
    tile->SetGray(false);
    EXPECT_EQ(tile->colorSp->color, Color::White());
}

TEST_F(TileDataTest, ScenePartsLinkOnceAndLeaveTogether)
{
    ISOSceneData* a = Part("house_red");
    ISOSceneData* b = Part("tree_oak");
    tile->AddScene(a);
    tile->AddScene(b);
    // Part a is already linked, so this call logs the one expected error and leaves the count at
    // two.
    tile->AddScene(a);
    EXPECT_EQ(tile->GetScenes().Count(), 2u);
    EXPECT_EQ(CountLogged(LogLevel::Error), 1);
    EXPECT_TRUE(Logged("不能重复添加scene link"));

    std::vector<ISOSceneData*> seen;
    tile->RemoveAllScenes([&](ISOSceneData* sd) { seen.push_back(sd); });
    EXPECT_EQ(seen, (std::vector<ISOSceneData*>{a, b}));
    EXPECT_TRUE(tile->GetScenes().Empty());

    tile->AddScene(a);
    // A null callback is accepted and the links are dropped all the same.
    tile->RemoveAllScenes(nullptr);
    EXPECT_TRUE(tile->GetScenes().Empty());
    tile->AddScene(b);
    tile->RemoveScene(a);
    tile->RemoveScene(b);
    EXPECT_TRUE(tile->GetScenes().Empty());
}

TEST_F(TileDataTest, AScenePartWaitsHiddenAndDropsInAtItsScale)
{
    ISOSceneData* part = Part("tree_oak");
    Node* node = part->GetNode();
    node->SetLocalPosition({1, -2, 0});
    part->initScale = 1.5f;
    part->BeforePaint(0.3f);
    EXPECT_FALSE(node->ActiveSelf());
    // The lift is relative to where the part stood when BeforePaint ran: -2 + 0.3 = -1.7.
    EXPECT_FLOAT_EQ(node->LocalPosition().y, -1.7f);
    EXPECT_FALSE(part->IsPainted());

    part->Paint(true, 0.3f);
    EXPECT_TRUE(part->IsPainted());
    EXPECT_TRUE(node->ActiveSelf());
    // The scale is already initScale on all three axes before any frame has passed; the height
    // alone is checked after the drop.
    EXPECT_EQ(node->LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    Frames(15);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, -2.0f);

    part->SetGray(true);
    EXPECT_EQ(part->defaultSp->color, Color::Clear());
}

TEST_F(TileDataTest, ScenePaintingHidesThePlaceholderAndItsNumber)
{
    ISOTileData* scene = Place("2x1", 1, 1);
    scene->SetNumberInEditor(3, *resMgr);
    scene->PaintScene();
    EXPECT_FALSE(scene->defaultSp->Enabled());
    EXPECT_FALSE(scene->number1Sp->Enabled());
    scene->ResetPos();
    EXPECT_EQ(scene->GetNode()->LocalPosition(), (Vec3{scene->initLocalPos.x, scene->initLocalPos.y, 0}));
}
