#include "engine/platform/PlayerFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Sets (or, with none, clears) an environment variable for the test's length.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PlayerFilesTest : public ::testing::Test
{
protected:
    fs::path root = fs::temp_directory_path() / ("isopaint-player-files-" + std::to_string(getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(PlayerFilesTest, ThePicturesFolderComesFromXdgElseHome)
{
    {
        ScopedEnv pictures("XDG_PICTURES_DIR", (root / "Bilder").string());
        EXPECT_EQ(PlayerFiles::PicturesFolder(), root / "Bilder" / "isopaint");
    }
    ScopedEnv pictures("XDG_PICTURES_DIR", "");
    {
        ScopedEnv home("HOME", root.string());
        EXPECT_EQ(PlayerFiles::PicturesFolder(), root / "Pictures" / "isopaint");
    }
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_TRUE(PlayerFiles::PicturesFolder().empty());
    std::string error;
    EXPECT_EQ(PlayerFiles::Save("a.gif", {1}, error), "");
    EXPECT_NE(error.find("no pictures folder"), std::string::npos) << error;
}

// The folder is made when missing, a second save replaces the file whole, and a name can never
// reach outside the folder.
TEST_F(PlayerFilesTest, SavesInTheFolderOnlyAndReplacesWhole)
{
    ScopedEnv pictures("XDG_PICTURES_DIR", root.string());
    std::string error;
    const std::string path = PlayerFiles::Save("isopaint-3-1.gif", {'a', 'b', 'c'}, error);
    EXPECT_EQ(path, (root / "isopaint" / "isopaint-3-1.gif").string()) << error;
    EXPECT_EQ(PlayerFiles::Save("isopaint-3-1.gif", {'x'}, error), path) << error;
    EXPECT_EQ(Read(path), "x");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "isopaint"), {}), 1);
    for (const std::string name : {"../escape.gif", "/tmp/escape.gif", "", "sub/a.gif", ".."})
    {
        EXPECT_EQ(PlayerFiles::Save(name, {'x'}, error), "") << name;
        EXPECT_NE(error.find("not a file name"), std::string::npos) << name << ": " << error;
    }
    EXPECT_FALSE(fs::exists(root / "escape.gif"));
}
} // namespace
