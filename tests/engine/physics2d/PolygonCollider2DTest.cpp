#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/core/Node.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
// The ground diamond of one cell: top corner at the origin, 1 wide, 0.578125 high.
const std::vector<Vec2> kDiamond = {{0, 0}, {0.5f, -0.2890625f}, {0, -0.578125f}, {-0.5f, -0.2890625f}};

class Physics2DTest : public EngineFixture
{
protected:
    PolygonCollider2D* Add(const std::string& name, Vec3 at, std::vector<Vec2> points = kDiamond)
    {
        Node* node = engine.GetScene().CreateNode(name);
        node->SetLocalPosition(at);
        auto* c = node->AddComponent<PolygonCollider2D>();
        c->points = std::move(points);
        return c;
    }
    std::vector<std::string> Hits(Vec2 p)
    {
        std::vector<std::string> names;
        for (auto* c : Physics2D::OverlapPointAll(p))
            names.push_back(c->GetNode()->Name());
        return names;
    }
};
} // namespace

TEST(PolygonCollider2D, PointInPolygonCountsTheOutline)
{
    const std::pair<Vec2, bool> cases[] = {
        {{0, -0.2890625f}, true},      // centre
        {{0, 0}, true},                // top corner
        {{0.25f, -0.14453125f}, true}, // on the upper-right edge
        {{-0.5f, -0.2890625f}, true},  // left corner
        {{0.49f, -0.1f}, false},       // outside beside the corner
        {{0, 0.01f}, false},           // above the top corner
        {{0, -0.6f}, false},           // below the bottom corner
    };
    for (const auto& [p, inside] : cases)
        EXPECT_EQ(PolygonCollider2D::PolygonContains(kDiamond, p), inside) << p.x << ", " << p.y;
    // A concave L shape.
    const std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(PolygonCollider2D::PolygonContains(l, {0.5f, 1.5f}));
    EXPECT_FALSE(PolygonCollider2D::PolygonContains(l, {1.5f, 1.5f}));
    EXPECT_FALSE(PolygonCollider2D::PolygonContains({{0, 0}, {1, 1}}, {0.5f, 0.5f}));
}

TEST_F(Physics2DTest, OverlapPointAllFindsEnabledCollidersInCreationOrder)
{
    Add("a", {0, 0, 0});
    Add("b", {0.5f, -0.2890625f, 0}); // the neighbour cell (1, 0)
    Add("far", {5, 5, 0});
    // The shared edge point belongs to both cells.
    EXPECT_EQ(Hits({0.25f, -0.43359375f}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Hits({0.5f, -0.5f}), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(Hits({3, 3}).empty());

    engine.GetScene().Find("a")->GetComponent<PolygonCollider2D>()->SetEnabled(false);
    engine.GetScene().Find("b")->SetActive(false);
    EXPECT_TRUE(Hits({0.25f, -0.43359375f}).empty());
    engine.GetScene().Find("b")->SetActive(true);
    engine.GetScene().Find("a")->GetComponent<PolygonCollider2D>()->SetEnabled(true);
    // Re-enabled in the other order, still reported oldest first.
    EXPECT_EQ(Hits({0.25f, -0.43359375f}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.25f, -0.43359375f})->GetNode()->Name(), "a");
}

TEST_F(Physics2DTest, ShapesFollowTheNodeTransformAndOffset)
{
    auto* c = Add("scaled", {10, 0, 0}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    Node* parent = engine.GetScene().CreateNode("parent");
    parent->SetLocalScale({2, 2, 1});
    c->GetNode()->SetParent(parent);
    // Now at world x 20 with half-size 2.
    EXPECT_TRUE(c->OverlapPoint({21.9f, 1.9f}));
    EXPECT_FALSE(c->OverlapPoint({22.1f, 0}));
    c->offset = {1, 0};
    EXPECT_TRUE(c->OverlapPoint({23.9f, 0}));
    EXPECT_FALSE(c->OverlapPoint({19.9f, 0}));
}

TEST_F(Physics2DTest, WithoutPointsTheOpaquePixelsOfTheSpriteAreTheShape)
{
    Image image(2, 1);
    image.Set(0, 0, {255, 0, 0, 255}); // the right pixel stays transparent
    auto page = std::make_shared<const Texture>(std::move(image));
    Node* node = engine.GetScene().CreateNode("part");
    auto* r = node->AddComponent<SpriteRenderer>();
    r->sprite = std::make_shared<Sprite>(page, PixelRect{0, 0, 2, 1}, Vec2{0, 0}, 1.0f);
    auto* c = node->AddComponent<PolygonCollider2D>();
    c->isTrigger = true;
    EXPECT_TRUE(c->OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(c->OverlapPoint({1.5f, 0.5f}));
    r->flipX = true;
    EXPECT_TRUE(c->OverlapPoint({-0.5f, 0.5f}));
    EXPECT_FALSE(c->OverlapPoint({0.5f, 0.5f}));
}
