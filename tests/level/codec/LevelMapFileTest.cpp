/*
 * Exercises the in-memory level containers without any encoding: which accessors create what is
 * missing, how a duplicate name is handled, and whether the order of levels survives edits.
 */
#include "level/codec/LevelMapFile.h"
#include "level/codec/GTileFile.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LevelMapFile, AccessorsCreateMissingMapsOnDemand)
{
    ISOMapFile level;
    TileDict& two = level.GetMapTile("Two");
    EXPECT_TRUE(two.empty());
    ASSERT_TRUE(level.mapData);
    EXPECT_TRUE(level.mapData->contains("Two"));
    // A second call must return the same map, not a fresh one, so a caller may fill it through the
    // reference.
    EXPECT_EQ(&level.GetMapTile("Two"), &two);
    // The plain getter creates nothing; the dictionary appears once a scene is asked for by name.
    EXPECT_FALSE(level.GetAllScenePart());
    level.GetScenePart("Scene2");
    EXPECT_TRUE(level.GetAllScenePart()->contains("Scene2"));
}

TEST(LevelMapFile, AddKeepsAnExistingLevelAndLogs)
{
    std::vector<std::string> errors;
    auto previous = Log::SetSink(
        [&](LogLevel level, std::string_view text)
        {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
    LevelMapFile pack("3");
    ISOMapFile* first = pack.AddLevelData("3-1", std::make_unique<ISOMapFile>());
    ISOMapFile* again = pack.AddLevelData("3-1", std::make_unique<ISOMapFile>());
    // The sink captures a local vector by reference, so the previous one is restored before the
    // assertions, where a failing ASSERT would leave the test.
    Log::SetSink(previous);

    EXPECT_EQ(first, again);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("已经创建过了,直接返回-->3-1"), std::string::npos);
    EXPECT_EQ(&pack.GetOrCreateLevelData("3-1"), first);
    EXPECT_EQ(pack.GetLevelData("3-2"), nullptr);
}

TEST(LevelMapFile, RemoveAndSaveKeepTheOrderOfTheRest)
{
    LevelMapFile pack("3");
    for (const char* name : {"3-1", "3-2", "3-3", "3-4"})
        pack.CreateLevelData(name);
    EXPECT_TRUE(pack.RemoveLevel("3-2"));
    EXPECT_FALSE(pack.RemoveLevel("3-2"));
    // Saving under an existing name replaces the level in its old place, whereas "3-5" is new and
    // goes to the end. A null level still takes up a name in the list, although looking it up
    // gives null.
    pack.SaveLevelData("3-3", std::make_unique<ISOMapFile>());
    pack.SaveLevelData("3-5", nullptr);

    std::vector<std::string> names;
    for (const auto& [name, level] : *pack.GetAllLevelData())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"3-1", "3-3", "3-4", "3-5"}));
    EXPECT_EQ(pack.GetLevelData("3-5"), nullptr);
    // "3-4" stood behind the removed level, so this shows that lookups by name still work after
    // the entries have moved up.
    EXPECT_NE(pack.GetLevelData("3-4"), nullptr);

    // Without a dictionary a removal reports that nothing was found, and GetAllLevelData still has
    // one to hand out afterwards.
    pack.ReplaceLevelDataDict(std::nullopt);
    EXPECT_FALSE(pack.RemoveLevel("3-1"));
    EXPECT_TRUE(pack.GetAllLevelData());
}
