#include "player/RecordMap.h"
#include "player/MapRecord.h"

#include <gtest/gtest.h>

TEST(OrderedMapTest, KeepsInsertionOrderAndStablePointers)
{
    RecordMap<int> map;
    map["b"] = 1;
    int* b = &map["b"];
    for (int i = 0; i < 100; ++i)
        map[std::to_string(i)] = i;
    map.Set("b", 7);
    EXPECT_EQ(b, map.Find("b")) << "entries never move";
    EXPECT_EQ(*b, 7);
    EXPECT_EQ(map.begin()->first, "b") << "a replaced entry keeps its place";

    EXPECT_TRUE(map.Erase("50"));
    EXPECT_FALSE(map.Erase("50"));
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
    copy.checkColDict.Erase("Two");
    EXPECT_FALSE((*original.GetCheckColDict("One"))["1"][0].isCol);
    EXPECT_NE(original.GetCheckColDict("Two"), nullptr);
    EXPECT_EQ(copy.GetCheckColDict("Two"), nullptr);

    MapRecord moved = std::move(copy);
    EXPECT_TRUE((*moved.GetCheckColDict("One"))["1"][0].isCol);
}
