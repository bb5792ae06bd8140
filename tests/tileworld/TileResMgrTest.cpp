/*
 * Tests how TileResMgr finds tile sprites, digits and templates, using two tiny made-up atlases
 * instead of real art. The fixture gives the manager a loader that reads from a map and counts its
 * calls, then has it load the shared atlas; tests ask for pack atlases themselves through
 * CheckMapAtlasIsLoad. A pack's own sprite comes before the shared one of the same name, and the x
 * of a sprite on its page shows which atlas it came from.
 */
#include "tileworld/TileResMgr.h"
#include "engine/core/Application.h"
#include "engine/render/SpriteAtlas.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A small atlas whose sprites are told apart by where they sit on the page.
std::shared_ptr<SpriteAtlas> Atlas(const std::string& name,
                                   const std::vector<std::pair<std::string, int>>& sprites)
{
    std::string json = R"({"page": "p.png", "pixelsPerUnit": 64, "sprites": {)";
    for (size_t i = 0; i < sprites.size(); ++i)
        json +=
            (i ? "," : "") + ("\"" + sprites[i].first + "\": {\"x\": " + std::to_string(sprites[i].second) +
                              R"(, "y": 0, "w": 1, "h": 1, "pivotX": 0, "pivotY": 0})");
    json += "}}";
    // The page is a blank 16 x 1 image made in memory, so no picture file is read and one-pixel
    // sprites fit at x 0 to 15.
    return SpriteAtlas::Parse(json, name + ".json", [](const std::string&) { return Image(16, 1); });
}

class TileResMgrTest : public EngineFixture
{
protected:
    TileResMgrTest()
    {
        // "house" is in both atlases, at x 0 here and x 8 in the pack, so a lookup shows which
        // atlas answered.
        atlases["MapAtlas/Tile"] = Atlas("Tile", {{"house", 0}, {"tree", 1}, {"num0", 2}, {"num1", 3}});
        atlases["MapAtlas/3Map"] = Atlas("3Map", {{"house", 8}, {"boat", 9}});
        res = engine.GetScene().CreateNode("TileResMgr")->AddComponent<TileResMgr>();
        // Has to be set before LoadAllMapAtlas, which already loads through it. A name that is not
        // in the map gives null, which plays the part of a missing atlas.
        res->atlasLoader = [this](const std::string& name) -> std::shared_ptr<SpriteAtlas>
        {
            ++loads[name];
            auto it = atlases.find(name);
            return it == atlases.end() ? nullptr : it->second;
        };
        res->LoadAllMapAtlas();
    }
    int Errors() const { return CountLogged(LogLevel::Error); }

    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    std::map<std::string, int> loads;
    TileResMgr* res = nullptr;
};
} // namespace

TEST_F(TileResMgrTest, APackSpriteWinsOverTheSharedOneOfTheSameName)
{
    res->CheckMapAtlasIsLoad(3);
    res->CheckMapAtlasIsLoad(4);
    auto packHouse = res->GetSpriteFromAtlas("3", "house");
    auto sharedHouse = res->GetSpriteFromAtlas("4", "house");
    ASSERT_TRUE(packHouse && sharedHouse);
    EXPECT_EQ(packHouse->Rect().x, 8);
    EXPECT_EQ(sharedHouse->Rect().x, 0);
    // A shared sprite serves every pack, also one whose atlas was never asked for.
    EXPECT_EQ(res->GetSpriteFromAtlas("7", "tree")->Rect().x, 1);
    EXPECT_EQ(res->GetSpriteFromAtlas("3", "tree")->Rect().x, 1);
    // Falling back to the shared atlas is no error, not even for pack 4, which has no atlas at
    // all.
    EXPECT_EQ(Errors(), 0);

    // One name, one sprite object.
    EXPECT_EQ(res->GetSpriteFromAtlas("3", "house"), packHouse);
    EXPECT_EQ(res->GetSpriteFromAtlas("4", "house"), sharedHouse);
    // A pack's own sprite is cached under atlas and name, a shared one under its bare name.
    EXPECT_TRUE(res->burshSpriteDict.contains("3Map_house"));
    EXPECT_TRUE(res->burshSpriteDict.contains("house"));
    EXPECT_EQ(res->TryGetSpriteByName("boat", "3"), res->GetSpriteCommon("boat", "3"));
}

TEST_F(TileResMgrTest, AMissingNameIsReportedOnce)
{
    res->CheckMapAtlasIsLoad(3);
    EXPECT_EQ(res->GetSpriteFromAtlas("3", "castle"), nullptr);
    EXPECT_TRUE(Logged("没有在图集里-->3Map-->castle"));
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(res->GetSpriteFromAtlas("3", "castle"), nullptr);
    // The name was already reported for pack 3, so asking for it through pack 5 adds no second
    // error.
    EXPECT_EQ(res->GetSpriteFromAtlas("5", "castle"), nullptr);
    EXPECT_EQ(Errors(), 1);
    // A sprite only the pack has is found for that pack alone.
    EXPECT_NE(res->GetSpriteFromAtlas("3", "boat"), nullptr);
    EXPECT_EQ(res->GetSpriteFromAtlas("2", "boat"), nullptr);
    EXPECT_TRUE(Logged("没有在图集里-->2Map-->boat"));
}

TEST_F(TileResMgrTest, PackAtlasesLoadOnceEvenWhenMissing)
{
    res->CheckMapAtlasIsLoad(3);
    res->CheckMapAtlasIsLoad(3);
    res->CheckMapAtlasIsLoad(9);
    res->CheckMapAtlasIsLoad(9);
    EXPECT_EQ(loads["MapAtlas/Tile"], 1);
    EXPECT_EQ(loads["MapAtlas/3Map"], 1);
    EXPECT_EQ(loads["MapAtlas/9Map"], 1);
    // Checked before the operator[] below, which would itself insert a null entry and pass. The
    // null entry stays as the mark that this pack was tried.
    ASSERT_TRUE(res->mapAtlasDict.contains("9Map"));
    EXPECT_EQ(res->mapAtlasDict["9Map"], nullptr);
    EXPECT_NE(res->GetSpriteFromAtlas("9", "tree"), nullptr);
}

TEST_F(TileResMgrTest, DigitLookupsClampToTheDigitsThereAre)
{
    EXPECT_EQ(res->GetNumberSprite(0), nullptr);
    for (int d = 0; d < 10; ++d)
        res->NumberSprite.push_back(atlases["MapAtlas/Tile"]->GetSprite("num0"));
    // Slot 9 alone differs, so 10 and 1000 must reach the last slot and -1 must not wrap round to
    // it.
    res->NumberSprite[9] = atlases["MapAtlas/Tile"]->GetSprite("num1");
    const std::pair<int, int> cases[] = {{-1, 0}, {-50, 0}, {0, 0}, {5, 5}, {9, 9}, {10, 9}, {1000, 9}};
    for (auto [asked, index] : cases)
        EXPECT_EQ(res->GetNumberSprite(asked), res->NumberSprite[index]) << asked;
}

TEST_F(TileResMgrTest, TemplatesAreFoundByTheirTypeCode)
{
    auto tile = std::make_unique<Node>("2x2");
    Node* raw = tile.get();
    res->AddTileObj(std::move(tile));
    res->Init();
    EXPECT_EQ(res->GetTileObj("2x2"), raw);
    EXPECT_EQ(res->GetTileObj("4x4"), nullptr);

    // A copy of the manager holds copies of the templates.
    Node* copy = Instantiate(*res->GetNode(), engine.GetScene());
    auto* copied = copy->GetComponent<TileResMgr>();
    ASSERT_NE(copied->GetTileObj("2x2"), nullptr);
    EXPECT_NE(copied->GetTileObj("2x2"), raw);
    // The copy's list and its lookup must agree on the copy's own template, not point back at the
    // original.
    EXPECT_EQ(copied->TileObjs.front(), copied->GetTileObj("2x2"));
}

TEST_F(TileResMgrTest, TheEditingToolTakesNoSpritesFromAtlases)
{
    // The flag is static and outlives this test, so it has to be put back. EXPECT, unlike ASSERT,
    // carries on after a failure and still reaches the reset.
    Application::setIsEditor(true);
    EXPECT_EQ(res->TryGetSpriteByName("tree", "3"), nullptr);
    EXPECT_EQ(res->GetSpriteCommon("tree", "3"), nullptr);
    Application::setIsEditor(false);
    EXPECT_NE(res->TryGetSpriteByName("tree", "3"), nullptr);
}
