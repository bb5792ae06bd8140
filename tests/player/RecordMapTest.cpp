/*
 * Fixes what callers may rely on in RecordMap and in the records built on it: entries keep their
 * order and address, copies share nothing, and a stamp tells whether an entry may have changed
 * since the last MarkUnchanged. A stamp of 0 stands for changed, never stamped or absent.
 */
#include "player/RecordMap.h"
#include "player/MapRecord.h"

#include <gtest/gtest.h>

TEST(OrderedMapTest, KeepsInsertionOrderAndStablePointers)
{
    RecordMap<int> map;
    map["b"] = 1;
    // Taken before the hundred insertions below, which would leave it dangling if entries moved as
    // the map grew.
    int* b = &map["b"];
    for (int i = 0; i < 100; ++i)
        map[std::to_string(i)] = i;
    map.Set("b", 7);
    EXPECT_EQ(b, map.Find("b")) << "entries never move";
    EXPECT_EQ(*b, 7);
    EXPECT_EQ(map.begin()->first, "b") << "a replaced entry keeps its place";

    EXPECT_TRUE(map.Erase("50"));
    EXPECT_FALSE(map.Erase("50"));
    // An erased key that returns goes to the end and not to its old place. The size is then 101:
    // "b" and the hundred numbers.
    map["50"] = 50;
    EXPECT_EQ(std::prev(map.end())->first, "50");
    EXPECT_EQ(map.Size(), 101u);
}

TEST(OrderedMapTest, CopiedRecordsAreIndependent)
{
    MapRecord original;
    original.checkColDict["One"]["1"].push_back({"0,0", false});
    MapRecord copy;
    copy = original;
    (*copy.GetCheckColDict("One"))["1"][0].isCol = true;
    // A new MapRecord already has the layer Two, so erasing it in the copy must leave the
    // original's in place.
    copy.checkColDict.Erase("Two");
    EXPECT_FALSE((*original.GetCheckColDict("One"))["1"][0].isCol);
    EXPECT_NE(original.GetCheckColDict("Two"), nullptr);
    EXPECT_EQ(copy.GetCheckColDict("Two"), nullptr);

    MapRecord moved = std::move(copy);
    EXPECT_TRUE((*moved.GetCheckColDict("One"))["1"][0].isCol);
}

TEST(RecordMapTest, EntriesStayUnchangedUntilHandedOutForChanging)
{
    RecordMap<int> map;
    map["a"] = 1, map["b"] = 2, map["c"] = 3;
    EXPECT_EQ(map.UnchangedSince("a"), 0u) << "nothing is unchanged before a stamp";
    map.MarkUnchanged();
    const uint64_t stamp = map.UnchangedSince("a");
    EXPECT_NE(stamp, 0u);
    EXPECT_EQ(map.UnchangedSince("missing"), 0u);

    // Looking does not change an entry; a pointer for writing does, and stays so.
    const RecordMap<int>& view = map;
    EXPECT_EQ(*view.Find("a"), 1);
    EXPECT_TRUE(map.Contains("b"));
    EXPECT_EQ(map.UnchangedSince("a"), stamp);
    // The entry counts as changed at once, because the map cannot see a later write through the
    // pointer.
    int* a = map.Find("a");
    EXPECT_EQ(map.UnchangedSince("a"), 0u);
    *a = 10;
    map.Set("b", 20);
    EXPECT_EQ(map.UnchangedSince("b"), 0u);
    EXPECT_EQ(map.UnchangedSince("c"), stamp);

    // Removed and added again is a new entry.
    map.Erase("c");
    map["c"] = 3;
    EXPECT_EQ(map.UnchangedSince("c"), 0u);

    // A new stamp is another one; a walk for writing and a copy change everything.
    map.MarkUnchanged();
    EXPECT_GT(map.UnchangedSince("a"), stamp);
    RecordMap<int> copy = map;
    EXPECT_EQ(copy.UnchangedSince("a"), 0u);
    // Walking through the const view leaves the stamps alone, unlike the walk after it.
    for (const auto& entry : view)
        EXPECT_NE(map.UnchangedSince(entry.first), 0u);
    for (auto& entry : map)
        ++entry.second;
    for (const char* key : {"a", "b", "c"})
        EXPECT_EQ(map.UnchangedSince(key), 0u) << key;
}
