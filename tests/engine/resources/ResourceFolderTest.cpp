/*
 * Tests the lookup that maps resource names, usually without extension, to files below a root
 * folder. The fixture lays out names that nearly collide and puts one more file beside the root,
 * where no name may reach. A name that matches nothing is a quiet miss, while a name that is not a
 * plain path inside the root is refused with one logged error.
 */
#include "engine/resources/ResourceFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class ResourceFolderTest : public ::testing::Test
{
protected:
    ResourceFolderTest()
    {
        char pattern[] = "/tmp/resfolder-XXXXXX";
        base = mkdtemp(pattern);
        root = base / "resources";
        // Each file's content repeats its own name, so a test can tell which file was really read.
        for (const char* file :
             {"Config", "Data/3.bytes", "Data/10.bytes", "Data/3x.bytes", "Data/.hidden",
              "UIPrefabs/Panel_Map.json", "MapAtlas/Tile.png", "MapAtlas/Tile.json", "a.tar.gz"})
            Write(root / file, std::string("content of ") + file);
        // Lies one level above the root, so "../secret" leads to a real file and a refusal cannot
        // be mistaken for a miss.
        Write(base / "secret", "outside");
        previousSink = Log::SetSink(
            [this](LogLevel level, std::string_view text)
            {
                if (level == LogLevel::Error)
                    errors.emplace_back(text);
            });
    }
    ~ResourceFolderTest() override
    {
        Log::SetSink(previousSink);
        fs::remove_all(base);
    }
    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base;
    fs::path root;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

TEST_F(ResourceFolderTest, NamesResolveToFilesWithThatStem)
{
    ResourceFolder folder(root);
    struct Case
    {
        const char* name;
        const char* file; // nullptr: not found
    };
    // A name must equal the file name, or the file name without its last extension: "a.tar" finds
    // a.tar.gz but "a" does not, and "Data/1" does not match 10.bytes. Folders are no match. Where
    // Tile.png and Tile.json compete, the plain lookup gives the .json.
    const Case cases[] = {
        {"Config", "Config"},
        {"Data/3", "Data/3.bytes"},
        {"Data/10.bytes", "Data/10.bytes"},
        {"Data/1", nullptr},
        {"Data", nullptr},
        {"UIPrefabs/Panel_Map", "UIPrefabs/Panel_Map.json"},
        {"MapAtlas/Tile", "MapAtlas/Tile.json"},
        {"a.tar", "a.tar.gz"},
        {"a", nullptr},
        {"Missing/Thing", nullptr},
    };
    for (const Case& c : cases)
    {
        auto file = folder.Resolve(c.name);
        if (c.file)
            EXPECT_EQ(file, root / c.file) << c.name;
        else
            EXPECT_FALSE(file) << c.name;
    }
    EXPECT_EQ(folder.Resolve("MapAtlas/Tile", {".png"}), root / "MapAtlas/Tile.png");
    EXPECT_EQ(folder.LoadText("Data/3"), "content of Data/3.bytes");
    auto bytes = folder.LoadBytes("Config");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "content of Config");
    EXPECT_TRUE(folder.Exists("Data/3"));
    EXPECT_FALSE(folder.Exists("Data/4"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourceFolderTest, ListsNamesSortedWithoutExtensions)
{
    ResourceFolder folder(root);
    // Sorted as text, so "10" comes before "3". The dot file is left out.
    EXPECT_EQ(folder.List("Data"), (std::vector<std::string>{"Data/10", "Data/3", "Data/3x"}));
    EXPECT_EQ(folder.List("MapAtlas/"), (std::vector<std::string>{"MapAtlas/Tile"}));
    // Upper case sorts before lower case, and subfolders are not listed.
    EXPECT_EQ(folder.List(""), (std::vector<std::string>{"Config", "a.tar"}));
    EXPECT_TRUE(folder.List("Nothing").empty());
}

TEST_F(ResourceFolderTest, NamesLeavingTheFolderAreRefused)
{
    ResourceFolder folder(root);
    const std::string absolute = (base / "secret").string();
    // Some of these would lead to files inside the root, yet only one spelling per name is
    // accepted. The absolute path matters because joining one to a root with the filesystem
    // library discards the root.
    for (const std::string& name :
         {std::string("../secret"), std::string("Data/../../secret"), absolute, std::string(),
          std::string("./Config"), std::string("Data//3"), std::string("Data\\3"), std::string("Data/3/")})
    {
        errors.clear();
        EXPECT_FALSE(folder.LoadText(name)) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(folder.List("..").empty());
}
} // namespace
