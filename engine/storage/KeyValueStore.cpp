#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/PageScan.h"
#include "engine/storage/SqliteQueries.h"
#include "engine/storage/StoreRecovery.h"
#include "engine/storage/StoreWriter.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace
{
KeyValueStore* g_shared = nullptr;

bool IsDamage(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Replaces or adds without building a key text when the key is already there.
template <typename Map, typename V>
void Assign(Map& map, std::string_view key, V&& value)
{
    if (auto it = map.find(key); it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(key), std::forward<V>(value));
}

StoreBatch::Value ValueOf(const StoreRecovery::Row& row)
{
    StoreBatch::Value value;
    if (row.text)
        value.text = std::make_shared<const std::string>(*row.text);
    value.number = row.number;
    return value;
}

// Sets the store up on an open connection; returns SQLite's code and fills `message`.
int Configure(sqlite3* db, const fs::path& path, std::string& message)
{
    auto failed = [&]
    {
        message = sqlite3_errmsg(db);
        int rc = sqlite3_extended_errcode(db);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };
    std::string mode;
    // The first statement reads the header, so a file that is not a database fails here.
    if (QueryLines(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK)
        return failed();
    if (mode != "wal")
        Log::Warning("Key-value store {0}: journal mode is {1}, not wal", path.string(), mode);
    // FULL: a commit returns only once it is on the disk. NORMAL already survives a kill of the
    // process, but a phone losing power or the system dying right after the game went to the
    // background could still undo it. The sync costs the writer thread, not the game.
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db,
                     R"(CREATE TABLE IF NOT EXISTS kv ("key" TEXT PRIMARY KEY, "text" TEXT, "int" INTEGER))",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    // A damaged page found now is rescued at once instead of being read as missing keys later.
    std::string check;
    if (QueryLines(db, "PRAGMA quick_check(5)", check) != SQLITE_OK)
        return failed();
    if (check != "ok")
    {
        message = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }
    if (sqlite3_db_readonly(db, "main") == 1)
    {
        message = "the file is read-only";
        return SQLITE_READONLY;
    }
    return SQLITE_OK;
}

// Every row of the table, or SQLite's error code with `message` filled.
int ReadAll(sqlite3* db, std::vector<StoreRecovery::Row>& rows, std::string& message)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, R"(SELECT "key", "text", "int" FROM kv)", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        rc = SQLITE_OK;
        if (std::optional<StoreRecovery::Row> row = StoreRecovery::RowAt(stmt))
            rows.push_back(std::move(*row));
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE)
        return SQLITE_OK;
    message = sqlite3_errmsg(db);
    return sqlite3_extended_errcode(db) == SQLITE_OK ? rc : sqlite3_extended_errcode(db);
}

// Opens `path`, sets it up and reads it whole; SQLite's code, with `message` filled on failure.
int Open(const fs::path& path, StoreWriter::Connection& db, std::vector<StoreRecovery::Row>& rows,
         std::string& message)
{
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK)
    {
        message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return rc;
    }
    rc = Configure(raw, path, message);
    if (rc == SQLITE_OK)
        rc = ReadAll(raw, rows, message);
    return rc;
}
// Why a file could not be opened for writing. A file-size limit fails a write with EFBIG; to
// the player it is the same as a full disk.
KeyValueStore::SaveTrouble WhyUnwritable(int code, int systemError)
{
    if ((code & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EFBIG ||
        systemError == EDQUOT)
        return KeyValueStore::SaveTrouble::NoSpace;
    if ((code & 0xff) == SQLITE_READONLY || systemError == EACCES || systemError == EROFS ||
        systemError == EPERM)
        return KeyValueStore::SaveTrouble::ReadOnly;
    return KeyValueStore::SaveTrouble::Failed;
}

// `path` as a URI, so SQLite's query parameters can follow it.
std::string FileUri(const fs::path& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    std::string uri = "file:";
    for (char c : (ec ? path : absolute).string())
    {
        if (c == '%' || c == '?' || c == '#')
        {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
        else
            uri += c;
    }
    return uri;
}

// Opens `path` read-only and reads it whole; SQLite's code, with `message` filled on failure.
// `immutable` reads the file as it lies, without locks, journal or "-shm" file: for a folder
// nobody may write in, or a file no other program has open.
int OpenReadOnly(const fs::path& path, bool immutable, StoreWriter::Connection& db,
                 std::vector<StoreRecovery::Row>& rows, std::string& message)
{
    const std::string uri = FileUri(path) + (immutable ? "?immutable=1" : "");
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db.reset(raw);
    auto failed = [&](int code)
    {
        message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    };
    if (rc != SQLITE_OK)
        return failed(rc);
    std::string check;
    if ((rc = QueryLines(raw, "PRAGMA quick_check(5)", check)) != SQLITE_OK)
        return failed(sqlite3_extended_errcode(raw));
    if (check != "ok")
    {
        message = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }
    std::string table;
    if (QueryLines(raw, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'kv'", table) !=
        SQLITE_OK)
        return failed(sqlite3_extended_errcode(raw));
    // A file without the table (a new, empty one) holds nothing yet.
    return table.empty() ? SQLITE_OK : ReadAll(raw, rows, message);
}

// What a damaged file still gives: the rows SQLite reads, then every other key found in its
// raw pages.
std::vector<StoreRecovery::Row> RescueRows(sqlite3* db, const fs::path& file)
{
    std::vector<StoreRecovery::Row> rows = StoreRecovery::ReadableRows(db);
    std::set<std::string> keys;
    for (const auto& row : rows)
        keys.insert(row.key);
    for (auto& row : ScanPages(file))
        if (!keys.count(row.key))
            rows.push_back(std::move(row));
    return rows;
}
} // namespace

KeyValueStore::KeyValueStore(const fs::path& dataDirectory) : path_(dataDirectory / kFileName)
{
    std::error_code ec;
    fs::create_directories(dataDirectory, ec);
    if (!ec)
    {
        OpenFile();
        return;
    }
    Log::Error(
        "Key-value store {0}: cannot create the data directory: {1}; values are kept in memory for this "
        "session",
        path_.string(), ec.message());
    retryTrouble_ = SaveTrouble::Failed;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore()
{
    if (Retrying() && !pending_.Empty())
        Log::Error("Key-value store {0}: closed with changes that could not be written; they are lost",
                   path_.string());
    if (g_shared == this)
        g_shared = nullptr;
}

KeyValueStore& KeyValueStore::Shared()
{
    if (g_shared)
        return *g_shared;
    static KeyValueStore memoryStore;
    return memoryStore;
}

KeyValueStore* KeyValueStore::SetShared(KeyValueStore* store)
{
    return std::exchange(g_shared, store);
}

void KeyValueStore::OpenFile()
{
    StoreWriter::Connection db;
    std::vector<StoreRecovery::Row> rows;
    std::string message;
    int rc = Open(path_, db, rows, message);
    if (rc == SQLITE_OK)
    {
        Load(rows);
        writer_ = std::make_unique<StoreWriter>(std::move(db), path_);
        return;
    }
    const int systemError = db ? sqlite3_system_errno(db.get()) : 0;
    // The journal of a damaged file stays with it: no checkpoint into it, no deleting it.
    if (db)
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    rows = IsDamage(rc) ? RescueRows(db.get(), path_) : std::vector<StoreRecovery::Row>{};
    db.reset();
    if (!IsDamage(rc))
    {
        if (systemError != 0)
            message += std::string(" (") + std::strerror(systemError) + ")";
        rc = OpenUnwritable(message, WhyUnwritable(rc, systemError));
        if (!IsDamage(rc))
            return;
        rows = RescueRows(nullptr, path_);
    }

    std::string moveError;
    std::optional<fs::path> aside = StoreRecovery::MoveAside(path_, moveError);
    if (!aside)
    {
        Log::Error("Key-value store {0}: damaged ({1}) and {2}; values are kept in memory for this session",
                   path_.string(), message, moveError);
        OpenMemory(rows);
        retryTrouble_ = SaveTrouble::ReadOnly;
        return;
    }
    movedAside_ = *aside;
    carriedOver_ = rows.size();
    Log::Error("Key-value store {0}: damaged ({1}); moved to {2}, {3} readable entries carried over",
               path_.string(), message, movedAside_.string(), rows.size());
    std::vector<StoreRecovery::Row> fresh;
    if (Open(path_, db, fresh, message) != SQLITE_OK)
    {
        Log::Error("Key-value store {0}: creating a new file failed: {1}", path_.string(), message);
        const int createError = db ? sqlite3_system_errno(db.get()) : 0;
        db.reset();
        OpenMemory(rows);
        retryTrouble_ = WhyUnwritable(SQLITE_CANTOPEN, createError);
        return;
    }
    writer_ = std::make_unique<StoreWriter>(std::move(db), path_);
    Seed(rows);
}

int KeyValueStore::OpenUnwritable(std::string& message, SaveTrouble why)
{
    StoreWriter::Connection db;
    std::vector<StoreRecovery::Row> rows;
    std::string readMessage;
    int rc = OpenReadOnly(path_, false, db, rows, readMessage);
    // Without the right to create "-shm", only an immutable open reads a journalled file.
    if (rc != SQLITE_OK && !IsDamage(rc))
    {
        rows.clear();
        rc = OpenReadOnly(path_, true, db, rows, readMessage);
    }
    if (IsDamage(rc))
    {
        message = readMessage;
        return rc;
    }
    retryTrouble_ = why;
    if (rc == SQLITE_OK)
    {
        // A file that reads but does not write is read-only, whatever the error said.
        if (why == SaveTrouble::Failed)
            retryTrouble_ = SaveTrouble::ReadOnly;
        Log::Error("Key-value store {0}: cannot open for writing: {1}; opened read-only with {2} entries, "
                   "changes are kept in memory and saved once the file can be written",
                   path_.string(), message, rows.size());
        Load(rows);
        return SQLITE_OK;
    }
    // Nothing reads: a folder in its place, say. The file is never touched.
    Log::Error("Key-value store {0}: cannot open: {1}; the file is left as it is and values are kept in "
               "memory for this session (nothing could be read from it)",
               path_.string(), message);
    return SQLITE_OK;
}

bool KeyValueStore::RetryOpen()
{
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    StoreWriter::Connection db;
    std::vector<StoreRecovery::Row> onDisk;
    std::string message;
    if (ec || Open(path_, db, onDisk, message) != SQLITE_OK)
        return false;
    // Everything the session holds goes down, not only its changes: the file may not be the
    // one that was read.
    for (const auto& [key, value] : values_)
        Assign(pending_.changes, key, value);
    Log::Warning("Key-value store {0}: the file can be written again; {1} entries are saved", path_.string(),
                 values_.size());
    retryTrouble_ = SaveTrouble::None;
    writer_ = std::make_unique<StoreWriter>(std::move(db), path_);
    return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Inspect(const fs::path& dataDirectory)
{
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->OpenForInspection(dataDirectory);
    return store;
}

void KeyValueStore::OpenForInspection(const fs::path& dataDirectory)
{
    path_ = dataDirectory / kFileName;
    std::error_code ec;
    if (!fs::exists(path_, ec))
    {
        found_ = Found::NoStore;
        return;
    }
    // Without a journal the file was closed cleanly and reads as it lies, leaving no trace.
    const bool clean = !fs::exists(fs::path(path_) += "-wal", ec);
    StoreWriter::Connection db;
    std::vector<StoreRecovery::Row> rows;
    int rc = OpenReadOnly(path_, clean, db, rows, foundMessage_);
    if (rc != SQLITE_OK && !clean && !IsDamage(rc))
    {
        rows.clear();
        rc = OpenReadOnly(path_, true, db, rows, foundMessage_);
    }
    if (rc != SQLITE_OK)
    {
        found_ = Found::Damaged;
        rows = RescueRows(db.get(), path_);
    }
    db.reset();
    Load(rows);
}

void KeyValueStore::Load(const std::vector<StoreRecovery::Row>& rows)
{
    for (const auto& row : rows)
        values_.insert_or_assign(row.key, ValueOf(row));
    KeepUnreadable(rows);
}

void KeyValueStore::OpenMemory(const std::vector<StoreRecovery::Row>& rows)
{
    writer_.reset();
    Seed(rows);
}

// The rescued rows are on disk before play starts: the damaged file is only kept aside.
void KeyValueStore::Seed(const std::vector<StoreRecovery::Row>& rows)
{
    for (const auto& row : rows)
        Put(row.key, ValueOf(row));
    KeepUnreadable(rows);
    if (writer_ && !rows.empty())
    {
        Save();
        Flush();
    }
}

// Such a value is logged and handed out as bytes, so that its owner can keep it aside instead
// of taking the key as absent and overwriting it.
void KeyValueStore::KeepUnreadable(const std::vector<StoreRecovery::Row>& rows)
{
    for (const auto& row : rows)
    {
        if (!row.unreadable)
            continue;
        Log::Error(
            "Key-value store {0}: the value of \"{1}\" is not of the kind the store writes ({2} bytes); "
            "it is kept as it is for its owner",
            path_.string(), row.key, row.unreadable->size());
        unreadable_.insert_or_assign(row.key, *row.unreadable);
    }
}

std::optional<std::string> KeyValueStore::GetUnreadable(std::string_view key) const
{
    auto it = unreadable_.find(key);
    if (it == unreadable_.end())
        return std::nullopt;
    return it->second;
}

void KeyValueStore::Put(std::string_view key, StoreBatch::Value value)
{
    if (auto it = unreadable_.find(key); it != unreadable_.end())
        unreadable_.erase(it);
    if (writer_ || Retrying())
        Assign(pending_.changes, key, value);
    Assign(values_, key, std::move(value));
}

const StoreBatch::Value* KeyValueStore::Find(std::string_view key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string KeyValueStore::GetText(std::string_view key, std::string_view defaultValue) const
{
    const StoreBatch::Value* value = Find(key);
    return value && value->text ? *value->text : std::string(defaultValue);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    const StoreBatch::Value* value = Find(key);
    if (value && value->number && *value->number >= std::numeric_limits<int>::min() &&
        *value->number <= std::numeric_limits<int>::max())
        return static_cast<int>(*value->number);
    return defaultValue;
}

bool KeyValueStore::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

void KeyValueStore::SetText(std::string_view key, std::string_view value)
{
    SetText(key, std::string(value));
}

void KeyValueStore::SetText(std::string_view key, std::string&& value)
{
    Put(key, {std::make_shared<const std::string>(std::move(value)), std::nullopt});
}

void KeyValueStore::SetInt(std::string_view key, int value)
{
    Put(key, {nullptr, value});
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    if (auto bytes = unreadable_.find(key); bytes != unreadable_.end())
        unreadable_.erase(bytes);
    if (writer_ || Retrying())
        Assign(pending_.changes, key, std::nullopt);
}

void KeyValueStore::DeleteAll()
{
    values_.clear();
    unreadable_.clear();
    pending_ = {};
    pending_.clearFirst = writer_ != nullptr || Retrying();
}

bool KeyValueStore::Save()
{
    if (Retrying() && !RetryOpen())
        return false;
    if (!writer_)
        return true;
    StoreBatch batch = std::move(pending_);
    pending_ = {};
    const bool lastCommitted = writer_->Submit(std::move(batch));
    if (savesWaited_)
        writer_->WaitUntilWritten();
    return lastCommitted;
}

bool KeyValueStore::Flush()
{
    return writer_ ? writer_->Flush() : !Retrying();
}

KeyValueStore::SaveTrouble KeyValueStore::Trouble() const
{
    if (!writer_)
        return retryTrouble_;
    switch (writer_->LastFailure())
    {
    case StoreWriter::Failure::None:
        return SaveTrouble::None;
    case StoreWriter::Failure::NoSpace:
        return SaveTrouble::NoSpace;
    case StoreWriter::Failure::Other:
        break;
    }
    return SaveTrouble::Failed;
}

std::string KeyValueStore::IntegrityCheck()
{
    if (!writer_)
        return "ok";
    Flush();
    return writer_->IntegrityCheck();
}

std::string KeyValueStore::IntegrityCheck(const fs::path& file)
{
    sqlite3* db = nullptr;
    std::string result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
                             ? RunIntegrityCheck(db)
                             : std::string(db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close_v2(db);
    return result;
}
