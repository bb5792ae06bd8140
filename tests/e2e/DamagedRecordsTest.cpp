// A player whose stored records were damaged on the disk keeps whatever of them still reads:
// the game starts, the damaged texts are kept aside under ".corrupt" keys, and what it shows
// (levels, stars, replays) agrees with itself.
#include "e2e/Journey.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

namespace
{
// Levels 1-1 and 2-1 finished, 1-2 painted on the ground: 7 stars from levels, 3 from an advert.
const std::string kLevels =
    R"({"isInitTotalFinishedLvNum":true,"totalFinishedLvNum":2,"m_MapRecord":{)"
    R"("1-1":{"levelName":"1-1","isFinish":true,"groundFinished":true,"scene1Finished":true},)"
    R"("1-2":{"levelName":"1-2","isFinish":false,"groundFinished":true},)"
    R"("2-1":{"levelName":"2-1","isFinish":true,"groundFinished":true,"scene1Finished":true}},"lastBigLv":2})";
// The star counts agree with kLevels: 3 for 1-1, 1 for 1-2 and 3 for 2-1 make 4 in pack 1 and 3 in
// pack 2. Those 7 and the advert's 3 give the 10 of CurrentStarPoint. The tests below count on
// these sums, so change both texts together.
const std::string kEconomy =
    R"({"CurrentStarPoint":10,"PaintBucket":12,"LimitBucket":0,"PBTriggerRecoverUnixTime":"0",)"
    R"("MaptoUnLockedStar":{"1":4,"2":3},"smallMapToUnLockedStar":{"1-1":3,"1-2":1,"2-1":3}})";
const std::string kTutorial = R"({"m_tutorialDict":{},"isTutorialFinished":true,"isTutorialNewRecord":true})";

// Changes the first match only. `from` has to occur in the text: otherwise find gives npos and
// replace throws std::out_of_range, which fails the test rather than letting it run on undamaged
// records.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// A returning player's store, with `records` over the defaults above.
void StoreRecords(const Journey& player, const std::map<std::string, std::string>& records)
{
    KeyValueStore store(player.Path());
    std::map<std::string, std::string> all = {
        {"UserMapRecord", kLevels}, {"EconomyRecord", kEconomy}, {"TutorialRecord", kTutorial}};
    // A key named above loses its default text; another key, such as "Replay", is added to the
    // three.
    for (const auto& [key, text] : records)
        all[key] = text;
    for (const auto& [key, text] : all)
        store.SetText(key, text);
    store.SetInt("processOldPlayerStar_Key4", 1);
    // The records have to be in the store before the caller starts the game on the same folder.
    store.Save();
    store.Flush();
}

// Changes the database file through SQLite itself, for damage that storing a text cannot make.
// Without the create flag, a missing prefs.db fails the open instead of leaving a new empty
// database.
void ExecuteOn(const Journey& player, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((player.Path() / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // An EXPECT, so that the connection is closed even when the statement fails.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}

// The names come out sorted, because nlohmann::json keeps an object's keys in order, so callers
// can compare with a fixed list. The record must have "m_MapRecord": reading an absent key of a
// const json is undefined.
std::vector<std::string> LevelNames(const nlohmann::json& record)
{
    std::vector<std::string> names;
    for (const auto& [name, level] : record["m_MapRecord"].items())
        names.push_back(name);
    return names;
}
} // namespace

TEST(DamagedRecords, OneDamagedLevelIsSetAsideAndTheOthersAndTheirStarsStay)
{
    Journey player("damaged-level");
    // Only 1-2 has "isFinish":false, so it alone is hit. The text is still valid JSON; one value
    // merely has the wrong type.
    const std::string damaged = Replaced(kLevels, R"("isFinish":false)", R"("isFinish":"no")");
    StoreRecords(player, {{"UserMapRecord", damaged}});
    GameRun run = player.Play("--frames 60 --log-level info");

    const nlohmann::json levels = player.Record("UserMapRecord");
    EXPECT_EQ(LevelNames(levels), (std::vector<std::string>{"1-1", "2-1"})) << run.output;
    // Level 1-2 was never finished, so losing it leaves the count at 2. The default of -1 makes an
    // absent member fail the check.
    EXPECT_EQ(levels.value("totalFinishedLvNum", -1), 2);
    EXPECT_EQ(player.Text("UserMapRecord.corrupt"), damaged);
    EXPECT_NE(run.output.find(R"(member "m_MapRecord.1-2.isFinish" is not a boolean)"), std::string::npos)
        << run.output;

    // The stars of the level set aside go with it; the advert's stay.
    const nlohmann::json economy = player.Record("EconomyRecord");
    // Level 1-2 held one star: 10 - 1 = 9 in all, and 4 - 1 = 3 in pack 1.
    EXPECT_EQ(economy.value("CurrentStarPoint", -1), 9) << economy;
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("1", -1), 3) << economy;
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("2", -1), 3) << economy;
    EXPECT_EQ(economy.value("PaintBucket", -1), 12);
}

TEST(DamagedRecords, AnEconomyThatDoesNotReadGetsItsStarsFromTheLevels)
{
    Journey player("damaged-economy");
    // Cut off inside a member name, so the text does not parse as JSON at all.
    StoreRecords(player, {{"EconomyRecord", "{\"CurrentStarPoint\":10,\"PaintBu"}});
    player.Play("--frames 60");

    const nlohmann::json economy = player.Record("EconomyRecord");
    // 3 + 1 + 3 from the levels. The advert's 3 stars were recorded only in the economy text, so
    // they cannot be rebuilt.
    EXPECT_EQ(economy.value("CurrentStarPoint", -1), 7) << economy;
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("1", -1), 4) << economy;
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("2", -1), 3) << economy;
    EXPECT_EQ(economy["smallMapToUnLockedStar"], (nlohmann::json{{"1-1", 3}, {"1-2", 1}, {"2-1", 3}}));
    EXPECT_EQ(player.Text("EconomyRecord.corrupt"), "{\"CurrentStarPoint\":10,\"PaintBu");
}

TEST(DamagedRecords, AReplayWithOneDamagedLevelKeepsTheOtherLevelsSteps)
{
    Journey player("damaged-replay");
    const std::string replay = R"({"m_allLevelPaintedSteps":{"1-1":{"m_PaintedSteps":{"One":["0,0","0,1"]}},)"
                               R"("1-2":{"m_PaintedSteps":{"One":"3,4"}}}})";
    StoreRecords(player, {{"Replay", replay}});
    player.Play("--frames 60");

    // The whole record is compared, so 1-2, whose steps are a string instead of a list, may not
    // leave even an empty entry behind.
    EXPECT_EQ(player.Record("Replay"),
              nlohmann::json::parse(
                  R"({"m_allLevelPaintedSteps":{"1-1":{"m_PaintedSteps":{"One":["0,0","0,1"]}}}})"));
    EXPECT_EQ(player.Text("Replay.corrupt"), replay);
}

// A flipped type byte (text become blob) is damage SQLite's integrity check does not see.
TEST(DamagedRecords, ARecordStoredAsAnotherKindIsKeptAsideAndStillRead)
{
    Journey player("flipped-type");
    StoreRecords(player, {});
    // The cast keeps the bytes and changes only the type SQLite stores them under.
    ExecuteOn(player, R"(UPDATE kv SET "text" = CAST("text" AS BLOB)
                         WHERE "key" IN ('UserMapRecord', 'EconomyRecord'))");
    // Makes sure the damage gets past the integrity check, so the run below meets it when the
    // records are read.
    ASSERT_EQ(KeyValueStore::IntegrityCheck(player.Path() / "prefs.db"), "ok");
    GameRun run = player.Play("--frames 60");

    EXPECT_EQ(LevelNames(player.Record("UserMapRecord")), (std::vector<std::string>{"1-1", "1-2", "2-1"}));
    EXPECT_EQ(player.Record("EconomyRecord").value("CurrentStarPoint", -1), 10);
    EXPECT_EQ(player.Text("UserMapRecord.corrupt"), kLevels);
    EXPECT_EQ(player.Text("EconomyRecord.corrupt"), kEconomy);
    EXPECT_NE(
        run.output.find(R"("UserMapRecord" is unreadable: the store holds it as a value of another kind)"),
        std::string::npos)
        << run.output;
}

// A flipped bit in a member name does not reset that member without a word.
TEST(DamagedRecords, AnUnknownMemberIsLoggedAndTheRecordKeptAside)
{
    Journey player("damaged-name");
    // The letter t (0x74) and the digit 4 (0x34) differ in a single bit, and the text stays valid
    // JSON.
    const std::string economy = Replaced(kEconomy, "PaintBucket", "PaintBucke4");
    StoreRecords(player, {{"EconomyRecord", economy}});
    GameRun run = player.Play("--frames 60");

    EXPECT_EQ(player.Text("EconomyRecord.corrupt"), economy);
    EXPECT_NE(run.output.find(R"(unknown member "PaintBucke4")"), std::string::npos) << run.output;
    EXPECT_EQ(player.Record("EconomyRecord").value("CurrentStarPoint", -1), 10);
}

// A level record that lost one colour's tile list: opening the level rebuilds the list from the
// level's tiles and the replay's steps, so what was painted stays painted and the colour stays
// open until its last tile is painted.
TEST(DamagedRecords, ALevelThatLostAColoursTilesKeepsWhatWasPainted)
{
    Journey player("lost-tiles");
    player.Play("--autoplay new-player");
    player.Play("--autoplay-pack 1 --autoplay-tiles 3");
    nlohmann::json levels = player.Record("UserMapRecord");
    // A reference into `levels`, so the erasures below are part of what is stored again.
    nlohmann::json& level = levels["m_MapRecord"]["1-1"];
    std::string number;
    for (const auto& [n, tiles] : level["checkColDict"]["One"].items())
    {
        size_t painted = 0;
        for (const nlohmann::json& tile : tiles)
            painted += tile.value("isCol", false);
        // A partly painted colour is needed: an untouched one could not show that paint is kept, a
        // complete one could not show that the colour stays open.
        if (painted > 0 && painted < tiles.size())
            number = n;
    }
    ASSERT_FALSE(number.empty()) << level;
    // A copy, since the next line erases the original.
    const nlohmann::json before = level["checkColDict"]["One"][number];
    level["checkColDict"]["One"].erase(number);
    level["numberFinishedDict"]["One"].erase(number);
    {
        // The block closes this store before the game opens the same folder.
        KeyValueStore store(player.Path());
        store.SetText("UserMapRecord", levels.dump());
        store.Save();
        store.Flush();
    }

    player.Play("--level 1-1 --frames 60");
    const nlohmann::json after = player.Record("UserMapRecord")["m_MapRecord"]["1-1"];
    // Gathers positions into a set, so a rebuilt list may have its tiles in another order. The
    // size check below covers the unpainted tiles too.
    auto painted = [](const nlohmann::json& tiles)
    {
        std::set<std::string> cells;
        for (const nlohmann::json& tile : tiles)
            if (tile.value("isCol", false))
                cells.insert(tile.value("pos", ""));
        return cells;
    };
    EXPECT_EQ(after["checkColDict"]["One"][number].size(), before.size()) << after;
    EXPECT_EQ(painted(after["checkColDict"]["One"][number]), painted(before)) << after;
    // The default is true, so an entry that was not rebuilt fails here instead of passing as open.
    EXPECT_EQ(after["numberFinishedDict"]["One"].value(number, true), false) << after;
    EXPECT_EQ(after.value("groundFinished", true), false) << after;
}
