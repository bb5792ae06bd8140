/*
 * Checks the JSON form of the player records from both sides: what Read accepts or refuses, and
 * what Write produces. Read is expected to refuse a malformed text with a reason, while Salvage
 * keeps the parts that still read and reports the damage. Several tests close the circle by
 * reading back what was written, on handmade records, randomly damaged texts and stored fuzz
 * seeds. The last test covers the writer's reuse of level texts between saves, which must not
 * change a single byte of the result.
 */
#include "player/RecordJson.h"
#include "player/CommonRecord.h"
#include "player/DailyRecord.h"
#include "player/UserRecord.h"

#include "player/EconomyRecord.h"
#include "player/TutorialRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

TEST(RecordJsonTest, MalformedTextsAreRefusedWithAReason)
{
    struct Case
    {
        std::string text;
        const char* reason;
    };
    // The byte cases differ in kind: C0 AF is an overlong slash, ED A0 80 a surrogate encoded by
    // itself, and E4 B8 a three-byte character cut after two. 1e999 is beyond the largest double,
    // about 1.8e308, so it fails as a number before its fit for an integer matters.
    const Case cases[] = {
        {"", "unexpected end of text"},
        {R"({"LastMap":1} x)", "unexpected text after the value"},
        {R"({"LastMap":01})", "invalid number"},
        {R"({"LastMap":1,})", "expected a member name"},
        {R"({"LastMap" 1})", "expected ':'"},
        {"{\"offLineUnixTime\":\"a\nb\"}", "control character in string"},
        {R"({"offLineUnixTime":"\q"})", "invalid escape"},
        {R"({"LastMap":2.5})", "\"LastMap\" is not a 32-bit integer"},
        {R"({"LastMap":4294967296})", "\"LastMap\" is not a 32-bit integer"},
        {R"({"LastMap":1e999})", "number out of range"},
        {R"({"miusc":"yes"})", "\"miusc\" is not a boolean"},
        {"{\"extra\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "nesting too deep"},
        // The writer never writes such bytes, so they are damage, in names as in values.
        {"{\"offLineUnixTime\":\"1\xFF\"}", "invalid UTF-8"},
        {"{\"Mi\xAC\xACusc\":true}", "invalid UTF-8"},
        {"{\"offLineUnixTime\":\"\xC0\xAF\"}", "invalid UTF-8"},
        {"{\"offLineUnixTime\":\"\xED\xA0\x80\"}", "invalid UTF-8"},
        {"{\"offLineUnixTime\":\"\xE4\xB8\"}", "invalid UTF-8"},
    };
    for (const Case& c : cases)
    {
        CommonRecord record;
        std::string error;
        // Only the first 40 characters are shown on failure, because the nesting case is over
        // 200,000 brackets long.
        EXPECT_FALSE(RecordJson::Read(c.text, record, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text.substr(0, 40) << " -> " << error;
    }
}

TEST(RecordJsonTest, AcceptsWhatOtherWritersProduce)
{
    CommonRecord record;
    std::string error;
    ASSERT_TRUE(
        RecordJson::Read(" {\n \"LastMap\" : 3.0 , \"offLineUnixTime\":\"\\u4e2d\\ud83d\\ude00\\/\",\n"
                         " \"offtime_not\":1e2 } ",
                         record, error))
        << error;
    EXPECT_EQ(record.LastMap, 3);
    EXPECT_EQ(record.offLineUnixTime, "中\xF0\x9F\x98\x80/");
    EXPECT_DOUBLE_EQ(record.offtime_not, 100.0);

    // A lone surrogate has no UTF-8 form and reads as the replacement character.
    ASSERT_TRUE(RecordJson::Read(R"({"offLineUnixTime":"\ud800x"})", record, error));
    // Only the lone surrogate is replaced; the x behind it must survive.
    EXPECT_EQ(record.offLineUnixTime, "\xEF\xBF\xBDx");
}

TEST(RecordJsonTest, LevelEntriesStoredAsNullAreDropped)
{
    UserRecord record;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(R"({"m_MapRecord":{"1-1":null,"1-2":{"isFinish":true}},"lastBigLv":1})",
                                 record, error));
    EXPECT_EQ(record.m_MapRecord.Size(), 1u);
    EXPECT_TRUE(record.GetLevelRecord("1-2")->isFinish);
}

TEST(RecordJsonTest, WrittenTextIsStandardJson)
{
    using namespace std::string_literals;
    UserRecord record;
    MapRecord& level = record.m_MapRecord["7-1"];
    // The s suffix makes a std::string of the full length; a plain literal would end at the zero
    // byte. C3 opens a two-byte character but "(" cannot continue it, so C3 alone becomes the
    // replacement character and "(" stays.
    level.levelName = "tab\t nul\0 quote\" 中 bad\xC3("s;
    level.checkColDict["One"]["2"].push_back({"0,1", true});
    std::string text = RecordJson::Write(record);
    // A second, independent parser judges the text, and it throws if the text is not JSON. The
    // ordered variant keeps members as written, which the check of the first key needs.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(parsed["m_MapRecord"]["7-1"]["levelName"].get<std::string>(),
              "tab\t nul\0 quote\" 中 bad\xEF\xBF\xBD("s);
    EXPECT_EQ(parsed.begin().key(), "isInitTotalFinishedLvNum");
}

TEST(RecordJsonTest, TileListsAreWrittenLetterForLetter)
{
    struct Case
    {
        std::vector<TileRecord> tiles;
        const char* json;
    };
    const Case cases[] = {
        {{}, "[]"},
        {{{"3,5", true}}, R"([{"pos":"3,5","isCol":true}])"},
        {{{"0,0", false}, {"12,7", true}, {"", false}},
         R"([{"pos":"0,0","isCol":false},{"pos":"12,7","isCol":true},{"pos":"","isCol":false}])"},
        // Positions that need care take the escaping path, and the others in the list with them.
        {{{"1,1", true}, {"a\"b\\", false}, {"\xE4\xB8\xAD\xC3(", true}},
         "[{\"pos\":\"1,1\",\"isCol\":true},{\"pos\":\"a\\\"b\\\\\",\"isCol\":false},"
         "{\"pos\":\"\xE4\xB8\xAD\xEF\xBF\xBD(\",\"isCol\":true}]"},
    };
    for (const Case& c : cases)
    {
        UserRecord record;
        MapRecord& level = record.m_MapRecord["1-1"];
        level.checkColDict["One"]["4"] = c.tiles;
        level.checkColDict["Two"]["1"] = c.tiles;
        std::string text = RecordJson::Write(record);
        // The piece searched for runs on to the name of the next member, so it also fixes the
        // separators and shows that the unfilled layer Three is still written, as {}.
        std::string layers = std::string(R"("checkColDict":{"One":{"4":)") + c.json + R"(},"Two":{"1":)" +
                             c.json + R"(},"Three":{}},"numberFinishedDict")";
        EXPECT_NE(text.find(layers), std::string::npos) << c.json << "\n" << text;
    }
}

// Damaged texts of every kind either read or are refused; whatever reads writes back readable.
TEST(RecordJsonTest, MutatedTextsNeverBreakTheReader)
{
    UserRecord seed;
    MapRecord& level = seed.m_MapRecord["3-2"];
    level.levelName = "3-2";
    level.checkColDict["One"]["5"] = {{"1,2", true}, {"2,2", false}};
    level.numberFinishedDict["One"]["5"] = false;
    // Two records end to end: a short cut leaves the level record incomplete, a longer one leaves
    // it whole with other text behind it.
    const std::string text = RecordJson::Write(seed) + RecordJson::Write(EconomyRecord{});
    const char alphabet[] = "{}[]\",:0123456789.-eE+tfnul\\ \xC3\xFF";
    // A fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 1500; ++i)
    {
        // The cut may fall anywhere from 0 to the full length, so both the empty and the whole
        // text can occur.
        std::string damaged = text.substr(0, random() % (text.size() + 1));
        // Changes up to three bytes, or none. The size less one leaves out the zero byte that ends
        // the alphabet.
        for (int k = random() % 4; k > 0 && !damaged.empty(); --k)
            damaged[random() % damaged.size()] = alphabet[random() % (sizeof(alphabet) - 1)];
        std::string error;
        UserRecord user;
        RecordJson::Salvage(damaged, user);
        // Write has finished its text before Read begins, so the same record can serve as source
        // and target.
        EXPECT_TRUE(RecordJson::Read(RecordJson::Write(user), user, error)) << damaged << "\n" << error;
        EconomyRecord economy;
        CommonRecord common;
        TutorialRecord tutorial;
        // The results are not checked, since a damaged text may rightly read or be refused; these
        // calls only have to return.
        RecordJson::Read(damaged, economy, error);
        RecordJson::Read(damaged, common, error);
        RecordJson::Read(damaged, tutorial, error);
    }
}

// Every seed of the record fuzzer, found cases included, reads back what it wrote.
TEST(RecordJsonTest, FuzzSeedsWriteBackReadable)
{
    // Salvage accepts damaged seeds too, so there is a record to write in each case. Comparing the
    // second text with the first catches values that are lost or altered on the way back, which a
    // successful Read alone would not show.
    auto roundTrips = []<typename Record>(const std::string& text, Record record)
    {
        std::string error;
        RecordJson::Salvage(text, record);
        std::string written = RecordJson::Write(record);
        Record again;
        return RecordJson::Read(written, again, error) && RecordJson::Write(again) == written;
    };
    const std::filesystem::path seeds =
        std::filesystem::path(ISO_SOURCE_DIR) / "fuzz/player/corpus/fuzz_records";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        // Binary mode keeps the seed's bytes as they are, without translated line ends.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string text = bytes.str();
        const std::string name = entry.path().filename().string();
        // Each seed is tried as all four record types, whichever one it resembles.
        EXPECT_TRUE(roundTrips(text, UserRecord{})) << name;
        EXPECT_TRUE(roundTrips(text, CommonRecord{})) << name;
        EXPECT_TRUE(roundTrips(text, TutorialRecord{})) << name;
        EXPECT_TRUE(roundTrips(text, EconomyRecord{})) << name;
        ++count;
    }
    // Without a minimum, an empty folder would pass with nothing tested.
    EXPECT_GE(count, 5u);
}

// The days whose bonus star was given read back in their order; a damaged day is left out and the
// rest kept, so a damaged record never hands out a day's star twice for the days that still read.
TEST(RecordJsonTest, TheBonusDaysReadBackAndADamagedDayLosesOnlyItself)
{
    DailyRecord written;
    // The later day goes in first, so a writer that sorted the days would fail the comparison
    // below.
    written.bonusDays.Set("2026-12-26", "3-6");
    written.bonusDays.Set("2026-12-25", "3-16");
    const std::string text = RecordJson::Write(written);
    EXPECT_EQ(text, R"({"bonusDays":{"2026-12-26":"3-6","2026-12-25":"3-16"}})");
    DailyRecord read;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(text, read, error)) << error;
    EXPECT_TRUE(read.HasBonus("2026-12-25"));
    EXPECT_EQ(RecordJson::Write(read), text);

    DailyRecord salvaged;
    const RecordDamage damage =
        RecordJson::Salvage(R"({"bonusDays":{"2026-12-25":"3-16","2026-12-26":7},"extra":1})", salvaged);
    EXPECT_FALSE(damage.Clean());
    EXPECT_TRUE(salvaged.HasBonus("2026-12-25"));
    EXPECT_FALSE(salvaged.HasBonus("2026-12-26"));
}

TEST(RecordJsonTest, KeptLevelTextsHoldOnlyUnchangedLevelsThatAreStillThere)
{
    UserRecord user;
    for (const char* name : {"1-1", "1-2", "1-3"})
        user.m_MapRecord[name].checkColDict["One"]["1"] = {{"0,0", true}, {"\"odd\"", false}};
    KeptLevelTexts kept;
    // Writing without kept texts is the reference: reuse may save work but must give the same
    // text.
    EXPECT_EQ(RecordJson::Write(user, kept), RecordJson::Write(user));
    EXPECT_TRUE(kept.levels.empty()) << "levels never stamped are written afresh each time";

    user.m_MapRecord.MarkUnchanged();
    EXPECT_EQ(RecordJson::Write(user, kept), RecordJson::Write(user));
    EXPECT_EQ(kept.levels.size(), 3u);
    // Asking for a writable pointer is enough to end a level's unchanged state. With 1-2 changed
    // and 1-3 erased, only 1-1 of the three kept texts may remain.
    user.m_MapRecord.Find("1-2")->isFinish = true;
    user.m_MapRecord.Erase("1-3");
    const std::string text = RecordJson::Write(user, kept);
    EXPECT_EQ(text, RecordJson::Write(user));
    EXPECT_EQ(kept.lastSize, text.size());
    ASSERT_EQ(kept.levels.size(), 1u);
    EXPECT_TRUE(kept.levels.contains("1-1"));
    // This write mixes the kept text of 1-1 with a fresh one for 1-2.
    EXPECT_EQ(RecordJson::Write(user, kept), text);
}
