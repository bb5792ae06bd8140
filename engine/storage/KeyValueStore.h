#pragma once
// The player's key-value store: texts and integers by key, kept in one SQLite file in the data
// directory. The values in memory are the truth every read sees. Save() hands the changes made
// since the last Save() to a writer thread that commits them in one transaction, so the game
// never waits for the disk; Flush() waits until everything handed over is on disk. A crash or a
// kill keeps a whole save (the last one flushed, or one after it) and drops the rest. Changes
// never handed over by a Save() are dropped when the store closes. A key holds one value:
// setting a text replaces an integer stored under the same key and the other way round.
// Used from one thread.
#include "engine/storage/StoreBatch.h"
#include "engine/storage/StoreRecovery.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class StoreWriter;

class KeyValueStore
{
public:
    // The file inside the data directory.
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates `dataDirectory`/prefs.db, creating the directory when missing, and reads
    // every value into memory. Nothing the player saved is ever deleted or overwritten:
    // - a file that is damaged or not a database is moved aside to "prefs.db.corrupt-<n>" (with
    //   its journal, never over an earlier one), whatever rows can still be read are carried
    //   over into a new file, and play goes on saving normally;
    // - a file that cannot be opened for writing for any other reason (a read-only folder or
    //   file, a full disk) may be fine, so it is left untouched and opened read-only: the
    //   values show, changes are kept in memory, and every Save() tries again to open the file
    //   for writing and then writes them all;
    // - a file that cannot even be read (a folder in its place) is left untouched too and the
    //   store starts empty, with the same retries.
    // Every case logs an error naming the file and SQLite's message.
    explicit KeyValueStore(const std::filesystem::path& dataDirectory);

    // What a look into a data directory found, for a store opened with Inspect().
    enum class Found
    {
        Store,
        NoStore,
        Damaged,
    };
    // Opens `dataDirectory`/prefs.db read-only to look at it: nothing is created, moved or
    // written, not even SQLite's journal when the game closed the file cleanly. A damaged file
    // yields every entry that can still be read from it.
    static std::unique_ptr<KeyValueStore> Inspect(const std::filesystem::path& dataDirectory);
    // For an inspected store: what was found, and SQLite's message when it is damaged.
    Found InspectionFound() const { return found_; }
    const std::string& InspectionMessage() const { return foundMessage_; }
    // A store that lives in memory only.
    KeyValueStore();
    // Writes what was handed over by Save() before closing.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store the game's managers read. Set once at start-up; until then (and in
    // tests that set none) it is an in-memory store. SetShared answers the store it replaced.
    static KeyValueStore& Shared();
    static KeyValueStore* SetShared(KeyValueStore* store);

    // Reads never fail: a missing key or a value of the other kind yields the default.
    std::string GetText(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // The raw bytes of a value found at opening that this store never writes (a type flipped
    // by damage, a text that is not UTF-8), which GetText() and GetInt() do not hand out; none
    // for any other key, and none once the key is set or deleted.
    std::optional<std::string> GetUnreadable(std::string_view key) const;

    void SetText(std::string_view key, std::string_view value);
    // Takes the text over, so a large record reaches the disk without being copied.
    void SetText(std::string_view key, std::string&& value);
    void SetText(std::string_view key, const char* value) { SetText(key, std::string_view(value)); }
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands every change since the last Save() to the writer and returns at once. False (the
    // writer has logged an error) when the last commit failed: those changes are not on disk
    // and go along with these.
    bool Save();
    // Makes every store's Save() wait for its commit, as when no thread writes: a run of fixed
    // frames then fails or succeeds at the same frame however fast the disk and the machine are.
    // Answers the setting it replaced.
    static bool SetSavesWaited(bool waited) { return std::exchange(savesWaited_, waited); }
    // Waits until everything handed over by Save() is on disk. False when some of it could not
    // be written (logged); it stays in hand for the next Save().
    bool Flush();

    // Whether values reach a file (false when running in memory or read-only).
    bool IsPersistent() const { return writer_ != nullptr; }

    // What keeps this session's changes off the disk, for telling the player.
    enum class SaveTrouble
    {
        None,
        // The disk is full or a file-size limit is reached: the last save failed, or the file
        // could not be opened for writing. Changes are kept and written once there is space.
        NoSpace,
        // The file or its folder cannot be written; it was opened read-only.
        ReadOnly,
        // The last save failed, or the file could not be opened, for another reason.
        Failed,
    };
    SaveTrouble Trouble() const;
    // How many entries of a damaged file that was moved aside were carried over.
    size_t CarriedOver() const { return carriedOver_; }
    // The database file asked for (empty for a store made in memory); see IsPersistent().
    const std::filesystem::path& FilePath() const { return path_; }
    // Where a damaged file was moved to during opening, empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }

    // "ok" when SQLite's integrity check of the file finds nothing wrong (after a Flush()), else
    // its findings (or the error).
    std::string IntegrityCheck();
    static std::string IntegrityCheck(const std::filesystem::path& file);

private:
    using Values = std::map<std::string, StoreBatch::Value, std::less<>>;

    void OpenFile();
    void OpenMemory(const std::vector<StoreRecovery::Row>& rows);
    // After a failed open for writing (`message`, `why`) that found no damage: the file
    // read-only, else nothing. SQLite's code of the read-only open when it finds damage.
    int OpenUnwritable(std::string& message, SaveTrouble why);
    void Load(const std::vector<StoreRecovery::Row>& rows);
    // Another try at opening the file for writing; hands it everything changed so far.
    bool RetryOpen();
    void OpenForInspection(const std::filesystem::path& dataDirectory);
    // Whether changes wait for the file to become writable again.
    bool Retrying() const { return !writer_ && retryTrouble_ != SaveTrouble::None; }
    void Seed(const std::vector<StoreRecovery::Row>& rows);
    void Put(std::string_view key, StoreBatch::Value value);
    const StoreBatch::Value* Find(std::string_view key) const;
    void KeepUnreadable(const std::vector<StoreRecovery::Row>& rows);

    static inline bool savesWaited_ = false;
    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    size_t carriedOver_ = 0;
    // Why the file is not written while no writer runs; None for a store kept in memory on
    // purpose (no file named, or inspection).
    SaveTrouble retryTrouble_ = SaveTrouble::None;
    Found found_ = Found::Store;
    std::string foundMessage_;
    Values values_;
    std::map<std::string, std::string, std::less<>> unreadable_;
    // Changes not yet handed to the writer; unused while running in memory on purpose.
    StoreBatch pending_;
    std::unique_ptr<StoreWriter> writer_;
};
