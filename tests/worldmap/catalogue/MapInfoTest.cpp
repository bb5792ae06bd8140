/*
 * Checks how a catalogue of map packs is filled and listed. Pack ids are registered first, as if
 * their files had been found; configuration rows then supply names and positions, and a row is
 * listed if its id is registered and its position is free. Refused entries show up in the log, so
 * the tests compare exact lines captured by a temporary sink.
 */
#include "worldmap/catalogue/MapInfo.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{
// Takes over the log sink for its lifetime and puts the previous one back. The sink holds this, so
// the object must stay where it was created.
struct LogCapture
{
    std::vector<std::string> lines;
    Log::Sink previous;
    LogCapture()
    {
        previous = Log::SetSink([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogCapture() { Log::SetSink(previous); }
};

MapInfo::PackRow Row(int sort, int id)
{
    MapInfo::PackRow row;
    row.SortMaps = sort;
    row.info.mapID = id;
    row.info.Name = "pack_" + std::to_string(id);
    return row;
}

// A catalogue that found pack files for these ids.
MapInfo WithPacks(std::initializer_list<int> ids)
{
    MapInfo info;
    for (int id : ids)
        info.AddBigMapID(std::to_string(id));
    return info;
}
} // namespace

TEST(MapInfo, ListingOrderFollowsSortMaps)
{
    MapInfo info = WithPacks({10, 20, 30});
    info.FillFromRows({Row(5, 30), Row(1, 10), Row(3, 20)});
    EXPECT_EQ(info.SortMapIDS, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(info.GetBigMapName(20), "pack_20");
    EXPECT_EQ(info.GetBigMapName(99), "");
    EXPECT_EQ(info.GetBigMapInfo(99), nullptr);
}

TEST(MapInfo, DuplicatesAreLoggedAndTheFirstStands)
{
    LogCapture log;
    MapInfo info;
    info.AddBigMapID("4");
    info.AddBigMapID("4");
    info.AddLevelInfo("4", "4-1");
    info.AddLevelInfo("4", "4-1");
    // Both carry id 7, so the second is refused and the name stays "first".
    BigMapInfo first{7, "first", "", 0}, second{7, "second", "", 0};
    info.AddBigMapInfo(first);
    info.AddBigMapInfo(second);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Add Map ID fail-->4", "Add Map Info fail-->4-1",
                                                   "重复添加BigMapInfo"}));
    EXPECT_EQ(info.GetBigMapName(7), "first");
    EXPECT_TRUE(info.HasLevel("4-1"));
}

TEST(MapInfo, DuplicateConfigurationRowsStillListThePackPerRow)
{
    // Same pack, different positions: the second info is refused, but both positions are listed.
    MapInfo info = WithPacks({10});
    LogCapture log;
    info.FillFromRows({Row(1, 10), Row(2, 10)});
    EXPECT_EQ(info.SortMapIDS, (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(log.lines, std::vector<std::string>{"重复添加BigMapInfo"});
}

TEST(MapInfo, DataErrorsStopTheCatalogue)
{
    MapInfo info;
    EXPECT_THROW(info.AddBigMapID("x3"), std::invalid_argument);
    // The pack id parses here; the part of the level name before the dash does not.
    EXPECT_THROW(info.AddLevelInfo("3", "three-1"), std::invalid_argument);

    LevelInfo level;
    level.LvName = "12-3";
    level.Init();
    EXPECT_EQ(level.GetBigLvS(), "12");
    EXPECT_EQ(level.GetBigLvN(), 12);
}

// A card without its pack file would read 100 % and 0/1, and two rows at one position used to
// empty the whole list: both rows are left out with a line saying which and why.
TEST(MapInfo, RowsWithoutAPackFileOrAtATakenPositionAreNotListed)
{
    MapInfo info = WithPacks({10, 20, 30});
    LogCapture log;
    // 99 was never registered, and pack 20 asks for position 1, which pack 10 already holds; 10
    // and 30 remain.
    info.FillFromRows({Row(1, 10), Row(2, 99), Row(1, 20), Row(3, 30)});
    EXPECT_EQ(info.SortMapIDS, (std::vector<int32_t>{10, 30}));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "pack list: pack 99 has no pack file that loads; it is not listed",
                  "pack list: packs 10 and 20 have the same position SortMaps = 1 (a duplicate); pack "
                  "20 is not listed"}));
    // Leaving a pack out of the list does not drop its info.
    EXPECT_EQ(info.GetBigMapName(20), "pack_20");
}
