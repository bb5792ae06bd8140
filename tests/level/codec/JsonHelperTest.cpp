/*
 * Checks JsonHelper's conversions between objects, text, bytes and files, in its two modes. In
 * Json mode records are written with field names, while MessagePack mode shows them as arrays by
 * position. The tests go through the pack types and also through Man, a small record of another
 * type.
 */
#include "tests/level/codec/LevelBytes.h"

#include "level/codec/GTileFile.h"
#include "level/codec/Man.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

// The text is chosen to show lost order and lost values: "2-9" stands before "2-1" and "1,0"
// before "0,0", there are nulls for a level, a colour and a list entry, and a NaN is written as a
// string. A sorted map or a skipped null would change the output.
TEST(JsonHelper, JsonModeRoundTripsAPackInFileOrder)
{
    const std::string text =
        R"({"BigName":"2","levelData":{"2-9":null,"2-1":{"mapData":{"One":{"1,0":{"kind":"G","num":3,"colorName":null},)"
        R"("0,0":{"kind":"G","num":-4,"colorName":"c"}},"Two":{"0,0":{"kind":"S","num":2,"type":"2x2"}}},)"
        R"("allScenePartDict":{"Scene1":[{"name":"tree","x":0.1,"y":-2.5,"linkTile":"0,0","s":"NaN","o":3},null]}}}})";
    auto pack = JsonHelper::ToObject<LevelMapFile>(text, JsonLib::Json);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->levelData->begin()->first, "2-9");
    // Compared as exact text, so field order, spacing and number formatting count too: 0.1 must
    // come back as 0.1, not as a longer decimal.
    EXPECT_EQ(JsonHelper::ToJson(pack.get(), JsonLib::Json), text);

    auto decoded = DecodePack(JsonHelper::ToMessagePack(pack.get()));
    EXPECT_EQ(JsonHelper::ToJson(decoded.get(), JsonLib::Json), text);
}

// Empty text means no object and is not an error, while text that breaks off throws. A value of
// the wrong type is reported with its full path from the root of the pack.
TEST(JsonHelper, JsonModeNamesWhatIsWrong)
{
    EXPECT_EQ(JsonHelper::ToObject<LevelMapFile>("", JsonLib::Json), nullptr);
    EXPECT_THROW(JsonHelper::ToObject<LevelMapFile>("{", JsonLib::Json), std::exception);
    try
    {
        JsonHelper::ToObject<LevelMapFile>(
            R"({"levelData":{"1-1":{"mapData":{"One":{"0,0":{"kind":"G","num":"x"}}}}}})", JsonLib::Json);
        FAIL();
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(),
                     R"(levelData["1-1"]["mapData"]["One"]["0,0"]["num"]: expected an integer)");
    }
}

TEST(JsonHelper, MessagePackModeAndFiles)
{
    auto pack = DecodePack(Hex(kExamplePack));
    EXPECT_EQ(JsonHelper::ToJson(pack.get(), JsonLib::MessagePack),
              R"([{"1-1":[{"One":{"0,0":[0,[1,"a"]]}},null]},"1"])");
    EXPECT_EQ(JsonHelper::ToJson<LevelMapFile>(nullptr, JsonLib::Json), std::nullopt);
    // A mode outside the enum's named values gives no text, just as a null object does.
    EXPECT_EQ(JsonHelper::ToJson(pack.get(), static_cast<JsonLib>(7)), std::nullopt);

    std::vector<std::uint8_t> bytes = Hex(kExamplePack);
    // Built from the byte range because the pack contains a zero byte, at which a C string would
    // end.
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(JsonHelper::ToObject<LevelMapFile>(text, JsonLib::MessagePack)->BigName, "1");

    const ScratchDir scratch("level_json_helper");
    const auto& folder = scratch.Path();
    std::string path = (folder / "1.json").string();
    ASSERT_TRUE(JsonHelper::ToJsonFile(pack.get(), path, JsonLib::MessagePack));
    EXPECT_EQ(JsonHelper::ToObjectWithPath<LevelMapFile>(path, JsonLib::MessagePack)->BigName, "1");

    Man man;
    man.name = "bob";
    // Writes over the pack saved at the same path, so the old content has to be replaced
    // completely for the read below to succeed.
    ASSERT_TRUE(JsonHelper::ToJsonFile(&man, path, JsonLib::Json));
    EXPECT_EQ(JsonHelper::ToObjectWithPath<Man>(path, JsonLib::Json)->name, "bob");
    EXPECT_EQ(JsonHelper::ToMessagePack(&man), Hex("91 A3 62 6F 62"));

    EXPECT_FALSE(JsonHelper::ToJsonFile(pack.get(), "", JsonLib::MessagePack));
    // The parent folder does not exist and is not created; the failure comes back as false, like
    // the empty path above.
    EXPECT_FALSE(
        JsonHelper::ToJsonFile(pack.get(), (folder / "missing" / "1.json").string(), JsonLib::MessagePack));
    EXPECT_EQ(JsonHelper::ToObjectWithPath<LevelMapFile>((folder / "none").string(), JsonLib::MessagePack),
              nullptr);
}
