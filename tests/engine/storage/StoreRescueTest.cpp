// A store that cannot be written, a damaged file read past SQLite's first error, and a look into
// a data folder that changes nothing.
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

namespace
{
// Returns the names in a set, so two listings compare equal whatever order the directory iterator
// yields them in. Contents are not compared.
std::set<std::string> FolderEntries(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// The root page of the store's table, read before the file is damaged.
uint32_t TableRootPage(const fs::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // Stays 0 when opening, preparing or stepping fails. SQLite numbers pages from 1, so 0 cannot
    // be mistaken for a real root page.
    uint32_t page = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'kv'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        page = static_cast<uint32_t>(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return page;
}

class StoreRescueTest : public KeyValueStoreTest
{
protected:
    // 300 entries spread over many leaf pages, one of them too long for a page.
    void SaveManyEntries()
    {
        KeyValueStore store(dir);
        // Keys run from key1000 to key1299 and each value is one repeated letter, so a value can
        // be recomputed from its key: key1299 has i = 299, 299 % 26 = 13, hence 300 times 'n'.
        for (int i = 0; i < 300; ++i)
            store.SetText("key" + std::to_string(1000 + i),
                          std::string(300, static_cast<char>('a' + i % 26)));
        store.SetText("UserMapRecord", LongRecord());
        store.SetInt("counter", -123456);
        store.Save();
    }
    static std::string LongRecord()
    {
        // Builds the same text on every call, so the check can rebuild it for comparison. The
        // running number makes each piece different, so a lost or swapped part of the long value
        // would show.
        std::string text;
        for (int i = 0; text.size() < 20000; ++i)
            text += "{\"level\":\"" + std::to_string(i) + "-1\",\"isFinish\":true},";
        return text;
    }
    void CheckManyEntries(KeyValueStore& store) const
    {
        EXPECT_EQ(store.GetText("key1000"), std::string(300, 'a'));
        EXPECT_EQ(store.GetText("key1299"), std::string(300, static_cast<char>('a' + 299 % 26)));
        EXPECT_TRUE(store.GetText("UserMapRecord") == LongRecord()) << store.GetText("UserMapRecord").size();
        EXPECT_EQ(store.GetInt("counter"), -123456);
    }
    // Garbage over the table's root page: SQLite reads no row of it any more.
    void DamageTableRoot() const
    {
        const uint32_t root = TableRootPage(DbFile());
        // Rejects 0, the failed lookup, and 1, the page that holds the file header and the schema.
        // An ASSERT here leaves this helper and not the calling test.
        ASSERT_GT(root, 1u);
        std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
        // Pages count from 1, so page n starts at (n - 1) * 4096: root page 2 starts at byte 4096.
        // This holds for a file with pages of 4096 bytes.
        file.seekp(static_cast<std::streamoff>(root - 1) * 4096);
        file << std::string(4096, '\x5a');
    }
};

TEST_F(StoreRescueTest, DamagedFileCarriesOverEveryRowItsPagesStillHold)
{
    SaveManyEntries();
    DamageTableRoot();
    {
        KeyValueStore store(dir);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.MovedAsidePath(), dir / "prefs.db.corrupt-1");
        // The 300 numbered keys plus UserMapRecord and counter.
        EXPECT_EQ(store.CarriedOver(), 302u);
        CheckManyEntries(store);
        EXPECT_EQ(store.Trouble(), KeyValueStore::SaveTrouble::None);
    }
    // The rescued rows were written to the new file at once.
    KeyValueStore reopened(dir);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
    CheckManyEntries(reopened);
    EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

TEST_F(StoreRescueTest, NewestCopyOfAKeyWinsOverOldPagesAndTheJournal)
{
    // Plays the rounds from `from` up to but not including `to`, overwriting the same two keys,
    // and copies the file and its journal while the store is still open. Copying after the store
    // closes would miss the state a kill leaves.
    auto play = [this](int from, int to)
    {
        KeyValueStore store(dir);
        for (int round = from; round < to; ++round)
        {
            store.SetText("record", "round " + std::to_string(round) + std::string(2000, 'r'));
            store.SetInt("round", round);
            store.Save();
            store.Flush();
        }
        // The last rounds live in the journal only: the copy a kill leaves behind.
        WriteFile(dir / "journal-copy", ReadFile(dir / "prefs.db-wal"));
        WriteFile(dir / "file-copy", ReadFile(DbFile()));
    };
    // Closing copies the first rounds into the file itself.
    play(0, 15);
    // The second run overwrites the copies made by the first. The pair kept for the test therefore
    // comes from rounds 15 to 29, taken before that store closed.
    play(15, 30);
    ASSERT_GT(fs::file_size(dir / "file-copy"), 4096u);
    fs::remove(DbFile());
    fs::rename(dir / "file-copy", DbFile());
    fs::rename(dir / "journal-copy", dir / "prefs.db-wal");
    // The replacement is 16 characters long like the header string it overwrites, so the bytes
    // behind it keep their offsets.
    WriteFile(DbFile(), ReadFile(DbFile()).replace(0, 16, "not SQLite 3 any"));

    KeyValueStore store(dir);
    EXPECT_FALSE(store.MovedAsidePath().empty());
    EXPECT_EQ(store.GetText("record"), "round 29" + std::string(2000, 'r'));
    EXPECT_EQ(store.GetInt("round"), 29);
}

// A real read-only folder, also when the tests run as root: the child drops to "nobody".
TEST_F(StoreRescueTest, ReadOnlyFolderShowsTheStoredValuesAndSavesNothing)
{
    {
        KeyValueStore store(dir);
        store.SetText("UserMapRecord", "22 finished levels");
        store.Save();
    }
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    // Root is not stopped by permission bits, so the child changes user in that case; any other
    // user loses the write bit on its own folder.
    if (geteuid() != 0)
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    const std::set<std::string> before = FolderEntries(dir);

    // A failed expectation in the child would stay in its own copy of the memory, so it reports
    // through exit codes: 10 for the change of user, 11 to 14 for the check that failed.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // The group has to change first: after setuid the process no longer has the right to call
        // setgid.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        Log::SetSink([](LogLevel, std::string_view) {});
        KeyValueStore store(dir);
        if (store.GetText("UserMapRecord") != "22 finished levels")
            _exit(11);
        if (store.Trouble() != KeyValueStore::SaveTrouble::ReadOnly || store.IsPersistent())
            _exit(12);
        store.SetText("UserMapRecord", "23 finished levels");
        if (store.Save() || store.Flush())
            _exit(13);
        // _exit ends the child without running destructors or the test runner's exit handlers,
        // which belong to the parent.
        _exit(store.GetText("UserMapRecord") == "23 finished levels" ? 0 : 14);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FolderEntries(dir), before);
    EXPECT_EQ(KeyValueStore(dir).GetText("UserMapRecord"), "22 finished levels");
}

TEST_F(StoreRescueTest, NoSpaceAtStartOpensReadOnlyAndSavesOnceThereIsSpace)
{
    {
        KeyValueStore store(dir);
        store.SetText("UserMapRecord", "22 finished levels");
        store.SetText("CommonRecord", "untouched");
        store.Save();
    }
    // Optional, so that the same store outlives the size limit's scope and can be closed by
    // reset() before the disk is read.
    std::optional<KeyValueStore> store;
    {
        // Too small for the journal's index file, as a nearly full disk is.
        FileSizeLimit limit(4096);
        store.emplace(dir);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->Trouble(), KeyValueStore::SaveTrouble::NoSpace);
        EXPECT_EQ(store->GetText("UserMapRecord"), "22 finished levels");
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("opened read-only with 2 entries"), std::string::npos) << errors[0];
        store->SetText("UserMapRecord", "23 finished levels");
        store->DeleteKey("CommonRecord");
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(store->Trouble(), KeyValueStore::SaveTrouble::NoSpace);
    }
    // Space is back: the next save opens the file and writes the whole session.
    store->SetInt("later", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->Trouble(), KeyValueStore::SaveTrouble::None);
    store.reset();
    // Compares the whole content: the text changed and the key deleted while nothing could be
    // written arrive together with the later integer.
    EXPECT_EQ(OnDisk(),
              (std::map<std::string, std::string>{{"UserMapRecord", "23 finished levels"}, {"later", "1"}}));
}

TEST_F(StoreRescueTest, InspectionChangesNothing)
{
    // No folder at all: none is made.
    EXPECT_EQ(KeyValueStore::Inspect(dir / "missing")->InspectionFound(), KeyValueStore::Found::NoStore);
    EXPECT_FALSE(fs::exists(dir / "missing"));

    {
        KeyValueStore store(dir);
        store.SetText("UserMapRecord", "levels");
        store.Save();
    }
    std::set<std::string> before = FolderEntries(dir);
    std::unique_ptr<KeyValueStore> healthy = KeyValueStore::Inspect(dir);
    EXPECT_EQ(healthy->InspectionFound(), KeyValueStore::Found::Store);
    EXPECT_EQ(healthy->GetText("UserMapRecord"), "levels");
    // Closed before listing, so files left behind by closing would show as well.
    healthy.reset();
    EXPECT_EQ(FolderEntries(dir), before);

    SaveManyEntries();
    DamageTableRoot();
    const std::string damaged = ReadFile(DbFile());
    before = FolderEntries(dir);
    std::unique_ptr<KeyValueStore> broken = KeyValueStore::Inspect(dir);
    EXPECT_EQ(broken->InspectionFound(), KeyValueStore::Found::Damaged);
    EXPECT_FALSE(broken->InspectionMessage().empty());
    CheckManyEntries(*broken);
    broken.reset();
    EXPECT_EQ(FolderEntries(dir), before);
    EXPECT_EQ(ReadFile(DbFile()), damaged);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
} // namespace
