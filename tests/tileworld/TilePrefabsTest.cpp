/*
 * Loads the real tile and effect templates and checks that they carry what the tile code relies
 * on: digit sprites, footprints, colliders and particle systems. The tile tests read the templates
 * through the resource manager, and one feeds broken template text to the parser to see what the
 * error names. The effect tests place a copy of the effect template in the scene and compare
 * particle counts before and after frames are stepped.
 */
#include "TileWorldFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/PrefabError.h"
#include "tileworld/EffMgr.h"

#include <gtest/gtest.h>

namespace
{
class TilePrefabsTest : public TileWorldFixture
{
};

class EffMgrTest : public TileWorldFixture
{
protected:
    EffMgrTest()
    {
        // The loader's last error is printed with a failed expectation, so a broken template shows
        // its reason. The tests work on an instance in the scene and leave the loaded template
        // alone.
        const Node* tpl = Resources::LoadPrefab("Level/EffMgr");
        EXPECT_NE(tpl, nullptr) << Resources::Prefabs().LastError();
        effects = Instantiate(*tpl, engine.GetScene())->GetComponent<EffMgr>();
    }
    // Adds up the live particles of all systems found below the effect, so one number tells
    // whether it plays, has moved on or has started again.
    int Particles(Node* effect) const
    {
        std::vector<ParticleSystem*> systems;
        effect->GetComponentsInChildren<ParticleSystem>(systems, true);
        int n = 0;
        for (ParticleSystem* s : systems)
            n += s->particleCount();
        return n;
    }

    EffMgr* effects = nullptr;
};
} // namespace

TEST_F(TilePrefabsTest, TheShippedTileResourcesHoldDigitsGroundAndEveryFootprint)
{
    ASSERT_NE(resMgr, nullptr) << Resources::Prefabs().LastError();
    EXPECT_EQ(TileResMgr::Instance, resMgr);
    ASSERT_EQ(resMgr->NumberSprite.size(), 10u);
    // The digit is used directly as the index, so the sprites have to be listed in order from num0
    // to num9.
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(resMgr->GetNumberSprite(d)->Name(), "num" + std::to_string(d));

    auto* ground = resMgr->GetGroundTileObj()->GetComponent<ISOTileData>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->defaultSp->sprite->Name(), "ground");
    // The default sprite sits on the tile's own node, while the colour sprite has a separate node
    // that starts switched off and can be moved without moving the tile.
    EXPECT_EQ(ground->defaultSp->GetNode(), ground->GetNode());
    ASSERT_TRUE(ground->colorSp && ground->number1Sp && ground->number2Sp);
    EXPECT_FALSE(ground->colorSp->GetNode()->ActiveSelf());
    EXPECT_EQ(ground->number, 1);

    for (const char* type : {"1x1", "1x2", "2x1", "2x2", "1x3", "3x1", "2x3", "3x2", "3x3"})
    {
        Node* tpl = resMgr->GetTileObj(type);
        ASSERT_NE(tpl, nullptr) << type;
        auto* tile = tpl->GetComponent<ISOTileData>();
        ASSERT_NE(tile, nullptr) << type;
        EXPECT_EQ(tile->defaultSp->sprite->Name(), type);
        ASSERT_NE(tile->m_collider, nullptr) << type;
        EXPECT_TRUE(tile->m_collider->isTrigger);
        // The number sits on the middle of the block's top face.
        const float n = float(type[0] - '0'), m = float(type[2] - '0');
        // The middle of an n by m block is cell (n / 2, m / 2), which halves both conversion
        // factors. For 3x1 this gives (0.5, -0.578125).
        EXPECT_EQ(tile->num1Point, (Vec3{(n - m) * 0.25f, -(n + m) * 0.14453125f, 0})) << type;
    }

    // The shared atlas is in; pack sprites come with their pack.
    EXPECT_NE(resMgr->GetSpriteFromAtlas("1", "grass"), nullptr);
    // The pack's atlas has to be loaded before its sprites are looked up.
    resMgr->CheckMapAtlasIsLoad(3);
    auto snowy = resMgr->GetSpriteFromAtlas("3", "tree_pine");
    auto plain = resMgr->GetSpriteFromAtlas("1", "tree_pine");
    ASSERT_TRUE(snowy && plain);
    // Both atlases hold a tree_pine, so differing textures show that the pack's own sprite came
    // back and not the shared one.
    EXPECT_NE(snowy->GetTexture(), plain->GetTexture());
}

TEST_F(TilePrefabsTest, ABrokenTemplateSaysWhichFieldIsWrong)
{
    // The second text must appear in the error: the name that could not be resolved, or, for the
    // one-number point, the field itself.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"components": [{"type": "TileResMgr", "fields": {"NumberSprite": ["num42"]}}]})", "num42"},
        {R"({"components": [{"type": "SpriteRenderer", "fields": {"atlas": "MapAtlas/None", "sprite": "ground"}}]})",
         "MapAtlas/None"},
        {R"({"components": [{"type": "TileResMgr", "fields": {"TileObjs": ["Level/MapPrefab/SceneTile/9x9"]}}]})",
         "Level/MapPrefab/SceneTile/9x9"},
        {R"({"components": [{"type": "ISOTileData", "fields": {"colorSp": "Colour"}}]})", "Colour"},
        {R"({"components": [{"type": "ISOTileData", "fields": {"num1Point": [1]}}]})", "num1Point"},
    };
    for (auto [text, named] : cases)
    {
        try
        {
            Resources::Prefabs().Parse(text, "test");
            // Reached only if the parser accepts the broken text.
            ADD_FAILURE() << text;
        }
        catch (const PrefabError& e)
        {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
    }
}

TEST_F(EffMgrTest, AFinishedEffectRestartsItsParticlesEachTime)
{
    Node* finished = effects->PaintedFinishedEffTrans;
    ASSERT_NE(finished, nullptr);
    EXPECT_FALSE(finished->ActiveSelf());

    effects->PlayFinishedEff(true);
    EXPECT_TRUE(finished->ActiveSelf());
    // The count is above zero before any frame has run, so playing emits particles at once.
    const int atStart = Particles(finished);
    EXPECT_GT(atStart, 0);
    Frames(50);
    // The count has to have moved away from the starting value, or the equality after the second
    // play would not prove a restart.
    EXPECT_NE(Particles(finished), atStart);

    effects->PlayFinishedEff(true);
    EXPECT_EQ(Particles(finished), atStart);
}

TEST_F(EffMgrTest, SwitchedOffEffectsStayHiddenAndPlayNothing)
{
    Node* layer = effects->PaintedLayerFinishedEffTrans;
    ASSERT_NE(layer, nullptr);
    effects->PlayeLayerFinishedEff(false);
    EXPECT_FALSE(layer->ActiveSelf());
    // Hiding the node is not enough; no particles may have been emitted either.
    EXPECT_EQ(Particles(layer), 0);

    effects->TestLayerFinish();
    EXPECT_GT(Particles(layer), 0);
    effects->CloseLayerFinish();
    EXPECT_FALSE(layer->ActiveSelf());
    EXPECT_EQ(EffMgr::Instance(), effects);
}
