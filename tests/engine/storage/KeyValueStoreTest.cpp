#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class KeyValueStoreTest : public ::testing::Test
{
protected:
    KeyValueStoreTest()
    {
        char pattern[] = "/tmp/kvstore-XXXXXX";
        dir = mkdtemp(pattern);
        previousSink = Log::SetSink(
            [this](LogLevel level, std::string_view text)
            {
                if (level == LogLevel::Error)
                    errors.emplace_back(text);
            });
    }
    ~KeyValueStoreTest() override
    {
        Log::SetSink(previousSink);
        fs::remove_all(dir);
    }

    fs::path DbFile() const { return dir / KeyValueStore::kFileName; }
    void WriteFile(const fs::path& file, const std::string& bytes) const
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripAndMissingKeysGiveDefaults)
{
    KeyValueStore store(dir);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetText("absent"), "");
    EXPECT_EQ(store.GetText("absent", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_FALSE(store.HasKey("absent"));

    const std::string withNul("a\0b{\"x\":\"\xe4\xb8\xad\"}", 12);
    store.SetText("record", withNul);
    store.SetInt("counter", -2147483647 - 1);
    EXPECT_EQ(store.GetText("record"), withNul);
    EXPECT_EQ(store.GetInt("counter", 5), -2147483647 - 1);

    // One value per key: the other kind reads as missing, and a new kind replaces the old.
    EXPECT_EQ(store.GetInt("record", 7), 7);
    EXPECT_EQ(store.GetText("counter", "none"), "none");
    store.SetInt("record", 3);
    EXPECT_EQ(store.GetText("record", "gone"), "gone");
    EXPECT_EQ(store.GetInt("record"), 3);

    // Empty keys and empty texts are values like any other.
    store.SetText(std::string_view{}, "first");
    store.SetText(std::string_view{}, "empty key");
    EXPECT_EQ(store.GetText(""), "empty key");
    store.SetText("blank", std::string_view{});
    EXPECT_TRUE(store.HasKey("blank"));
    EXPECT_EQ(store.GetText("blank", "default"), "");

    store.DeleteKey("record");
    EXPECT_FALSE(store.HasKey("record"));
    EXPECT_TRUE(store.HasKey("counter"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("counter"));
    EXPECT_FALSE(store.HasKey(""));
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, ReopeningSeesOnlySavedChanges)
{
    {
        KeyValueStore store(dir);
        store.SetText("kept", "1");
        store.SetInt("deleted later", 4);
        ASSERT_TRUE(store.Save());
        store.SetText("unsaved", "x");
        store.SetText("kept", "changed");
        store.DeleteKey("deleted later");
    }
    KeyValueStore store(dir);
    EXPECT_EQ(store.GetText("kept"), "1");
    EXPECT_EQ(store.GetInt("deleted later"), 4);
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

TEST_F(KeyValueStoreTest, SaveSurvivesAKillAndUnsavedChangesVanish)
{
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        KeyValueStore store(dir);
        store.SetText("saved", "yes");
        store.Save();
        // Large enough to spill uncommitted pages into the journal before the kill.
        store.SetText("unsaved", std::string(8 << 20, 'u'));
        store.SetText("saved", "overwritten");
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(KeyValueStore::IntegrityCheck(DbFile()), "ok");
    KeyValueStore store(dir);
    EXPECT_EQ(store.GetText("saved"), "yes");
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, UsesWriteAheadJournal)
{
    KeyValueStore store(dir);
    store.SetInt("n", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(dir / "prefs.db-wal"));
}

TEST_F(KeyValueStoreTest, MissingDataDirectoryIsCreated)
{
    fs::path nested = dir / "a" / "b";
    KeyValueStore store(nested);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("n", 1);
    store.Save();
    EXPECT_TRUE(fs::exists(nested / KeyValueStore::kFileName));
}

TEST_F(KeyValueStoreTest, GarbageFileIsMovedAsideNeverOverwritten)
{
    const std::string garbage = "this is not a database, but it is somebody's progress";
    WriteFile(DbFile(), garbage);
    WriteFile(dir / "prefs.db-wal", "stale journal");
    {
        KeyValueStore store(dir);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.MovedAsidePath(), dir / "prefs.db.corrupt-1");
        EXPECT_EQ(store.GetText("anything", "d"), "d");
        store.SetText("fresh", "start");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadFile(dir / "prefs.db.corrupt-1"), garbage);
    EXPECT_EQ(ReadFile(dir / "prefs.db.corrupt-1-wal"), "stale journal");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(DbFile().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not a database"), std::string::npos) << errors[0];

    EXPECT_EQ(KeyValueStore(dir).GetText("fresh"), "start");

    // A second damaged file takes the next free name.
    WriteFile(DbFile(), "more garbage, long enough to be read as a header..........................");
    KeyValueStore again(dir);
    EXPECT_EQ(again.MovedAsidePath(), dir / "prefs.db.corrupt-2");
    EXPECT_EQ(ReadFile(dir / "prefs.db.corrupt-1"), garbage);
}

TEST_F(KeyValueStoreTest, DamagedPageKeepsWhatCanStillBeRead)
{
    {
        KeyValueStore store(dir);
        for (int i = 0; i < 400; ++i)
            store.SetText("key" + std::to_string(1000 + i), std::string(300, 'v'));
        store.Save();
    }
    {
        std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(fs::file_size(DbFile()) / 4096 * 3 / 4 * 4096));
        file << std::string(4096, '\xab');
    }
    const std::string damaged = ReadFile(DbFile());

    KeyValueStore store(dir);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.MovedAsidePath(), dir / "prefs.db.corrupt-1");
    EXPECT_EQ(ReadFile(dir / "prefs.db.corrupt-1"), damaged);
    EXPECT_EQ(store.GetText("key1000"), std::string(300, 'v'));
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("readable entries carried over"), std::string::npos) << errors[0];
}

TEST_F(KeyValueStoreTest, UnopenableFileIsLeftAloneAndTheSessionRunsInMemory)
{
    // A folder where the file should be, and a file where the data directory should be.
    fs::create_directories(DbFile() / "keep");
    WriteFile(dir / "plain", "not a folder");
    for (const fs::path& dataDir : {dir, dir / "plain"})
    {
        errors.clear();
        KeyValueStore store(dataDir);
        EXPECT_FALSE(store.IsPersistent()) << dataDir;
        store.SetText("k", "v");
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.GetText("k"), "v");
        ASSERT_EQ(errors.size(), 1u) << dataDir;
        EXPECT_NE(errors[0].find((dataDir / KeyValueStore::kFileName).string()), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(fs::is_directory(DbFile() / "keep"));
    EXPECT_EQ(ReadFile(dir / "plain"), "not a folder");
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1"));
}

TEST_F(KeyValueStoreTest, SharedStoreFallsBackToMemory)
{
    KeyValueStore::Shared().SetInt("fallback", 1);
    {
        KeyValueStore store(dir);
        KeyValueStore::SetShared(&store);
        EXPECT_EQ(&KeyValueStore::Shared(), &store);
        EXPECT_FALSE(KeyValueStore::Shared().HasKey("fallback"));
    }
    // A destroyed store is never handed out.
    EXPECT_EQ(KeyValueStore::Shared().GetInt("fallback"), 1);
    EXPECT_FALSE(KeyValueStore::Shared().IsPersistent());
}

TEST(DataDirectoryTest, FollowsXdgThenHome)
{
    struct Case
    {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/isopaint"},
        {"relative", "/home/p", "/home/p/.local/share/isopaint"},
        {nullptr, "/home/p", "/home/p/.local/share/isopaint"},
    };
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases)
    {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(DefaultDataDirectory(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}
} // namespace
