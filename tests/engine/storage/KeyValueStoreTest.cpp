/*
 * Tests a store of texts and integers whose changes pass through three stages: set in memory,
 * handed to a writer by Save, and committed to a SQLite file, which Flush waits for. Reads see the
 * newest value at every stage, while a reopened store sees only what was saved. To hold the stages
 * apart, the tests use an outside write lock, a file-size limit, a killed child process and
 * damaged files, and compare the store's answers with what a separate connection finds on disk.
 * The shared store and the choice of data directory come last.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/core/ScopedHook.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/StoreFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace
{
TEST_F(KeyValueStoreTest, ValuesRoundTripAndMissingKeysGiveDefaults)
{
    KeyValueStore store(dir);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetText("absent"), "");
    EXPECT_EQ(store.GetText("absent", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_FALSE(store.HasKey("absent"));

    // The explicit length keeps the bytes after the embedded zero, where a plain C string would
    // end.
    const std::string withNul("a\0b{\"x\":\"\xe4\xb8\xad\"}", 12);
    store.SetText("record", withNul);
    // The smallest int, written as a subtraction because 2147483648 itself does not fit an int.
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
    // Must replace the first value. A default string_view has a null data pointer, which SQLite
    // binds as NULL, and NULL keys do not collide in a unique index, so binding it directly could
    // add a second row.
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
        // Nothing from here on is handed over, so closing the store must drop a new key, an
        // overwrite and a deletion alike.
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

TEST_F(KeyValueStoreTest, FlushedSaveSurvivesAKillAndUnsavedChangesVanish)
{
    // The parent opens no store before this point, since neither threads nor SQLite connections
    // can be carried across a fork.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        KeyValueStore store(dir);
        store.SetText("saved", "yes");
        store.Save();
        store.Flush();
        // Handed to the writer but not flushed: the kill may land in the middle of its commit.
        store.SetText("in flight", std::string(8 << 20, 'u'));
        // Saved in the same batch as the 8 MiB text, so the two keys together show whether that
        // batch landed as a whole.
        store.SetText("saved", "overwritten");
        store.Save();
        store.SetText("unsaved", "x");
        // SIGKILL cannot be caught, so no destructor gets to close the store. The _exit keeps the
        // child from running on into the parent's assertions should raise return.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Checked before a store opens the file, because opening may move a damaged file aside and
    // start afresh.
    EXPECT_EQ(KeyValueStore::IntegrityCheck(DbFile()), "ok");
    KeyValueStore store(dir);
    EXPECT_FALSE(store.HasKey("unsaved"));
    // Either the flushed save or the whole one after it, never a mixture.
    if (store.HasKey("in flight"))
        EXPECT_EQ(store.GetText("saved"), "overwritten");
    else
        EXPECT_EQ(store.GetText("saved"), "yes");
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, UsesWriteAheadJournal)
{
    KeyValueStore store(dir);
    store.SetInt("n", 1);
    ASSERT_TRUE(store.Save());
    // Looked for while the store is open, as SQLite normally removes the journal when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(dir / "prefs.db-wal"));
}

// Another program holding the file's write lock keeps the writer waiting, as a slow disk would.
class WriteLock
{
public:
    explicit WriteLock(const fs::path& file)
    {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // IMMEDIATE takes the write lock at once instead of at the first write. With a write-ahead
        // journal readers are not blocked, so OnDisk still works while the lock is held.
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Closing rolls back an open transaction, so the lock ends with the scope even without
    // Release.
    ~WriteLock() { sqlite3_close_v2(db_); }
    bool Locked() const { return locked_; }
    void Release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

TEST_F(KeyValueStoreTest, ReadsSeeSavesAtOnceAndQueuedSavesMergeInOrder)
{
    using Rows = std::map<std::string, std::string>;
    {
        KeyValueStore store(dir);
        store.SetText("k", "0");
        store.SetText("gone", "soon");
        store.Save();
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(OnDisk(), (Rows{{"gone", "soon"}, {"k", "0"}}));

        WriteLock lock(DbFile());
        ASSERT_TRUE(lock.Locked());
        // Three saves pile up behind the lock. Their merged result must be the last word on each
        // key: k is "2", n is 5 and "gone" is deleted.
        store.SetText("k", "1");
        EXPECT_TRUE(store.Save());
        store.SetText("k", "2");
        store.SetInt("n", 5);
        EXPECT_TRUE(store.Save());
        store.DeleteKey("gone");
        EXPECT_TRUE(store.Save());
        // The game reads its newest values while none of them has reached the file.
        EXPECT_EQ(store.GetText("k"), "2");
        EXPECT_EQ(store.GetInt("n"), 5);
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(OnDisk(), (Rows{{"gone", "soon"}, {"k", "0"}}));
        lock.Release();
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(OnDisk(), (Rows{{"k", "2"}, {"n", "5"}}));
        KeyValueStore reopened(dir);
        EXPECT_EQ(reopened.GetText("k"), "2");
        EXPECT_FALSE(reopened.HasKey("gone"));

        // Clearing everything drops what was queued before it, not what came after.
        WriteLock again(DbFile());
        ASSERT_TRUE(again.Locked());
        store.SetText("before", "x");
        store.Save();
        // "before" has already been handed over, yet this later clear must win. It travels with
        // the next Save, as does "after".
        store.DeleteAll();
        store.SetText("after", "y");
        store.Save();
        store.SetInt("later", 7);
        store.Save();
        store.SetText("never saved", "z");
        again.Release();
        // Closing writes what was handed over, even while the writer is still busy with it.
    }
    // "k" and "n" were on disk before DeleteAll and are gone as well.
    EXPECT_EQ(OnDisk(), (Rows{{"after", "y"}, {"later", "7"}}));
    EXPECT_EQ(KeyValueStore(dir).GetInt("later"), 7);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(KeyValueStoreTest, FailedCommitIsReportedKeptAndRetried)
{
    using Rows = std::map<std::string, std::string>;
    KeyValueStore store(dir);
    store.SetText("small", "before");
    store.Save();
    ASSERT_TRUE(store.Flush());
    {
        // The limit is 262144 bytes and "big" alone has 1048576, so the batch cannot be written.
        // "small" shares that batch and must therefore not reach the file either.
        FileSizeLimit limit(256 << 10);
        store.SetText("small", "after");
        store.SetText("big", std::string(1 << 20, 'b'));
        EXPECT_TRUE(store.Save()) << "nothing has failed yet";
        // Save only hands the batch over; the failure comes to light when Flush waits for the
        // commit.
        EXPECT_FALSE(store.Flush());
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(DbFile().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("saving failed"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the disk is full or the file-size limit is reached"), std::string::npos)
            << errors[0];
        EXPECT_EQ(store.Trouble(), KeyValueStore::SaveTrouble::NoSpace);
        // Play reads on from memory while the file keeps the last whole save.
        EXPECT_EQ(store.GetText("small"), "after");
        EXPECT_EQ(OnDisk(), (Rows{{"small", "before"}}));

        store.SetInt("n", 1);
        // The new value is kept although the result is false, and it joins the batch that is still
        // waiting.
        EXPECT_FALSE(store.Save()) << "the next save reports the failure";
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(OnDisk(), (Rows{{"small", "before"}}));
    }
    errors.clear();
    // The limit is lifted now, and Flush alone retries the kept batch without another Save.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(store.Trouble(), KeyValueStore::SaveTrouble::None);
    Rows expected{{"big", std::string(1 << 20, 'b')}, {"n", "1"}, {"small", "after"}};
    EXPECT_EQ(OnDisk(), expected);
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

// Runs of fixed frames wait for each save, so a failing disk shows at the same frame every time.
TEST_F(KeyValueStoreTest, AWaitedSaveHasBeenTriedOnceWhenItReturns)
{
    const ScopedHook<bool> waited(&KeyValueStore::SetSavesWaited, true);
    KeyValueStore store(dir);
    store.SetText("small", "before");
    store.Save();
    // No Flush comes first: with waiting switched on, the commit has been tried by the time Save
    // returns.
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"small", "before"}}));
    {
        FileSizeLimit limit(256 << 10);
        store.SetText("big", std::string(1 << 20, 'b'));
        // The return value speaks of failures before this call, while Trouble already shows the
        // one that has just happened.
        EXPECT_TRUE(store.Save()) << "nothing had failed before";
        EXPECT_EQ(store.Trouble(), KeyValueStore::SaveTrouble::NoSpace);
        EXPECT_EQ(errors.size(), 1u) << "a failed batch waits for the next save";
    }
    errors.clear();
    store.SetInt("n", 1);
    // The reverse case: this save succeeds and carries "big" along with "n", yet returns false for
    // the batch that failed earlier.
    EXPECT_FALSE(store.Save()) << "it reports the earlier failure";
    EXPECT_EQ(store.Trouble(), KeyValueStore::SaveTrouble::None);
    EXPECT_EQ(OnDisk().count("big"), 1u);
    EXPECT_TRUE(errors.empty());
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
    // The journal has to move along with its file, or SQLite would find it beside the fresh
    // database under the matching name.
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

    // The replacement is an ordinary store, and what was saved into it survives a reopening.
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
        // 400 values of 300 bytes make about 120000 bytes, some 30 pages of 4096, so one ruined
        // page leaves most entries readable.
        KeyValueStore store(dir);
        for (int i = 0; i < 400; ++i)
            store.SetText("key" + std::to_string(1000 + i), std::string(300, 'v'));
        store.Save();
    }
    {
        // The first store is closed by now. SQLite by default folds the journal into the main file
        // on the last close, so the damage hits the data itself.
        std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
        // Whole-number division lands on the start of a page three quarters of the way in: a file
        // of 40 pages gives page 30, offset 122880.
        file.seekp(static_cast<std::streamoff>(fs::file_size(DbFile()) / 4096 * 3 / 4 * 4096));
        file << std::string(4096, '\xab');
    }
    // Taken after the damage, to prove that the copy set aside is byte for byte the file that was
    // found.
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
        EXPECT_EQ(store.Trouble(), KeyValueStore::SaveTrouble::Failed);
        store.SetText("k", "v");
        EXPECT_FALSE(store.Save()) << "each save tries the file again, and says it failed";
        EXPECT_EQ(store.GetText("k"), "v");
        // One error covers the whole session: the failed save reports through its return value and
        // logs nothing more.
        ASSERT_EQ(errors.size(), 1u) << dataDir;
        EXPECT_NE(errors[0].find((dataDir / KeyValueStore::kFileName).string()), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(fs::is_directory(DbFile() / "keep"));
    EXPECT_EQ(ReadFile(dir / "plain"), "not a folder");
    // Moving aside is for files that open as damaged; a path that cannot be opened at all stays as
    // it is.
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1"));
}

TEST_F(KeyValueStoreTest, SharedStoreFallsBackToMemory)
{
    // No store has been set here, so this goes to the memory store that stands behind Shared.
    KeyValueStore::Shared().SetInt("fallback", 1);
    {
        KeyValueStore store(dir);
        // Only a pointer is handed over, so the store's end of life has to withdraw it again.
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
    // A relative XDG_DATA_HOME is treated like an unset one.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/isopaint"},
        {"relative", "/home/p", "/home/p/.local/share/isopaint"},
        {nullptr, "/home/p", "/home/p/.local/share/isopaint"},
    };
    // Copied into strings because setenv may invalidate the pointer that getenv returned. An empty
    // value is later restored as unset.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases)
    {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // The environment changes between cases, so the function has to read it on every call.
        EXPECT_EQ(DefaultDataDirectory(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}
} // namespace
