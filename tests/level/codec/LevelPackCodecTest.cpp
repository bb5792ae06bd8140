/*
 * Pins the binary form of level packs byte by byte, in both directions. The helpers build packs
 * around a single tile or scene part, so a case spells out only the bytes it is about. Writer
 * tests compare the output with hex text, and reader tests decode hand-made bytes, including forms
 * that the writer tests do not produce. Failures are expected as LevelDecodeError with a message
 * and a byte offset.
 */
#include "tests/level/codec/LevelBytes.h"

#include "level/codec/GTileFile.h"
#include "level/codec/MsgPackWriter.h"
#include "level/codec/STileFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
// The object counterpart of kExamplePack; the two have to be changed together.
std::unique_ptr<LevelMapFile> ExampleObject()
{
    auto pack = LevelMapFile::CreateLevelFile("1");
    pack->CreateLevelData("1-1").GetGroundAllTile().emplace("0,0", std::make_unique<GTileFile>(1, "a"));
    return pack;
}

// Pack "1", level "1-1", ground cell "0,0" holding the given union, then "0,1" holding G(1, "a").
std::vector<std::uint8_t> PackWithTile(std::string_view unionHex)
{
    return Hex(std::string("92 81 A3 31 2D 31 92 81 A3 4F 6E 65 82 A3 30 2C 30 ") + std::string(unionHex) +
               " A3 30 2C 31 92 00 92 01 A1 61 C0 A1 31");
}

// Pack "1", level "1-1", no tiles, "Scene1" holding the one given part.
std::vector<std::uint8_t> PackWithPart(std::string_view partHex)
{
    return Hex(std::string("92 81 A3 31 2D 31 92 C0 81 A6 53 63 65 6E 65 31 91 ") + std::string(partHex) +
               " A1 31");
}

// Gives null for a cell that is not there, for one holding an absent tile and for a tile of
// another type. Level "1-1" and its "One" map must exist, as they do in the packs built above.
const GTileFile* Ground(const LevelMapFile& pack, std::string_view cell)
{
    const auto* tile = (*pack.levelData->find("1-1"))->mapData->find("One")->value().find(cell);
    return tile ? dynamic_cast<const GTileFile*>(tile->get()) : nullptr;
}

// Needs level "1-1" with a "Scene1" list, as PackWithPart builds it; at(0) throws if that list is
// empty.
const ISOSceneFile& Part(const LevelMapFile& pack)
{
    return *(*(*pack.levelData->find("1-1"))->allScenePartDict->find("Scene1"))->at(0);
}

// Each call uses a new writer, so the result holds only what the callback wrote.
std::vector<std::uint8_t> Written(const std::function<void(MsgPackWriter&)>& write)
{
    MsgPackWriter writer;
    write(writer);
    return writer.Take();
}
} // namespace

TEST(LevelPackCodec, WorkedExampleEncodesAndDecodesExactly)
{
    auto pack = ExampleObject();
    EXPECT_EQ(JsonHelper::ToMessagePack(pack.get()), Hex(kExamplePack));

    auto decoded = DecodePack(Hex(kExamplePack));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->BigName, "1");
    const GTileFile* tile = Ground(*decoded, "0,0");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->num, 1);
    EXPECT_EQ(tile->colorName, "a");
    EXPECT_FALSE(decoded->GetLevelData("1-1")->allScenePartDict.has_value());
    // Encoding the decoded pack again shows that nothing was lost or filled in, including the
    // absent scene dictionary.
    EXPECT_EQ(JsonHelper::ToMessagePack(decoded.get()), Hex(kExamplePack));
}

TEST(LevelPackCodec, WriterUsesTheShortestIntegerAndHeaderForms)
{
    struct Case
    {
        std::function<void(MsgPackWriter&)> write;
        std::string_view bytes;
    };
    // The values sit next to the points where a longer form begins. 127 and -32 still fit in one
    // byte, while 200 and -33 need a marker and one more: -33 is stored as 256 - 33 = 223, or DF.
    // Headers change between 15 and 16 entries, and again at 65536. An absent string is nil, not
    // an empty string.
    const Case cases[] = {
        {[](MsgPackWriter& w) { w.WriteInt32(127); }, "7F"},
        {[](MsgPackWriter& w) { w.WriteInt32(200); }, "CC C8"},
        {[](MsgPackWriter& w) { w.WriteInt32(256); }, "CD 01 00"},
        {[](MsgPackWriter& w) { w.WriteInt32(65536); }, "CE 00 01 00 00"},
        {[](MsgPackWriter& w) { w.WriteInt32(-1); }, "FF"},
        {[](MsgPackWriter& w) { w.WriteInt32(-32); }, "E0"},
        {[](MsgPackWriter& w) { w.WriteInt32(-33); }, "D0 DF"},
        {[](MsgPackWriter& w) { w.WriteInt32(-129); }, "D1 FF 7F"},
        {[](MsgPackWriter& w) { w.WriteInt32(-32769); }, "D2 FF FF 7F FF"},
        {[](MsgPackWriter& w) { w.WriteSingle(1.5f); }, "CA 3F C0 00 00"},
        {[](MsgPackWriter& w) { w.WriteString(std::string_view("x")); }, "A1 78"},
        {[](MsgPackWriter& w) { w.WriteMapHeader(15); }, "8F"},
        {[](MsgPackWriter& w) { w.WriteMapHeader(16); }, "DE 00 10"},
        {[](MsgPackWriter& w) { w.WriteMapHeader(65536); }, "DF 00 01 00 00"},
        {[](MsgPackWriter& w) { w.WriteArrayHeader(16); }, "DC 00 10"},
        {[](MsgPackWriter& w) { w.WriteString(std::optional<std::string>()); }, "C0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.write), Hex(c.bytes)) << c.bytes;

    // Only the first byte is compared, since that is where the length form shows. 31 is the
    // longest text whose length fits in the marker itself (A0 + 31 = BF); 32 takes a separate
    // length byte and 256 takes two.
    EXPECT_EQ(Written([](MsgPackWriter& w) { w.WriteString(std::string(31, 'x')); })[0], 0xBF);
    EXPECT_EQ(Written([](MsgPackWriter& w) { w.WriteString(std::string(32, 'x')); })[0], 0xD9);
    EXPECT_EQ(Written([](MsgPackWriter& w) { w.WriteString(std::string(256, 'x')); })[0], 0xDA);
}

// Absent values keep their place as nil, so each record has a fixed length: the part is written
// with six elements although the test sets only x and o. Its untouched s comes out as 1.0 and its
// y as 0. The null tile and the null level are written as keys with nil.
TEST(LevelPackCodec, WritesRecordsWithFixedHeadersAndNilForAbsentValues)
{
    auto pack = LevelMapFile::CreateLevelFile(std::nullopt);
    ISOMapFile& level = pack->CreateLevelData("1-1");
    level.GetMapTile("Two").emplace("0,0", std::make_unique<STileFile>(200, "2x2"));
    level.GetMapTile("Two").emplace("1,0", nullptr);
    auto part = std::make_unique<ISOSceneFile>();
    part->x = 1.5f;
    part->o = -1;
    level.GetScenePart("Scene1").push_back(std::move(part));
    pack->levelData->emplace("1-2", nullptr);

    EXPECT_EQ(
        JsonHelper::ToMessagePackBody(pack.get()),
        Hex("92 82 A3 31 2D 31 92 81 A3 54 77 6F 82 A3 30 2C 30 92 01 92 CC C8 A3 32 78 32 A3 31 2C 30 C0"
            " 81 A6 53 63 65 6E 65 31 91 96 C0 CA 3F C0 00 00 CA 00 00 00 00 C0 CA 3F 80 00 00 FF"
            " A3 31 2D 32 C0 C0"));
}

TEST(LevelPackCodec, ReaderAcceptsAndRefusesExactlyTheKnownForms)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error; // empty: decodes
        std::function<void(const LevelMapFile&)> check;
    };
    // The expected value is captured by copy, because the returned check runs long after this call
    // has ended.
    auto num = [](std::int32_t expected)
    { return [expected](const LevelMapFile& p) { EXPECT_EQ(Ground(p, "0,0")->num, expected); }; };
    auto x = [](float expected)
    { return [expected](const LevelMapFile& p) { EXPECT_EQ(Part(p).x, expected); }; };
    const char* const kUnion = "Invalid Union data was detected. Type:global::ISOTileFile";
    // Integer fields take 8, 16 and 32-bit forms even when a shorter one would do, but refuse
    // 64-bit forms although the value is just 1, and unsigned values above 2147483647. Float
    // fields are wider on integers, accepting even a 64-bit one, yet refuse a 64-bit float.
    // Records may be longer or shorter than their fields: extra elements are skipped whole, nested
    // ones included, and missing ones leave defaults. A union must have exactly two elements; an
    // unknown tag is tolerated, a wrong length is not.
    const Case cases[] = {
        {"num uint 8", PackWithTile("92 00 92 CC C8 C0"), "", num(200)},
        {"num uint 16", PackWithTile("92 00 92 CD 01 00 C0"), "", num(256)},
        {"num uint 32", PackWithTile("92 00 92 CE 7F FF FF FF C0"), "", num(2147483647)},
        {"num int 8", PackWithTile("92 00 92 D0 80 C0"), "", num(-128)},
        {"num int 16 holding a small value", PackWithTile("92 00 92 D1 00 05 C0"), "", num(5)},
        {"num int 32", PackWithTile("92 00 92 D2 80 00 00 00 C0"), "", num(-2147483647 - 1)},
        {"num negative fixint", PackWithTile("92 00 92 FF C0"), "", num(-1)},
        {"num uint 64", PackWithTile("92 00 92 CF 00 00 00 00 00 00 00 01 C0"), "0xCF", nullptr},
        {"num int 64", PackWithTile("92 00 92 D3 00 00 00 00 00 00 00 01 C0"), "0xD3", nullptr},
        {"num uint 32 beyond int 32", PackWithTile("92 00 92 CE FF FF FF FF C0"), "out of range", nullptr},
        {"num as float", PackWithTile("92 00 92 CA 3F C0 00 00 C0"), "0xCA", nullptr},
        {"colorName str 8", PackWithTile("92 00 92 01 D9 01 62"), "",
         [](const LevelMapFile& p) { EXPECT_EQ(Ground(p, "0,0")->colorName, "b"); }},
        {"colorName str 32", PackWithTile("92 00 92 01 DB 00 00 00 01 62"), "",
         [](const LevelMapFile& p) { EXPECT_EQ(Ground(p, "0,0")->colorName, "b"); }},
        {"colorName bin", PackWithTile("92 00 92 01 C4 01 62"), "0xC4", nullptr},
        {"record with array 16 header and extra elements",
         PackWithTile("92 00 DC 00 03 07 A1 62 82 01 02 03 04"), "", num(7)},
        {"record shorter than its fields", PackWithTile("92 00 91 07"), "",
         [](const LevelMapFile& p) { EXPECT_FALSE(Ground(p, "0,0")->colorName); }},
        {"union tag 2 gives an absent tile", PackWithTile("92 02 92 01 A1 61"), "",
         [](const LevelMapFile& p)
         {
             EXPECT_FALSE(Ground(p, "0,0"));
             // The payload of the unknown tag was skipped exactly, so the next cell is read
             // correctly.
             EXPECT_EQ(Ground(p, "0,1")->num, 1);
         }},
        {"union nil gives an absent tile", PackWithTile("C0"), "",
         [](const LevelMapFile& p) { EXPECT_FALSE(Ground(p, "0,0")); }},
        {"union of 3", PackWithTile("93 00 92 01 A1 61 C0"), kUnion, nullptr},
        {"union of 1", PackWithTile("91 00"), kUnion, nullptr},
        {"part with 7 elements", PackWithPart("97 A1 62 CA 3F C0 00 00 01 C0 CA 40 00 00 00 05 91 81 C0 C0"),
         "",
         [](const LevelMapFile& p)
         {
             EXPECT_EQ(Part(p).name, "b");
             EXPECT_EQ(Part(p).x, 1.5f);
             // y arrives as the integer 1 and is converted. The seventh element is a nested array
             // holding a map, which has to be passed over as a whole.
             EXPECT_EQ(Part(p).y, 1.0f);
             EXPECT_EQ(Part(p).s, 2.0f);
             EXPECT_EQ(Part(p).o, 5);
         }},
        {"part with 4 elements leaves s and o at 0", PackWithPart("94 A1 62 00 00 A3 30 2C 30"), "",
         [](const LevelMapFile& p)
         {
             // A part made in memory starts with s at 1, as the writing test shows; one decoded
             // from too few elements gets 0 instead.
             EXPECT_EQ(Part(p).s, 0.0f);
             EXPECT_EQ(Part(p).o, 0);
             EXPECT_EQ(Part(p).linkTile, "0,0");
         }},
        {"part x as int 8", PackWithPart("92 C0 D0 FE"), "", x(-2.0f)},
        {"part x as uint 64", PackWithPart("92 C0 CF 00 00 00 00 00 00 00 03"), "", x(3.0f)},
        {"part x as float 64", PackWithPart("92 C0 CB 3F F8 00 00 00 00 00 00"), "0xCB", nullptr},
        {"map 16 and map 32 headers", Hex("92 DE 00 01 A3 31 2D 31 92 DF 00 00 00 00 C0 A1 31"), "",
         [](const LevelMapFile& p) { EXPECT_TRUE(p.levelData->find("1-1")); }},
        {"repeated map key", Hex("92 82 A3 31 2D 31 C0 A3 31 2D 31 C0 A1 31"), "repeated map key", nullptr},
        {"nil map key", Hex("92 81 C0 C0 A1 31"), "nil map key", nullptr},
        {"integer map key", Hex("92 81 01 C0 A1 31"), "0x01", nullptr},
        {"input that ends early", Hex("92 81 A3 31 2D 31 92 81"), "ends early", nullptr},
        {"text that runs past the end", Hex("92 C0 A5 31"), "past the end", nullptr},
        {"text one byte shorter than its length", Hex("92 C0 A2 31"), "past the end", nullptr},
        {"nil pack levels", Hex("92 C0 C0"), "", [](const LevelMapFile& p) { EXPECT_FALSE(p.levelData); }},
        {"bytes after the pack are ignored", Hex(std::string(kExamplePack) + " C1 C1"), "", nullptr},
        {"a pack must be an array", Hex("81 A1 61 C0"), "0x81", nullptr},
        {"an ext of another type is no pack", Hex("D4 05 00"), "0xD4", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty text marks a case that decodes; otherwise it is a fragment to be found in the
        // message.
        if (*c.error)
        {
            try
            {
                DecodePack(c.bytes);
                // Records the missing error and lets the loop go on to the other cases.
                ADD_FAILURE() << "decoded";
            }
            catch (const LevelDecodeError& error)
            {
                EXPECT_NE(error.Message().find(c.error), std::string::npos) << error.what();
            }
            continue;
        }
        auto pack = DecodePack(c.bytes);
        ASSERT_TRUE(pack);
        // Some cases only need to decode and carry no check; calling an empty function would
        // throw.
        if (c.check)
            c.check(*pack);
    }
}

TEST(LevelPackCodec, DecodeErrorsCarryTheOffendingByteOffset)
{
    try
    {
        DecodePack(PackWithTile("93 00 92 01 A1 61 C0"));
        FAIL();
    }
    catch (const LevelDecodeError& error)
    {
        EXPECT_EQ(error.Message(), "Invalid Union data was detected. Type:global::ISOTileFile");
        // PackWithTile puts 17 bytes in front of the union, numbered 0 to 16, so the offset names
        // the union's own header and not the place where reading stopped.
        EXPECT_EQ(error.Offset(), 17u);
        EXPECT_NE(std::string(error.what()).find("byte 17"), std::string::npos);
    }
}

// No bytes at all and a single nil both mean that there is no pack, so neither throws, unlike a
// pack that breaks off halfway.
TEST(LevelPackCodec, EmptyInputGivesNoPackAndNilGivesNone)
{
    EXPECT_EQ(DecodePack({}), nullptr);
    EXPECT_EQ(DecodePack(Hex("C0")), nullptr);
}

TEST(LevelPackCodec, NonFiniteAndNegativeZeroFloatsKeepTheirBits)
{
    auto pack = LevelMapFile::CreateLevelFile("1");
    auto part = std::make_unique<ISOSceneFile>();
    part->x = -0.0f;
    part->y = std::nanf("");
    part->s = -INFINITY;
    pack->CreateLevelData("1-1").GetScenePart("Scene1").push_back(std::move(part));
    auto decoded = DecodePack(JsonHelper::ToMessagePack(pack.get()));
    const ISOSceneFile& back = Part(*decoded);
    // Plain equality would not do here: -0.0 equals 0.0, so the sign is tested directly, and NaN
    // equals nothing, itself included, so it needs isnan.
    EXPECT_TRUE(std::signbit(back.x));
    EXPECT_TRUE(std::isnan(back.y));
    EXPECT_EQ(back.s, -INFINITY);
}
