// Writing a level edited in the tile grid back into its pack file.
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/codec/STileFile.h"
#include "level/runtime/LevelFileMgr.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Gives each test an empty tile grid and a save folder inside its scratch directory. The grid and
// the pack manager are reached through static calls, so they are reset both before and after a
// test.
class SaveWithScene : public EngineFixture
{
protected:
    SaveWithScene()
    {
        folder_ = scratch_ / "packs";
        LevelFileMgr::Clear();
        LevelFileMgr::SetSaveFolder(folder_.string());
        TileMgr::InitContain();
    }
    ~SaveWithScene() override
    {
        // The grid holds plain pointers to components of scene nodes. This body runs before the
        // base fixture is destroyed, so the grid is reset first.
        TileMgr::InitContain();
        LevelFileMgr::SetSaveFolder("");
        LevelFileMgr::Clear();
    }

    SpriteRenderer* Renderer(Node* node, const std::string& spriteName)
    {
        auto* renderer = node->AddComponent<SpriteRenderer>();
        renderer->sprite =
            std::make_shared<Sprite>(nullptr, PixelRect{0, 0, 1, 1}, Vec2{0.5f, 0}, 100.0f, spriteName);
        return renderer;
    }
    // Builds a tile on a node of its own and enters it in the grid of layer key at [x][y], the
    // place from which the save picks it up.
    ISOTileData* Tile(const std::string& key, Vec2Int at, int number, const std::string& type = "")
    {
        Node* node = engine.GetScene().CreateNode(key);
        auto* tile = node->AddComponent<ISOTileData>();
        tile->iso_pos = at;
        tile->number = number;
        tile->type = type;
        (*TileMgr::GetMapTiles(key))[at.x][at.y] = tile;
        return tile;
    }

    const ScratchDir scratch_{"save_with_scene"};
    fs::path folder_;
};
} // namespace

TEST_F(SaveWithScene, ReplacesTheLevelWithWhatTheGridHolds)
{
    LevelMapFile& pack = *LevelFileMgr::CreateLevelMapFile("3");
    ISOMapFile& stale = pack.CreateLevelData("3-1");
    // This tile and the blank scene part below exist only in the pack, not in the grid. The counts
    // of 2 tiles and 1 part after the save show that the level is replaced, not merged.
    stale.GetGroundAllTile().insert_or_assign("7,7", std::make_unique<GTileFile>(9, "old"));
    stale.GetScenePart("Scene1").push_back(std::make_unique<ISOSceneFile>());

    ISOTileData* painted = Tile("One", {2, 5}, 4);
    // The sprite's name is what gets saved as colorName. The tile at 0,1 is given no renderer, so
    // its colorName has no value.
    painted->colorSp = Renderer(painted->GetNode(), "grass");
    // Created after the tile at 2,5 but expected first in the file, since the order comes from the
    // walk over the grid.
    Tile("One", {0, 1}, 1);
    ISOTileData* block = Tile("Two", {2, 5}, 2, "1x1");
    Node* partNode = engine.GetScene().CreateNode("tree_oak");
    partNode->SetLocalPosition({0.5f, -1.25f, 0});
    partNode->SetLocalScale({0.8f, 0.8f, 1});
    auto* part = partNode->AddComponent<ISOSceneData>();
    part->defaultSp = Renderer(partNode, "tree_oak");
    part->defaultSp->sortingOrder = 12;
    // A pointer here; in the file the link becomes the cell text of the block, "2,5".
    part->linkTile = block;
    TileMgr::AddScenePart(part, TileMgr::Key_Scene1);

    LevelFileMgr::SaveWithScene("3-1");

    std::string bytes;
    // The file has a .json name but holds MessagePack. Decoding it into a new object makes the
    // checks below cover what was written, not the pack still in memory.
    ASSERT_TRUE(JsonHelper::ReadFile((folder_ / "3.json").string(), bytes));
    auto saved = JsonHelper::ToObjectByMessagePack<LevelMapFile>(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_NE(saved, nullptr);
    ISOMapFile* level = saved->GetLevelData("3-1");
    ASSERT_NE(level, nullptr);

    TileDict& ground = level->GetGroundAllTile();
    ASSERT_EQ(ground.size(), 2u);
    EXPECT_EQ(ground.begin()->first, "0,1") << "cells are visited x-major";
    auto* grass = dynamic_cast<GTileFile*>(ground.find("2,5")->get());
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->num, 4);
    EXPECT_EQ(grass->colorName, "grass");
    EXPECT_FALSE(dynamic_cast<GTileFile*>(ground.find("0,1")->get())->colorName.has_value());

    // Tiles of layer Two are stored as STileFile, which carries the type; ground tiles are
    // GTileFile, which carries the colour name.
    auto* scene = dynamic_cast<STileFile*>(level->GetMapTile("Two").find("2,5")->get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->num, 2);
    EXPECT_EQ(scene->type, "1x1");
    EXPECT_TRUE(level->GetMapTile("Three").empty());

    const ScenePartList& parts = level->GetScenePart("Scene1");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->name, "tree_oak");
    EXPECT_FLOAT_EQ(parts[0]->x, 0.5f);
    EXPECT_FLOAT_EQ(parts[0]->y, -1.25f);
    EXPECT_FLOAT_EQ(parts[0]->s, 0.8f);
    EXPECT_EQ(parts[0]->o, 12);
    EXPECT_EQ(parts[0]->linkTile, "2,5");
    EXPECT_TRUE(level->GetScenePart("Scene2").empty());
}
