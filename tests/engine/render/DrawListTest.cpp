#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
DrawQuad Tagged(float tag)
{
    DrawQuad q;
    q.color = {tag, 0, 0, 1};
    return q;
}

std::vector<float> Tags(const DrawList& list)
{
    std::vector<float> tags;
    for (size_t i = 0; i < list.Count(); ++i)
        tags.push_back(list.At(i).color.r);
    return tags;
}
} // namespace

TEST(DrawList, WorldSortsByOrderThenHigherYFirstThenCreationThenUIByLayer)
{
    DrawList list;
    list.Begin(100, 100, {});
    list.AddUI(2, Tagged(0.9f));
    list.AddUI(1, Tagged(0.8f));
    list.AddUI(2, Tagged(0.95f));
    list.AddWorld(Tagged(0.3f), 1, 0.0f, 5);
    list.AddWorld(Tagged(0.2f), 1, 2.0f, 9);
    list.AddWorld(Tagged(0.1f), 0, -5.0f, 1);
    list.AddWorld(Tagged(0.4f), 1, 0.0f, 7);
    list.AddWorld(Tagged(0.5f), 3, 10.0f, 2);
    list.Finish();
    EXPECT_EQ(Tags(list), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.8f, 0.9f, 0.95f}));
}

class RenderSystemTest : public EngineFixture
{
protected:
    RenderSystemTest()
    {
        Node* cameraNode = engine.GetScene().CreateNode("Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->orthographicSize = 50; // 100 x 100 pixels: one unit per pixel
        page = SolidPage(2, 2, {255, 255, 255, 255});
    }
    // Builds a 100 x 100 frame and returns the sorting orders in drawing order, as tags.
    std::vector<std::string> Drawn()
    {
        RenderSystem system;
        system.Build(100, 100);
        std::vector<std::string> names;
        const DrawList& list = system.GetDrawList();
        for (size_t i = 0; i < list.Count(); ++i)
            for (auto* r : renderers)
                if (list.At(i).position[0].x == ExpectedX(r))
                    names.push_back(r->GetNode()->Name());
        return names;
    }
    static float ExpectedX(const SpriteRenderer* r) { return r->GetNode()->Position().x + 50 - 1; }
    SpriteRenderer* Add(const std::string& name, int order, Vec3 at)
    {
        auto* r = AddSprite(engine.GetScene().CreateNode(name), WholeSprite(page), order, at);
        renderers.push_back(r);
        return r;
    }

    Camera* camera = nullptr;
    std::shared_ptr<const Texture> page;
    std::vector<SpriteRenderer*> renderers;
};

TEST_F(RenderSystemTest, SceneSpritesFollowOrderYAndCreationAndSkipHiddenOnes)
{
    Add("front", 2, {1, 0, 0});
    Add("low", 1, {2, -10, 0});
    Add("high", 1, {3, 10, 0});
    Add("sameA", 1, {4, 0, 0});
    Add("sameB", 1, {5, 0, 0});
    Add("disabled", 0, {6, 0, 0})->SetEnabled(false);
    Add("inactive", 0, {7, 0, 0})->GetNode()->SetActive(false);
    Add("offscreen", 0, {-200, 0, 0});
    Add("noSprite", 0, {8, 0, 0})->sprite = nullptr;
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"high", "sameA", "sameB", "low", "front"}));
}

TEST_F(RenderSystemTest, ASortingGroupDrawsItsSpritesAsOneUnitAtTheDepthOfItsNode)
{
    // A block behind with a label one order above it that hangs lower than the block in front.
    SpriteRenderer* back = Add("back", 1, {1, 5, 0});
    SpriteRenderer* label = Add("label", 2, {2, -5, 0});
    SpriteRenderer* front = Add("front", 1, {3, 0, 0});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "front", "label"}));

    auto* group = back->GetNode()->AddComponent<SortingGroup>();
    group->sortingOrder = 1;
    label->GetNode()->SetParent(back->GetNode(), true);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "label", "front"}));
    // Picking what lies on top uses the same order as drawing.
    EXPECT_TRUE(back->SortKeyNow() < label->SortKeyNow());
    EXPECT_TRUE(label->SortKeyNow() < front->SortKeyNow());

    // A copy of the group is a group of its own; one switched off groups nothing.
    Node* copy = Instantiate(*back->GetNode(), engine.GetScene());
    copy->SetName("copy");
    copy->SetLocalPosition({4, -10, 0});
    renderers.push_back(copy->GetComponent<SpriteRenderer>());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "label", "front", "copy"}));
    group->SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "front", "copy", "label"}));
}

TEST_F(RenderSystemTest, ACloneIsANewerCreationAndParentsMoveChildren)
{
    SpriteRenderer* original = Add("a", 0, {1, 0, 0});
    Node* parent = engine.GetScene().CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    Node* copy = Instantiate(*original->GetNode(), parent);
    copy->SetName("copy");
    renderers.push_back(copy->GetComponent<SpriteRenderer>());
    EXPECT_GT(copy->GetComponent<SpriteRenderer>()->CreationOrder(), original->CreationOrder());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "copy"}));
    EXPECT_FLOAT_EQ(copy->Position().x, 11);
}

TEST_F(RenderSystemTest, NoMainCameraDrawsOnlyTheClearColour)
{
    Add("a", 0, {});
    camera->isMainCamera = false;
    RenderSystem system;
    system.Build(100, 100);
    EXPECT_EQ(system.GetDrawList().Count(), 0u);
}

TEST_F(RenderSystemTest, ContributorsDrawAfterTheWorld)
{
    struct Overlay : DrawContributor
    {
        void AppendDraws(DrawList& list) override { list.AddUI(0, Tagged(0.5f)); }
    } overlay;
    Add("a", 100, {});
    RenderSystem system;
    system.AddContributor(&overlay);
    system.Build(100, 100);
    ASSERT_EQ(system.GetDrawList().Count(), 2u);
    EXPECT_FALSE(system.GetDrawList().At(0).texture == nullptr);
    EXPECT_EQ(system.GetDrawList().At(1).color.r, 0.5f);
    system.RemoveContributor(&overlay);
    system.Build(100, 100);
    EXPECT_EQ(system.GetDrawList().Count(), 1u);
}

TEST_F(RenderSystemTest, UILayerSpritesSkipTheMainCameraAndJoinAUILayer)
{
    Node* uiCameraNode = engine.GetScene().CreateNode("UICamera");
    uiCameraNode->SetLocalPosition({-1000, 0, 0});
    auto* uiCamera = uiCameraNode->AddComponent<Camera>();
    uiCamera->orthographicSize = 50;
    Add("world", 0, {1, 0, 0});
    SpriteRenderer* back = Add("uiBack", 0, {-1000 + 3, 0, 0});
    SpriteRenderer* front = Add("uiFront", 1, {-1000 + 2, 0, 0});
    back->layer = front->layer = DrawableComponent::kUILayer;

    struct Panel : DrawContributor
    {
        const Camera* camera = nullptr;
        void AppendDraws(DrawList& list) override
        {
            list.AddUI(3, Tagged(0.25f));
            RenderSystem::AppendAsUI(*camera, 1u << DrawableComponent::kUILayer, 3, list);
            list.AddUI(3, Tagged(0.75f));
            list.AddUI(2, Tagged(0.5f));
        }
    } panel;
    panel.camera = uiCamera;
    RenderSystem system;
    system.AddContributor(&panel);
    system.Build(100, 100);
    const DrawList& list = system.GetDrawList();
    ASSERT_EQ(list.Count(), 6u);
    EXPECT_EQ(list.At(0).position[0].x, 50); // the world sprite at x 1
    EXPECT_EQ(list.At(1).color.r, 0.5f);
    EXPECT_EQ(list.At(2).color.r, 0.25f);
    EXPECT_EQ(list.At(3).position[0].x, 52); // order 0 first, seen by the UI camera
    EXPECT_EQ(list.At(4).position[0].x, 51);
    EXPECT_EQ(list.At(5).color.r, 0.75f);
}
