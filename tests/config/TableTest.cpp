/*
 * Checks the binary table format from both ends: input is built in memory with TableWriter, or
 * number by number where an odd or broken layout is wanted, and read back through TableReader and
 * Table. The header tests give whole files to Table::CheckHeader and compare its answer, while the
 * body tests give bare bodies to ReadBody and look at the lists or the error. A whole file is read
 * in that order, since the header check leaves the reader at the first byte of the body. The small
 * builders nest: Int32 makes tags, lengths and numbers, operator+ joins them, and Row wraps them
 * as the content of a row.
 */
#include "config/Table.h"
#include "config/TableError.h"
#include "config/TableReader.h"
#include "config/TableWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Bytes = std::vector<uint8_t>;

// The capacity is left to the caller so that a test can tell one row from another after reading
// them back.
globalDefine SampleGlobal(int32_t capacity)
{
    globalDefine g;
    g.ad_start = 3;
    g.ad_buckets = 30;
    g.bucket_upperlimit = capacity;
    g.upperlimit_increase = 1.25f;
    g.ad_reward_increase = 0.1f;
    g.bucket_recovery_time = 300;
    g.bucket_recovery_num = 10;
    // One character but three bytes in UTF-8, so a length counted in characters would not survive
    // the round trip.
    g.smallmap_lock = "锁";
    g.ad_buckets_time = 2.5f;
    return g;
}

Bytes GoodFile()
{
    TableWriter writer;
    writer.WriteRow(SampleGlobal(120));
    return writer.Finish();
}

// A header written field by field, for the cases the writer never produces.
Bytes Header(const std::string& tag, int32_t version, const std::string& buildId, const std::string& digest)
{
    Bytes out;
    TableWriter::AppendText(out, tag);
    TableWriter::AppendInt32(out, version);
    TableWriter::AppendText(out, buildId);
    TableWriter::AppendText(out, digest);
    return out;
}

TableHeaderAnswer Check(const Bytes& bytes)
{
    TableReader reader(bytes, "test");
    return Table::CheckHeader(reader);
}

// The body comes without a header, so the offsets in its errors count from the body's own first
// byte.
Table ReadBody(const Bytes& body)
{
    TableReader reader(body, "test");
    Table table;
    table.ReadBody(reader);
    return table;
}

Bytes Int32(int32_t v)
{
    Bytes out;
    TableWriter::AppendInt32(out, v);
    return out;
}
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The content is passed on as raw bytes, which lets a test put tags, lengths and cut values in a
// row that no row struct could yield.
Bytes Row(uint16_t table, const Bytes& content)
{
    TableWriter writer;
    writer.WriteRowBytes(table, content);
    return writer.Body();
}
} // namespace

TEST(TableHeader, AnswersTheFirstFailingCheck)
{
    const Bytes good = GoodFile();
    Bytes changedBody = good;
    // Flipping one bit of the last byte leaves the header as it was, so the tag, version and build
    // id still match and the digest alone gives the change away.
    changedBody.back() ^= 0x01;
    Bytes truncatedDigest = good;
    // A text is stored as an int32 length and its bytes: 4 + 2 for the tag, 4 for the version, 4 +
    // 32 for the build id, then the digest's length and 10 of its digits. The file thus ends at
    // byte 60, inside the digest.
    truncatedDigest.resize(4 + 2 + 4 + 4 + 32 + 4 + 10);
    const std::string id = Table::GetBuildID();
    const std::string zeros(32, '0');

    // The checks go tag, version, build id, digest, and a header that ends early gets the answer
    // of the check it cannot complete, not an exception. Int32(1000) announces a text of 1000
    // bytes with none behind it, and the first 6 bytes of the good file hold just the length and
    // letters of its tag.
    const struct
    {
        const char* name;
        Bytes bytes;
        TableHeaderAnswer answer;
    } cases[] = {
        {"good file", good, TableHeaderAnswer::OK},
        {"empty file", {}, TableHeaderAnswer::NotTT},
        {"other first text", Header("TX", 4, id, zeros), TableHeaderAnswer::NotTT},
        {"first text longer than the file", Int32(1000), TableHeaderAnswer::NotTT},
        {"version 3", Header("TT", 3, id, zeros), TableHeaderAnswer::WrongVersion},
        {"file ends after the first text", Bytes(good.begin(), good.begin() + 6),
         TableHeaderAnswer::WrongVersion},
        {"other build id", Header("TT", 4, zeros, zeros), TableHeaderAnswer::WrongBuildID},
        {"upper-case build id", Header("TT", 4, std::string(id.size(), 'A'), zeros),
         TableHeaderAnswer::WrongBuildID},
        {"one body byte changed", changedBody, TableHeaderAnswer::WrongDigest},
        {"digest cut short", truncatedDigest, TableHeaderAnswer::WrongDigest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check(c.bytes), c.answer) << c.name;
}

TEST(TableHeader, LeavesTheReaderAtTheBody)
{
    TableWriter writer;
    writer.WriteRow(SampleGlobal(77));
    const Bytes file = writer.Finish();
    TableReader reader(file, "test");
    ASSERT_EQ(Table::CheckHeader(reader), TableHeaderAnswer::OK);
    // The header's size is what the file has beyond the body. Checking the digest must not leave
    // the reader at the end, or ReadBody would find no rows.
    EXPECT_EQ(reader.Position(), file.size() - writer.Body().size());
    Table table;
    table.ReadBody(reader);
    EXPECT_EQ(table.Getglobal().bucket_upperlimit, 77);
}

TEST(TableHeader, BuildIdIsThirtyTwoLowercaseHexDigits)
{
    const std::string& id = Table::GetBuildID();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// Map 40 is written before map 1 although its id is higher, so a reader that sorted the rows would
// fail here. Neighbouring columns hold different numbers, such as 12 and 13, so that a swapped
// pair shows.
TEST(TableBody, ReadsEveryListInFileOrder)
{
    Table written;
    written.global = {SampleGlobal(120), SampleGlobal(50)};
    written.LevelData = {{"40", 40, "MapPreview_40", "map_name_40", 12, 13, 1},
                         {"1", 1, "p1", "n1", 0, 5, 2}};
    written.language.push_back({.ID = "hello", .c_english = "Hello", .c_chs = "你好", .c_russian = "Привет"});
    written.DailyLevelData.push_back({"d1", 7, "prev", "name", 3, "banner"});
    TableWriter writer;
    writer.WriteTable(written);

    const Table read = ReadBody(writer.Body());
    ASSERT_EQ(read.global.size(), 2u);
    EXPECT_EQ(read.Getglobal().bucket_upperlimit, 120) << "the first global row is the one used";
    EXPECT_EQ(read.global[1].bucket_upperlimit, 50);
    EXPECT_FLOAT_EQ(read.global[0].upperlimit_increase, 1.25f);
    EXPECT_FLOAT_EQ(read.global[0].ad_buckets_time, 2.5f);
    EXPECT_EQ(read.global[0].smallmap_lock, "锁");
    ASSERT_EQ(read.LevelData.size(), 2u);
    EXPECT_EQ(read.LevelData[0].MapID, 40);
    EXPECT_EQ(read.LevelData[0].MapLockedPoint_Android, 13);
    EXPECT_EQ(read.LevelData[1].SortMaps, 2);
    ASSERT_EQ(read.language.size(), 1u);
    EXPECT_EQ(read.language[0].c_chs, "你好");
    EXPECT_EQ(read.language[0].c_russian, "Привет");
    EXPECT_EQ(read.language[0].c_french, "");
    ASSERT_EQ(read.DailyLevelData.size(), 1u);
    EXPECT_EQ(read.DailyLevelData[0].BannerImage, "banner");
}

TEST(TableBody, MissingColumnsKeepTheirDefaults)
{
    // Index 11 comes before index 6: a column is found by its tag, not by its place in the row.
    const Bytes content = Int32(MakeTag(1, 11)) + Int32(300) + Int32(MakeTag(1, 6)) + Int32(120);
    const Table table = ReadBody(Row(globalDefine::TableIndex, content));
    EXPECT_EQ(table.Getglobal().bucket_recovery_time, 300);
    EXPECT_EQ(table.Getglobal().bucket_upperlimit, 120);
    EXPECT_EQ(table.Getglobal().bucket_recovery_num, 0);
    EXPECT_EQ(table.Getglobal().PRIVACY_POLICY, "");
}

TEST(TableBody, UnknownTagsAreSkippedWithoutTheirValue)
{
    // In a row: a tag of no column, and a known index under the wrong kind, each followed at once
    // by a real column; at the top: a value tag and a row tag of no table; 3 stray bytes at the end.
    const Bytes content = Int32(MakeTag(1, 99)) + Int32(MakeTag(1, 6)) + Int32(120) + Int32(MakeTag(6, 11)) +
                          Int32(MakeTag(1, 11)) + Int32(300);
    // If the reader also skipped a value after the unknown tag 99, it would swallow the tag of
    // column 6 and take 120 for a tag. The same holds at the top, where the real row follows
    // directly on a row tag without a length. The last 3 bytes are too few for another tag and end
    // the reading without an error.
    const Bytes body = Int32(MakeTag(1, 1)) + Int32(MakeTag(RowKind, 2)) +
                       Row(globalDefine::TableIndex, content) + Bytes{1, 2, 3};
    const Table table = ReadBody(body);
    ASSERT_EQ(table.global.size(), 1u);
    EXPECT_EQ(table.Getglobal().bucket_upperlimit, 120);
    EXPECT_EQ(table.Getglobal().bucket_recovery_time, 300);
    EXPECT_TRUE(table.LevelData.empty());
}

// The offset is that of the value that fails, after its tag; for a text or a row this is where its
// length starts. In the first case the content is 10 bytes, so the row ends at 18, while the text
// starts at 16 and would end at 21. The 10 zero bytes behind the row keep 21 inside the file, so
// the row's own bound has to catch it. The length of -8 would lead from byte 8 back to 0, which a
// check against the upper bound alone would let through.
TEST(TableBody, ValuePastItsBoundThrowsWithItsOffset)
{
    const int32_t textTag = MakeTag(6, 17);
    const struct
    {
        const char* name;
        Bytes body;
        size_t offset;
        const char* says;
    } cases[] = {
        // Row: tag at 0, length at 4, content from 8.
        {"text longer than its row", Row(1, Int32(textTag) + Int32(5) + Bytes{'a', 'b'}) + Bytes(10, 0), 12,
         "a text of 5 bytes runs past its bound (byte 18)"},
        {"negative text length", Row(1, Int32(textTag) + Int32(-1)), 12, "negative length -1"},
        {"int32 cut by the row's end", Row(1, Int32(MakeTag(1, 6)) + Bytes{1, 2}), 12, "an int32 of 4 bytes"},
        {"row longer than the file", Int32(MakeTag(RowKind, 1)) + Int32(100) + Bytes(8, 0), 4,
         "a global row of 100 bytes runs past its bound (byte 16)"},
        {"negative row length", Int32(MakeTag(RowKind, 4)) + Int32(-8) + Bytes(8, 0), 4,
         "a LevelData row of -8"},
        {"row length cut by the file's end", Int32(MakeTag(RowKind, 3)) + Bytes{9, 9}, 4,
         "an int32 of 4 bytes"},
    };
    for (const auto& c : cases)
    {
        try
        {
            ReadBody(c.body);
            ADD_FAILURE() << c.name << ": no error";
        }
        catch (const TableReadError& e)
        {
            EXPECT_EQ(e.Offset(), c.offset) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("test: ", 0), 0u) << c.name << " names the file";
        }
    }
}

TEST(TableBody, NoGlobalRowIsAClearError)
{
    Table table;
    EXPECT_THROW(table.Getglobal(), TableError);
}
