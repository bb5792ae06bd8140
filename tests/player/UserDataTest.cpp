/*
 * Drives UserData through loads, changes, deletions and saves, and checks both the records in
 * memory and the texts left in the store. A test seeds the store, calls Load, which plays the part
 * of a game start, and then looks at what the load upgraded, rebuilt or salvaged. The fixture's
 * store outlives the UserData objects made from it, so a second Load in one test stands for the
 * next run of the game. Other tests work on records and RecordJson alone, and the last one repeats
 * the run-to-run check on a real directory.
 */
#include "player/UserData.h"
#include "engine/storage/KeyValueStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/MemoryRecordStore.h"
#include "player/RecordJson.h"
#include "player/StoredRecords.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{
// The flags are worth one star apiece in the tests below: Level(true, true, true) gives 3,
// Level(true, true, false) gives 2 and Level(true, false, false) gives 1.
MapRecord Level(bool ground, bool scene1, bool finish)
{
    MapRecord r;
    r.groundFinished = ground;
    r.scene1Finished = scene1;
    r.isFinish = finish;
    return r;
}

class UserDataTest : public EngineFixture
{
protected:
    // SetPackLevelSource is static, so a source set by one test would still answer in the next;
    // null clears it even when a failed assertion ends the test early.
    ~UserDataTest() override { UserRecord::SetPackLevelSource(nullptr); }

    std::unique_ptr<UserData> Load()
    {
        // 30 is the paint bucket count a player gets when no stored count can be used; a stored 0
        // is kept as it is.
        auto data = std::make_unique<UserData>(store, 30);
        data->LoadUserData();
        return data;
    }
    // The flag tells the load whether the finished count was derived before. The count itself
    // stays at its default of 0 here, so with true the load keeps 0 however many levels are
    // finished, and with false it counts them.
    void StoreLevels(std::initializer_list<std::pair<const char*, MapRecord>> levels, bool initialised = true)
    {
        UserRecord record;
        record.isInitTotalFinishedLvNum = initialised;
        for (const auto& [name, level] : levels)
            record.m_MapRecord.Set(name, level);
        // Written straight into the values, so seeding does not raise the store's save count.
        store.values[UserData::UserMapRecord_Key] = RecordJson::Write(record);
    }
    std::string Stored(const std::string& key) { return store.GetString(key); }
    // Whether the text under one of the four record keys reads whole as its record.
    bool ReadsWhole(const std::string& key)
    {
        std::string error;
        // The record is taken by value because Read fills the object it is given; the filled copy
        // is dropped and only the verdict is used.
        auto read = [&]<typename Record>(Record record)
        { return RecordJson::Read(Stored(key), record, error); };
        if (key == UserData::UserMapRecord_Key)
            return read(UserRecord{});
        if (key == UserData::CommonRecord_Key)
            return read(CommonRecord{});
        if (key == UserData::TutorialRecord_Key)
            return read(TutorialRecord{});
        // A key other than the first three is read as an economy record, so pass only the four
        // record keys.
        return read(EconomyRecord{});
    }

    MemoryRecordStore store;
};
} // namespace

TEST_F(UserDataTest, FirstRunCreatesRecordsAndWritesNothingUntilTheFirstSave)
{
    auto data = Load();
    EXPECT_TRUE(data->IsFirstOpen());
    EXPECT_TRUE(data->GetTutorialRecord().isTutorialNewRecord);
    EXPECT_EQ(data->GetEconomyReocrd().PaintBucket, 30);
    EXPECT_EQ(data->GetEconomyReocrd().CurrentStarPoint(), 0);
    // The default of -1 tells a marker that was set from one that is absent. The load sets it even
    // with no levels to rebuild stars from.
    EXPECT_EQ(store.GetInt(UserData::processOldPlayerStar_Key3, -1), 1);
    EXPECT_EQ(store.saves, 0);

    // Zero is the telling value: if the second load took it for missing, the player would get 30
    // buckets again.
    data->GetEconomyReocrd().PaintBucket = 0;
    ASSERT_TRUE(data->SaveUserData());
    EXPECT_EQ(store.saves, 1);
    for (const char* key : {UserData::UserMapRecord_Key, UserData::CommonRecord_Key,
                            UserData::TutorialRecord_Key, UserData::EconomyRecord_Key})
        EXPECT_TRUE(store.committed.count(key)) << key;
    EXPECT_EQ(data->GetOffLineUnixTime(), std::to_string(clock.UtcSeconds()));

    auto second = Load();
    EXPECT_FALSE(second->IsFirstOpen());
    EXPECT_EQ(second->GetEconomyReocrd().PaintBucket, 0) << "a stored empty bucket count stays empty";
}

TEST_F(UserDataTest, ObsoleteMarkersAreDroppedAtEveryLoad)
{
    store.SetInt(UserData::processOldPlayerStar_Key, 1);
    store.SetInt(UserData::processOldPlayerStar_Key2, 1);
    // The returned UserData is dropped at once, since the effect looked for is on the store's
    // keys.
    Load();
    EXPECT_FALSE(store.HasKey(UserData::processOldPlayerStar_Key));
    EXPECT_FALSE(store.HasKey(UserData::processOldPlayerStar_Key2));
}

TEST_F(UserDataTest, OldTutorialRecordIsUpgradedOnceFromTheFirstLevel)
{
    struct Case
    {
        const char* name;
        bool firstLevelStored;
        bool firstLevelFinished;
        bool tutorialFinished;
    };
    // The upgrade takes the tutorial as finished only if level 1-1 is stored and finished; a
    // stored but unfinished 1-1 and a missing one both leave it unfinished.
    for (const Case& c : {Case{"1-1 finished", true, true, true}, Case{"1-1 unfinished", true, false, false},
                          Case{"no 1-1", false, false, false}})
    {
        // Without this, the level stored for an earlier case would still be there in the "no 1-1"
        // case.
        store.values.clear();
        if (c.firstLevelStored)
            StoreLevels({{"1-1", Level(true, true, c.firstLevelFinished)}});
        store.values[UserData::TutorialRecord_Key] = R"({"isTutorialNewRecord":false})";
        auto data = Load();
        EXPECT_TRUE(data->GetTutorialRecord().isTutorialNewRecord) << c.name;
        EXPECT_EQ(data->GetTutorialRecord().isTutorialFinished, c.tutorialFinished) << c.name;
    }
}

TEST_F(UserDataTest, FinishedLevelCountIsDerivedOnlyOnce)
{
    StoreLevels({{"1-1", Level(true, true, true)},
                 {"1-2", Level(true, true, true)},
                 {"1-3", Level(true, false, false)}},
                false);
    auto data = Load();
    EXPECT_TRUE(data->GetMapRecord().isInitTotalFinishedLvNum);
    EXPECT_EQ(data->GetMapRecord().GetTotalFinishedLvNum(), 2);

    // The stored flag now says the count is settled, so the one finished level is not counted and
    // the stored 0 stands.
    StoreLevels({{"1-1", Level(true, true, true)}}, true);
    EXPECT_EQ(Load()->GetMapRecord().GetTotalFinishedLvNum(), 0);
}

// Removing a level's record takes a finished level out of the count, saved, and only then: an
// unfinished or absent level changes nothing, and a count already short never goes below zero.
TEST_F(UserDataTest, RemovingAFinishedLevelLowersTheFinishedCount)
{
    StoreLevels({{"1-1", Level(true, true, true)},
                 {"1-2", Level(true, true, true)},
                 {"1-3", Level(true, false, false)},
                 {"1-4", Level(true, true, true)}},
                false);
    auto data = Load();
    ASSERT_EQ(data->GetMapRecord().GetTotalFinishedLvNum(), 3);
    // The steps build on each other and must stay in order: 1-1 can be removed once, taking the
    // count from 3 to 2, and its second removal finds nothing.
    const struct
    {
        const char* level;
        bool removed;
        int count;
    } steps[] = {{"1-3", true, 3}, {"1-1", true, 2}, {"1-1", false, 2}, {"9-9", false, 2}, {"1-2", true, 1}};
    for (const auto& step : steps)
    {
        EXPECT_EQ(data->DelMapRecord(step.level), step.removed) << step.level;
        EXPECT_EQ(data->GetMapRecord().GetTotalFinishedLvNum(), step.count) << step.level;
    }
    // No save is called here: DelMapRecord stored the lowered count itself, and the 1 that is left
    // stands for level 1-4.
    EXPECT_EQ(Load()->GetMapRecord().GetTotalFinishedLvNum(), 1) << "the lowered count is stored";

    // The count is forced to 0 while the finished 1-4 is still present, so a plain subtraction
    // would give -1.
    data->GetMapRecord().totalFinishedLvNum = 0;
    EXPECT_TRUE(data->DelMapRecord("1-4"));
    EXPECT_EQ(data->GetMapRecord().GetTotalFinishedLvNum(), 0);
}

TEST_F(UserDataTest, StarRebuildCountsPaintedLayersOnceAndAddsToPackCounts)
{
    // Level 2-1 is worth 3 stars, 2-3 is worth 1 and 3-1 none, so the rebuild finds 4 in total.
    StoreLevels({{"2-1", Level(true, true, true)},
                 {"2-3", Level(true, false, false)},
                 {"3-1", Level(false, false, false)}});
    // The rebuild treats the three stored figures differently. The pack count is added to, 5 + 4 =
    // 9; the level's own count is replaced, 1 becoming 3; the total is replaced, 99 becoming 4.
    EconomyRecord economy;
    economy.SetStarPoint_Map("2", 5);
    economy.SetStarPoint_SmallMap("2-1", 1);
    economy.CurrentStarPoint(99);
    store.values[UserData::EconomyRecord_Key] = RecordJson::Write(economy);

    auto data = Load();
    EconomyRecord& stars = data->GetEconomyReocrd();
    EXPECT_EQ(stars.GetStartPoint_Map("2"), 9);
    EXPECT_EQ(stars.GetStartPoint_Map("3"), 0);
    EXPECT_EQ(stars.GetStartPoint_SmallMap("2-1"), 3);
    EXPECT_EQ(stars.GetStartPoint_SmallMap("2-3"), 1);
    EXPECT_EQ(stars.GetStartPoint_SmallMap("3-1"), 0);
    EXPECT_EQ(stars.CurrentStarPoint(), 4);

    // With the marker stored, the next load leaves the stored counts alone.
    data->SaveUserData();
    // A second rebuild would add the 4 stars again and take pack 2 from 9 to 13.
    auto again = Load();
    EXPECT_EQ(again->GetEconomyReocrd().GetStartPoint_Map("2"), 9);
    EXPECT_EQ(again->GetEconomyReocrd().CurrentStarPoint(), 4);
}

TEST_F(UserDataTest, PackQueriesCountStarsOfThePacksLevels)
{
    // Only pack 5 is known, with four levels; for other packs the source answers with an empty
    // list.
    UserRecord::SetPackLevelSource(
        [](const std::string& id) {
            return id == "5" ? std::vector<std::string>{"5-1", "5-2", "5-3", "5-4"}
                             : std::vector<std::string>{};
        });
    StoreLevels({{"5-1", Level(true, true, true)},
                 {"5-2", Level(true, true, false)},
                 {"5-3", Level(false, false, false)}});
    auto data = Load();
    const UserRecord& levels = data->GetMapRecord();
    // 5-1 gives 3 stars, 5-2 gives 2, 5-3 gives 0, and 5-4 has no record and gives 0: 5 of the 4 *
    // 3 = 12 possible.
    EXPECT_FLOAT_EQ(data->GetBigMapProgress("5"), 5.0f / 12.0f);
    EXPECT_FALSE(data->CheckBigMapFinish("5"));
    EXPECT_EQ(levels.GetBigMapTotalStar("5"), 12);
    EXPECT_EQ(levels.GetBigMapSize(5), 4);

    // Indexing creates the missing record of 5-4. Only isFinish is set, so counting true flags
    // would give 3 + 3 + 1 + 1 = 8 of 12, yet the finished pack must report full progress.
    for (const char* name : {"5-2", "5-3", "5-4"})
        data->GetMapRecord().m_MapRecord[name].isFinish = true;
    EXPECT_TRUE(data->CheckBigMapFinish("5"));
    EXPECT_FLOAT_EQ(data->GetBigMapProgress("5"), 1.0f);

    // A pack that is not there counts as finished and never fails.
    EXPECT_TRUE(data->CheckBigMapFinish("77"));
    EXPECT_FLOAT_EQ(data->GetBigMapProgress("77"), 1.0f);
    // Both figures are 1 and not 0 for an unknown pack, so dividing by them stays valid.
    EXPECT_EQ(levels.GetBigMapTotalStar("77"), 1);
    EXPECT_EQ(levels.GetBigMapSize(77), 1);
}

TEST_F(UserDataTest, StoredFormListsPropertiesThenFieldsInOrder)
{
    // The whole text is compared because the order of members is part of the stored form. Names
    // that differ only in case, such as Miusc and miusc, are separate members and both are
    // written.
    EXPECT_EQ(
        RecordJson::Write(CommonRecord{}),
        R"({"Miusc":true,"Sound":true,"ColourBlind":false,"LastMap":0,"offLineUnixTime":"0",)"
        R"("versionName":null,"versionCode":null,"firstOpen":false,"miusc":true,"sound":true,"Bucekt_not":false,)"
        R"("offtime_not":0})");
    EXPECT_EQ(RecordJson::Write(EconomyRecord{}),
              R"({"CurrentStarPoint":0,"PaintBucket":0,"LimitBucket":0,"PBTriggerRecoverUnixTime":null,)"
              R"("MaptoUnLockedStar":{},"smallMapToUnLockedStar":{}})");
    UserRecord user;
    // Indexing makes the level and the list for "3" on the way; layers Two and Three still appear
    // in the text as empty objects.
    user.m_MapRecord["1-1"].checkColDict["One"]["3"].push_back({"3,5", true});
    EXPECT_EQ(
        RecordJson::Write(user),
        R"({"isInitTotalFinishedLvNum":false,"totalFinishedLvNum":0,"m_MapRecord":{"1-1":{"levelName":null,)"
        R"("isFinish":false,"groundFinished":false,"scene1Finished":false,"isPaintedOneGrid":false,)"
        R"("checkColDict":{"One":{"3":[{"pos":"3,5","isCol":true}]},"Two":{},"Three":{}},)"
        R"("numberFinishedDict":{"One":{},"Two":{},"Three":{}}}},"lastBigLv":0})");
    EXPECT_EQ(RecordJson::Write(TutorialRecord{}),
              R"({"m_tutorialDict":{},"isTutorialFinished":false,"isTutorialNewRecord":false})");
}

TEST_F(UserDataTest, ReadingSetsPresentMembersKeepsDefaultsAndReportsUnknownOnes)
{
    CommonRecord common;
    std::string error;
    // Sound and sound set the same value, so their order in the text decides. The unknown member
    // is reported, yet the members after it are still read.
    RecordDamage damage = RecordJson::Salvage(
        R"({"Miusc":false,"sound":false,"Sound":true,"extra":[1,2],"LastMap":3,"ColourBlind":true})", common);
    // The list is compared whole, so absent members such as offLineUnixTime must not be reported
    // as problems.
    EXPECT_EQ(damage.problems, std::vector<std::string>{"unknown member \"extra\""});
    EXPECT_FALSE(common.Miusc());
    EXPECT_TRUE(common.Sound()) << "the later member wins";
    EXPECT_TRUE(common.ColourBlind());
    EXPECT_EQ(common.LastMap, 3);
    EXPECT_EQ(common.offLineUnixTime, "0");

    EconomyRecord economy;
    EXPECT_TRUE(economy.IsRunningPBTrigger()) << "an absent stamp counts as running";
    ASSERT_TRUE(RecordJson::Read(R"({"CurrentStarPoint":7,"PBTriggerRecoverUnixTime":"0"})", economy, error));
    EXPECT_EQ(economy.CurrentStarPoint(), 7);
    EXPECT_FALSE(economy.IsRunningPBTrigger());

    // Stored layers merge into the three a record starts with.
    UserRecord user;
    ASSERT_TRUE(RecordJson::Read(R"({"m_MapRecord":{"1-1":{"checkColDict":{"Two":{"4":[{"pos":"1,1"}]}}}}})",
                                 user, error));
    MapRecord* level = user.GetLevelRecord("1-1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->checkColDict.Size(), 3u);
    // The stored tile has no isCol, which therefore reads as false.
    EXPECT_EQ((*level->GetCheckColDict("Two"))["4"], (std::vector<TileRecord>{{"1,1", false}}));
}

TEST_F(UserDataTest, RecordsSurviveAWriteAndReadWithOrderAndOddTexts)
{
    UserRecord user;
    user.totalFinishedLvNum = 12;
    user.lastBigLv = 4;
    MapRecord& b = user.m_MapRecord["b-2"];
    // Holds a quote, a backslash, multi-byte characters, a control byte and a byte that is not
    // valid UTF-8.
    b.levelName = "quote\" back\\ 中文 \x01 bad\xff";
    b.isPaintedOneGrid = true;
    b.checkColDict["Three"]["7"] = {{"0,0", true}, {"7,7", false}};
    b.numberFinishedDict["Three"]["7"] = true;
    user.m_MapRecord["a-1"].isFinish = true;

    UserRecord back;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(RecordJson::Write(user), back, error)) << error;
    // Comparing the written texts checks the members and their order at once. They can match only
    // because Write already replaces the invalid byte, which comes back as U+FFFD.
    EXPECT_EQ(RecordJson::Write(back), RecordJson::Write(user));
    // b-2 was inserted first and must stay first; a container sorted by name would begin with a-1.
    EXPECT_EQ(back.m_MapRecord.begin()->first, "b-2");
    EXPECT_EQ(*back.GetLevelRecord("b-2")->levelName, "quote\" back\\ 中文 \x01 bad\xEF\xBF\xBD");
    EXPECT_TRUE(back.GetLevelRecord("b-2")->IsNumberFinished("Three", "7"));
}

// Saves copy the last text of levels the game has not opened for changing since the load; every
// way of changing a level still reaches the stored text, which reads back as the records.
TEST_F(UserDataTest, SavesWriteWhatTheLevelsHoldHoweverTheyWereChanged)
{
    MapRecord painted = Level(true, true, true);
    painted.checkColDict["One"]["1"] = {{"0,0", true}, {"1,0", true}};
    painted.numberFinishedDict["One"]["1"] = true;
    StoreLevels({{"1-1", painted}, {"1-2", Level(true, false, false)}, {"1-3", MapRecord{}}});
    auto data = Load();
    // This reference stays good to the end of the test, since the later assignment of another
    // record goes into the same object.
    UserRecord& levels = data->GetMapRecord();
    // The stored text is what the records hold, written afresh.
    auto savedAsTheyAre = [&]
    {
        EXPECT_TRUE(data->SaveUserData());
        EXPECT_EQ(Stored(UserData::UserMapRecord_Key), RecordJson::Write(levels));
    };
    savedAsTheyAre();
    // Nothing has changed since the save before, so this one may reuse kept texts and must still
    // give the full record.
    savedAsTheyAre();
    ASSERT_NE(data->FindLevelRecord("1-1"), nullptr);
    savedAsTheyAre();

    // A level held for painting across saves, as the painting screen holds its level.
    MapRecord* playing = levels.GetLevelRecord("1-2");
    savedAsTheyAre();
    playing->scene1Finished = true;
    (*playing->GetCheckColDict("Two"))["3"].push_back({"2,2", true});
    savedAsTheyAre();
    playing->isFinish = true;
    EXPECT_TRUE(data->SaveMapRecord());
    EXPECT_EQ(Stored(UserData::UserMapRecord_Key), RecordJson::Write(levels));

    // Walked for changing, replaced, removed and added again, the whole record replaced.
    for (auto& [name, level] : levels.m_MapRecord)
        level.isPaintedOneGrid = true;
    savedAsTheyAre();
    // The name was there before, but the level must be written from its new contents.
    levels.m_MapRecord.Set("1-3", Level(true, false, false));
    EXPECT_TRUE(data->DelMapRecord("1-1"));
    savedAsTheyAre();
    // The name returns with an empty level; the painted tiles of the removed 1-1 must not come
    // back with it.
    levels.m_MapRecord.Set("1-1", MapRecord{});
    savedAsTheyAre();
    UserRecord other = levels;
    // The change is made on the copy, so a text kept for 1-3 from before must not be written once
    // the copy is assigned back.
    other.m_MapRecord.Find("1-3")->isFinish = true;
    levels = other;
    savedAsTheyAre();

    // What was saved loads back as it was, and saves again byte for byte.
    const std::string saved = Stored(UserData::UserMapRecord_Key);
    auto again = Load();
    EXPECT_EQ(RecordJson::Write(again->GetMapRecord()), saved);
    // The first save works from levels just loaded, the second from levels already saved once;
    // both must give the same bytes.
    EXPECT_TRUE(again->SaveUserData());
    EXPECT_TRUE(again->SaveUserData());
    EXPECT_EQ(Stored(UserData::UserMapRecord_Key), saved);
}

TEST_F(UserDataTest, UnreadableRecordIsKeptBesideAFreshOne)
{
    struct Case
    {
        const char* key;
        const char* text;
        const char* reason;
    };
    // The texts fail in different ways: cut short, an array in place of an object, a string for a
    // number, and a number for a flag inside a level, where the reason names the whole path.
    for (const Case& c : {Case{UserData::UserMapRecord_Key, R"({"m_MapRecord":{"1-1":)", "syntax error"},
                          Case{UserData::CommonRecord_Key, "[1,2]", "is not an object"},
                          Case{UserData::EconomyRecord_Key, R"({"PaintBucket":"lots"})", "\"PaintBucket\""},
                          Case{UserData::UserMapRecord_Key, R"({"m_MapRecord":{"1-1":{"isFinish":1}}})",
                               "\"m_MapRecord.1-1.isFinish\""}})
    {
        store.values.clear();
        // The log checks below would otherwise also find lines from the case before.
        logs.clear();
        std::string key = c.key;
        store.values[key] = c.text;
        // With this name taken, the new backup must go to .corrupt.1 and leave the older one
        // alone.
        store.values[key + ".corrupt"] = "an older backup";

        auto data = Load();
        EXPECT_EQ(Stored(key + ".corrupt"), "an older backup") << c.text;
        EXPECT_EQ(Stored(key + ".corrupt.1"), c.text);
        EXPECT_TRUE(Logged("\"" + key + "\" is unreadable")) << c.text;
        EXPECT_TRUE(Logged(c.reason)) << c.text;
        // The number is exact, so an additional error for a record that is merely absent would
        // fail the case.
        EXPECT_EQ(CountLogged(LogLevel::Error), 2);
        EXPECT_EQ(data->GetEconomyReocrd().PaintBucket, 30);

        data->SaveUserData();
        EXPECT_TRUE(ReadsWhole(key)) << "the key holds a readable record again";
        EXPECT_EQ(std::get<std::string>(store.committed.at(key + ".corrupt.1")), c.text);
    }
}

// Levels 1-1 and 2-1 finished, 1-2 ground only: 7 stars from levels and 3 from an advert.
TEST_F(UserDataTest, DamagedRecordsAreSalvagedMemberByMemberAndTheStarsFollowTheLevels)
{
    // A case puts its own value where GROUND and STARS stand; neither word is valid JSON by
    // itself.
    const std::string levels =
        R"({"isInitTotalFinishedLvNum":true,"totalFinishedLvNum":2,"m_MapRecord":{)"
        R"("1-1":{"isFinish":true,"groundFinished":true,"scene1Finished":true},)"
        R"("1-2":{"isFinish":GROUND,"groundFinished":true},)"
        R"("2-1":{"isFinish":true,"groundFinished":true,"scene1Finished":true}},"lastBigLv":2})";
    const std::string economy =
        R"({"CurrentStarPoint":STARS,"PaintBucket":12,"LimitBucket":0,"PBTriggerRecoverUnixTime":"0",)"
        R"("MaptoUnLockedStar":{"1":4,"2":3},"smallMapToUnLockedStar":{"1-1":3,"1-2":1,"2-1":3}})";
    // Works on a copy, so the base texts stay whole for the next case. If from does not occur,
    // find gives npos and replace throws std::out_of_range.
    auto with = [](std::string text, const std::string& from, const std::string& to)
    { return text.replace(text.find(from), from.size(), to); };
    struct Case
    {
        const char* what;
        std::string levels;
        std::string economy;
        // Whether the store hands the economy's value out only as bytes (a flipped type).
        bool economyUnreadable;
        std::vector<std::string> levelsKept;
        // Recounted from the kept levels: losing 2-1 gives 1 although the text still says 2.
        int32_t finished;
        // The stars of the kept levels, plus the 3 from the advert if the stored total can be
        // read. Without 1-2 that is 3 + 3 + 3 = 9; with an unreadable total it is 3 + 1 + 3 = 7.
        int32_t stars;
        // The stored 12 survives if its member can be read, even beside a broken star total;
        // otherwise the starting 30 applies.
        int32_t buckets;
        const char* backupOf;
    };
    // A wrong type inside 1-2 drops that level whole but not 2-1 after it. The cut-off text ends
    // inside the first member name of 2-1, so 2-1 is lost and the two levels before it stay.
    const Case cases[] = {
        {"a level member of the wrong type",
         with(levels, "GROUND", "\"no\""),
         with(economy, "STARS", "10"),
         false,
         {"1-1", "2-1"},
         2,
         9,
         12,
         "UserMapRecord"},
        {"a level cut off",
         with(levels, "GROUND", "false").substr(0, levels.find("\"2-1\"") + 12),
         with(economy, "STARS", "10"),
         false,
         {"1-1", "1-2"},
         1,
         7,
         12,
         "UserMapRecord"},
        {"a star total of the wrong type",
         with(levels, "GROUND", "false"),
         with(economy, "STARS", "\"ten\""),
         false,
         {"1-1", "1-2", "2-1"},
         2,
         7,
         12,
         "EconomyRecord"},
        {"an economy that is not JSON",
         with(levels, "GROUND", "false"),
         "{\"CurrentStarPo",
         false,
         {"1-1", "1-2", "2-1"},
         2,
         7,
         30,
         "EconomyRecord"},
        {"a damaged member name",
         with(levels, "GROUND", "false"),
         with(with(economy, "STARS", "10"), "PaintBucket", "PaintBucke4"),
         false,
         {"1-1", "1-2", "2-1"},
         2,
         10,
         30,
         "EconomyRecord"},
        {"an economy of another kind in the store",
         with(levels, "GROUND", "false"),
         with(economy, "STARS", "10"),
         true,
         {"1-1", "1-2", "2-1"},
         2,
         10,
         12,
         "EconomyRecord"},
    };
    for (const Case& c : cases)
    {
        store.values.clear();
        store.unreadable.clear();
        logs.clear();
        store.values[UserData::UserMapRecord_Key] = c.levels;
        if (c.economyUnreadable)
            store.unreadable[UserData::EconomyRecord_Key] = c.economy;
        else
            store.values[UserData::EconomyRecord_Key] = c.economy;
        // With the marker set, the one-time star rebuild does not run, so the figures below come
        // from the stored numbers and the salvage.
        store.SetInt(UserData::processOldPlayerStar_Key3, 1);

        auto data = Load();
        std::vector<std::string> kept;
        for (const auto& [name, level] : data->GetMapRecord().m_MapRecord)
            kept.push_back(name);
        EXPECT_EQ(kept, c.levelsKept) << c.what;
        EXPECT_EQ(data->GetMapRecord().GetTotalFinishedLvNum(), c.finished) << c.what;
        const EconomyRecord& stars = data->GetEconomyReocrd();
        EXPECT_EQ(stars.CurrentStarPoint(), c.stars) << c.what;
        EXPECT_EQ(stars.PaintBucket, c.buckets) << c.what;
        // The stored pack counts add up to 4 + 3 = 7. When a level is dropped they must come down
        // with it, to 6 without 1-2 and to 4 without 2-1.
        int32_t levelStars = 0;
        for (const std::string& name : kept)
            levelStars += data->GetMapRecord().GetLevelRecord(name)->GetStarCount();
        int32_t packStars = 0;
        for (const auto& [pack, count] : stars.MaptoUnLockedStar)
            packStars += count;
        EXPECT_EQ(packStars, levelStars) << c.what << ": the pack cards agree with the levels";
        const std::string backup = std::string(c.backupOf) + ".corrupt";
        // The backup is the text as it was found, including the parts that could be salvaged.
        EXPECT_EQ(Stored(backup), c.backupOf == std::string("UserMapRecord") ? c.levels : c.economy)
            << c.what;
        EXPECT_TRUE(Logged(std::string("\"") + c.backupOf + "\" is unreadable")) << c.what;

        data->SaveUserData();
        EXPECT_TRUE(ReadsWhole(UserData::UserMapRecord_Key)) << c.what;
        EXPECT_TRUE(ReadsWhole(UserData::EconomyRecord_Key)) << c.what;
    }
}

TEST_F(UserDataTest, DeletingEntriesSavesOnlyWhenSomethingWasRemoved)
{
    StoreLevels({{"1-1", Level(true, false, false)}});
    auto data = Load();
    EXPECT_FALSE(data->DelMapRecord("9-9"));
    EXPECT_FALSE(data->DelTutorialRecord(TutorialID::StepGoToMap));
    EXPECT_EQ(store.saves, 0);

    EXPECT_TRUE(data->DelMapRecord("1-1"));
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(Stored(UserData::UserMapRecord_Key).find("1-1"), std::string::npos);

    // This changes memory only; the one save counted after it comes from the deletion.
    data->GetTutorialRecord().FinishTutorial(TutorialID::StepGoToMap);
    EXPECT_TRUE(data->DelTutorialRecord(TutorialID::StepGoToMap));
    EXPECT_EQ(store.saves, 2);

    // The four keys are committed first, so their absence after DelAll shows that they were
    // deleted.
    data->SaveUserData();
    data->DelAll();
    for (const char* key : {UserData::UserMapRecord_Key, UserData::CommonRecord_Key,
                            UserData::TutorialRecord_Key, UserData::EconomyRecord_Key})
        EXPECT_FALSE(store.committed.count(key)) << key;
    EXPECT_EQ(data->GetEconomyReocrd().PaintBucket, 30) << "memory keeps the records";
}

TEST_F(UserDataTest, SmallRecordQueriesLogMissingAndRepeatedEntries)
{
    MapRecord level;
    EXPECT_FALSE(level.IsNumberFinished("One", "4"));
    EXPECT_TRUE(Logged("该数字是否填过的记录丢失了,-->4"));

    TutorialRecord tutorial;
    tutorial.FinishTutorial(TutorialID::StepClickBigMap);
    tutorial.FinishTutorial(TutorialID::StepClickBigMap);
    EXPECT_TRUE(Logged("重复完成新手引导-->StepClickBigMap"));
    EXPECT_TRUE(tutorial.IsTutorialFinish(TutorialID::StepClickBigMap));
    // The repeated finish is logged but adds no second entry.
    EXPECT_EQ(tutorial.m_tutorialDict.Size(), 1u);
}

TEST_F(UserDataTest, DescriptionListsTheFourStoredTextsAndTheirBackups)
{
    store.values[UserData::CommonRecord_Key] = R"({"LastMap":2})";
    store.values["EconomyRecord.corrupt"] = "{bad";
    store.values["EconomyRecord.corrupt.1"] = "{worse";
    store.values[UserData::TutorialRecord_Key] = std::string();
    store.unreadable[UserData::TutorialRecord_Key] = "{}";
    // A missing record still gets a line, and backups follow directly under their own record. The
    // 2 bytes are the length of the text {}.
    EXPECT_EQ(DescribeStoredRecords(store), "UserMapRecord: (absent)\nCommonRecord: {\"LastMap\":2}\n"
                                            "TutorialRecord: (not stored as a text, 2 bytes) {}\n"
                                            "EconomyRecord: (absent)\n"
                                            "EconomyRecord.corrupt: {bad\nEconomyRecord.corrupt.1: {worse\n");
}

TEST_F(UserDataTest, RecordsLiveAcrossRunsOnTheRealStore)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory; ids
    // are reused, so leftovers are removed first.
    fs::path dir = fs::path(ISO_BINARY_DIR) / "tmp" / ("records-runs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // Locals are destroyed in reverse order, so data goes before the adapter and the adapter
        // before the store beneath them.
        KeyValueStore kv(dir);
        KeyValueRecordStore records(kv);
        kv.SetText(UserData::TutorialRecord_Key, "{oops");
        kv.Save();
        UserData data(records, 30);
        data.LoadUserData();
        // A stored tutorial record, here an unreadable one, does not end the first-open state.
        EXPECT_TRUE(data.IsFirstOpen());
        data.GetMapRecord().m_MapRecord["1-1"].groundFinished = true;
        data.GetEconomyReocrd().PaintBucket = 7;
        ASSERT_TRUE(data.SaveUserData());
    }
    {
        KeyValueStore kv(dir);
        KeyValueRecordStore records(kv);
        UserData data(records, 30);
        data.LoadUserData();
        EXPECT_FALSE(data.IsFirstOpen());
        EXPECT_EQ(data.GetEconomyReocrd().PaintBucket, 7);
        EXPECT_TRUE(data.GetMapRecord().GetLevelRecord("1-1")->groundFinished);
        // The ground of 1-1 would be worth one star, so a rebuild in this second run would show 1.
        EXPECT_EQ(data.GetEconomyReocrd().CurrentStarPoint(), 0) << "stars are rebuilt on the first run only";
        EXPECT_EQ(kv.GetText("TutorialRecord.corrupt"), "{oops");
        EXPECT_NE(DescribeStoredRecords(kv).find("EconomyRecord: {\"CurrentStarPoint\":0,\"PaintBucket\":7"),
                  std::string::npos);
    }
    fs::remove_all(dir);
}
