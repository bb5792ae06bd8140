#pragma once
// The player's key-value store: texts and integers by key, kept in one SQLite file in the data
// directory. Every change since the last Save() sits in an open transaction; Save() commits it,
// so a crash or a kill keeps the last saved state whole and drops only the unsaved changes.
// Closing the store without Save() drops them too. A key holds one value: setting a text
// replaces an integer stored under the same key and the other way round.
#include "engine/storage/StoreRecovery.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class KeyValueStore
{
public:
    // The file inside the data directory.
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates `dataDirectory`/prefs.db, creating the directory when missing. Nothing
    // the player saved is ever deleted or overwritten:
    // - a file that is damaged or not a database is moved aside to "prefs.db.corrupt-<n>" (with
    //   its journal, never over an earlier one), whatever rows can still be read are carried
    //   over into a new file, and play goes on saving normally;
    // - a file that cannot be opened for writing for any other reason (permissions, a
    //   read-only file, a folder in its place) may be fine, so it is left untouched and the
    //   store runs in memory for this session, starting from whatever it could read.
    // Both cases log an error naming the file and SQLite's message.
    explicit KeyValueStore(const std::filesystem::path& dataDirectory);
    // A store that lives in memory only.
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store the game's managers read. Set once at start-up; until then (and in
    // tests that set none) it is an in-memory store.
    static KeyValueStore& Shared();
    static void SetShared(KeyValueStore* store);

    // Reads never fail: a missing key, a value of the other kind, or a read error yields the
    // default.
    std::string GetText(std::string_view key, std::string_view defaultValue = {});
    int GetInt(std::string_view key, int defaultValue = 0);
    bool HasKey(std::string_view key);

    void SetText(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last Save(). False (with a logged error) when the commit
    // failed; the changes then stay pending for the next Save() where SQLite kept them.
    bool Save();

    // Whether values reach a file (false when running in memory).
    bool IsPersistent() const { return persistent_; }
    // The database file asked for (empty for a store made in memory); see IsPersistent().
    const std::filesystem::path& FilePath() const { return path_; }
    // Where a damaged file was moved to during opening, empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }

    // "ok" when SQLite's integrity check finds nothing wrong, else its findings (or the error).
    std::string IntegrityCheck();
    static std::string IntegrityCheck(const std::filesystem::path& file);

private:
    enum Statement
    {
        Get,
        SetTextValue,
        SetIntValue,
        Delete,
        DeleteEverything,
        Begin,
        Commit,
        StatementCount,
    };

    void OpenFile();
    void OpenMemory(const std::vector<StoreRecovery::Row>& rows);
    void Seed(const std::vector<StoreRecovery::Row>& rows);
    // Sets the store up on the open connection; returns SQLite's code and fills `message`.
    int Configure(std::string& message);
    bool BeginTransaction();
    bool RunWrite(Statement which, std::string_view key, const std::string_view* text, const int* number);
    void Close();
    void ReportError(std::string_view what) const;

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
    bool persistent_ = false;
};
