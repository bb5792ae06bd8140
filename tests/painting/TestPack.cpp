/*
 * Turns plain level layouts into the pack model and puts them into the level file manager's table
 * of packs. InstallTestPack converts each layout through ToMapFile and stores the finished pack
 * under its id. The table belongs to the manager and not to a test, so an installed pack stays
 * there until RemoveTestPacks or LoadShippedPacks clears it.
 */
#include "TestPack.h"

#include "level/codec/GTileFile.h"
#include "level/codec/STileFile.h"
#include "level/runtime/LevelFileMgr.h"

#include <fmt/format.h>

#include <memory>

namespace
{
std::unique_ptr<ISOMapFile> ToMapFile(const LevelLayout& layout)
{
    auto level = std::make_unique<ISOMapFile>();
    TileDict& ground = level->GetGroundAllTile();
    // Cells are keyed as "x,y", so a cell listed twice keeps its last entry. Scene tiles behave
    // the same within their layer, while parts are appended, so their order and duplicates remain.
    for (const LevelLayout::Ground& g : layout.ground)
        ground.insert_or_assign(fmt::format("{0},{1}", g.x, g.y),
                                std::make_unique<GTileFile>(g.num, g.colorName));
    for (const LevelLayout::SceneTile& t : layout.sceneTiles)
        level->GetMapTile(t.layerKey).insert_or_assign(t.cellKey, std::make_unique<STileFile>(t.num, t.type));
    for (const LevelLayout::Part& p : layout.parts)
    {
        auto part = std::make_unique<ISOSceneFile>();
        part->name = p.name;
        part->x = p.x;
        part->y = p.y;
        part->s = p.s;
        part->o = p.o;
        part->linkTile = p.linkTile;
        level->GetScenePart(p.sceneKey).push_back(std::move(part));
    }
    return level;
}
} // namespace

void InstallTestPack(const std::string& bigLv, const std::vector<std::pair<std::string, LevelLayout>>& levels)
{
    auto pack = LevelMapFile::CreateLevelFile(bigLv);
    for (const auto& [name, layout] : levels)
        pack->AddLevelData(name, ToMapFile(layout));
    LevelFileMgr::GetAllLevelMapFile()[bigLv] = std::move(pack);
}

void RemoveTestPacks()
{
    LevelFileMgr::Clear();
}

std::vector<std::string> LoadShippedPacks(const std::string& bigLv)
{
    LevelFileMgr::Clear();
    LevelFileMgr::Init(nullptr);
    auto packs = LevelFileMgr::GetAllLevelStringFile();
    auto it = packs.find(bigLv);
    // An id that was not loaded gives an empty list, which the caller can assert on.
    return it == packs.end() ? std::vector<std::string>{} : it->second;
}

LevelLayout SampleLevel()
{
    LevelLayout layout;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
        {
            // Number 5 covers two colour names: cell 4,0 is sand and the other 31 cells of columns
            // 4 to 7 are brick.
            if (x < 2)
                layout.ground.push_back({x, y, 1, "grass"});
            else if (x < 4)
                layout.ground.push_back({x, y, 4, "sea"});
            else
                layout.ground.push_back({x, y, 5, x == 4 && y == 0 ? "sand" : "brick"});
        }
    // Cell 3,4 appears in both layers, so a cell key is unique only together with its layer key.
    layout.sceneTiles = {
        {"Two", "1,1", 2, "1x1"},
        {"Two", "3,4", 2, "1x1"},
        {"Two", "4,4", 3, "2x1"},
        {"Three", "3,4", 6, "1x1"},
    };
    layout.parts = {
        {"Scene1", "tree_oak", -0.1f, -0.9f, 0.0f, 0, "1,1"},
        {"Scene1", "flowers_red", 0.4f, -2.3f, 1.0f, 0, "3,4"},
        {"Scene1", "house_red", 0.2f, -2.9f, 1.5f, 12, "4,4"},
        {"Scene2", "boat_row", 0.4f, -2.0f, 1.0f, 0, "3,4"},
        {"Scene2", "bush", 1.0f, 0.5f, 1.0f, 0, ""},
    };
    return layout;
}
