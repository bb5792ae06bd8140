/*
 * Checks the colour library: that the palette in the source tree holds many colours that stay
 * apart, that its Lab conversion gives known figures, and that bad palettes are refused with an
 * ArtError. The first test reads the real file through Shipped, while the malformed cases go in as
 * text through FromJson and need no file.
 */
#include "tools/artgen/Palette.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
Palette Shipped()
{
    return Palette::Load(std::string(ISO_SOURCE_DIR) + "/content/palette/palette.json");
}
} // namespace

TEST(Palette, ShippedColoursAreManyAndClearlyApart)
{
    const Palette palette = Shipped();
    const auto& entries = palette.Entries();
    ASSERT_GE(entries.size(), 30u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // insert reports false for a name already in the set, so a duplicate fails here by name.
        EXPECT_TRUE(names.insert(entries[i].name).second) << entries[i].name;
        // Starting at i + 1 compares each pair once: 30 colours give 435 comparisons.
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            EXPECT_GE(Palette::DeltaE(entries[i].color, entries[j].color), 12.0)
                << entries[i].name << " vs " << entries[j].name;
    }
}

TEST(Palette, DeltaEMatchesKnownLabValues)
{
    // Both are neutral, so the whole distance is lightness, from L 0 to L 100.
    EXPECT_NEAR(Palette::DeltaE({0, 0, 0, 255}, {255, 255, 255, 255}), 100.0, 0.01);
    // sRGB red is L 53.24, a 80.09, b 67.20.
    const Lab red = Palette::ToLab({255, 0, 0, 255});
    EXPECT_NEAR(red.L, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.05);
    EXPECT_NEAR(red.b, 67.20, 0.05);
}

TEST(Palette, MalformedFilesAreRefusedNamingTheFile)
{
    // In order: unparsable text, a root that is no object, no colours, two channels, a channel
    // above 255, a string, and a fraction.
    const char* cases[] = {"not json",
                           "[]",
                           "{}",
                           R"({"sea": [1, 2]})",
                           R"({"sea": [1, 2, 256]})",
                           R"({"sea": "blue"})",
                           R"({"sea": [1.5, 2, 3]})"};
    for (const char* text : cases)
    {
        try
        {
            Palette::FromJson(text, "pal.json");
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << text;
        }
        catch (const ArtError& e)
        {
            EXPECT_NE(std::string(e.what()).find("pal.json"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Palette::Load("/nonexistent/palette.json"), ArtError);
    EXPECT_THROW(Shipped()["no-such-colour"], ArtError);
}
