#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/StoreRecovery.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
KeyValueStore* g_shared = nullptr;

const char* const kStatementText[] = {
    R"(SELECT "text", "int" FROM kv WHERE "key" = ?1)",
    R"(INSERT OR REPLACE INTO kv ("key", "text", "int") VALUES (?1, ?2, NULL))",
    R"(INSERT OR REPLACE INTO kv ("key", "text", "int") VALUES (?1, NULL, ?2))",
    R"(DELETE FROM kv WHERE "key" = ?1)",
    "DELETE FROM kv",
    "BEGIN",
    "COMMIT",
};

bool IsDamage(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement of one text column and joins its rows with `separator`.
int QueryLines(sqlite3* db, const char* sql, std::string& out, const char* separator = "; ")
{
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out += (out.empty() ? "" : separator) + std::string(text ? text : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string RunIntegrityCheck(sqlite3* db)
{
    std::string result;
    if (QueryLines(db, "PRAGMA integrity_check", result, "\n") != SQLITE_OK)
        result += (result.empty() ? "" : "\n") + std::string(sqlite3_errmsg(db));
    return result;
}

// Resets a cached statement when a call leaves, whatever the path.
struct StatementReset
{
    sqlite3_stmt* stmt;
    ~StatementReset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A null pointer would bind SQL NULL, so empty texts always point somewhere.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

void BindKey(sqlite3_stmt* stmt, std::string_view key)
{
    BindText(stmt, 1, key);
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
    OpenMemory({});
}

KeyValueStore::KeyValueStore()
{
    OpenMemory({});
}

KeyValueStore::~KeyValueStore()
{
    if (g_shared == this)
        g_shared = nullptr;
    Close();
}

KeyValueStore& KeyValueStore::Shared()
{
    if (g_shared)
        return *g_shared;
    static KeyValueStore memoryStore;
    return memoryStore;
}

void KeyValueStore::SetShared(KeyValueStore* store)
{
    g_shared = store;
}

void KeyValueStore::OpenFile()
{
    std::string message;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = Configure(message);
    else
        message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (rc == SQLITE_OK)
    {
        persistent_ = true;
        return;
    }
    // The journal of a damaged file stays with it: no checkpoint into it, no deleting it.
    if (db_)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::vector<StoreRecovery::Row> rows = StoreRecovery::ReadableRows(db_);
    Close();
    if (!IsDamage(rc))
    {
        Log::Error("Key-value store {0}: cannot open: {1}; the file is left as it is and values are kept in "
                   "memory for this session ({2} entries read from it)",
                   path_.string(), message, rows.size());
        OpenMemory(rows);
        return;
    }

    std::string moveError;
    std::optional<fs::path> aside = StoreRecovery::MoveAside(path_, moveError);
    if (!aside)
    {
        Log::Error("Key-value store {0}: damaged ({1}) and {2}; values are kept in memory for this session",
                   path_.string(), message, moveError);
        OpenMemory(rows);
        return;
    }
    movedAside_ = *aside;
    Log::Error("Key-value store {0}: damaged ({1}); moved to {2}, {3} readable entries carried over",
               path_.string(), message, movedAside_.string(), rows.size());
    rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = Configure(message);
    if (rc != SQLITE_OK)
    {
        ReportError("creating a new file");
        Close();
        OpenMemory(rows);
        return;
    }
    persistent_ = true;
    Seed(rows);
}

void KeyValueStore::OpenMemory(const std::vector<StoreRecovery::Row>& rows)
{
    persistent_ = false;
    std::string message;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        Configure(message) != SQLITE_OK)
    {
        ReportError("opening in memory");
        Close();
        return;
    }
    Seed(rows);
}

void KeyValueStore::Seed(const std::vector<StoreRecovery::Row>& rows)
{
    if (rows.empty())
        return;
    for (const auto& row : rows)
    {
        if (row.text)
            SetText(row.key, *row.text);
        else if (row.number && *row.number >= std::numeric_limits<int>::min() &&
                 *row.number <= std::numeric_limits<int>::max())
            SetInt(row.key, static_cast<int>(*row.number));
    }
    Save();
}

int KeyValueStore::Configure(std::string& message)
{
    auto failed = [&](int rc)
    {
        message = sqlite3_errmsg(db_);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };
    std::string mode;
    // The first statement reads the header, so a file that is not a database fails here.
    if (int rc = QueryLines(db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK)
        return failed(sqlite3_extended_errcode(db_));
    if (mode != "wal" && mode != "memory")
        Log::Warning("Key-value store {0}: journal mode is {1}, not wal", path_.string(), mode);
    // FULL: each Save() waits until its commit is on the disk. NORMAL already survives a kill
    // of the process, but a phone losing power or the system dying right after the game went
    // to the background could still undo that Save(). Saves are rare (background and quit),
    // so the one sync they cost is worth it.
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_,
                     R"(CREATE TABLE IF NOT EXISTS kv ("key" TEXT PRIMARY KEY, "text" TEXT, "int" INTEGER))",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(sqlite3_extended_errcode(db_));
    // A damaged page found now is rescued at once instead of being read as missing keys later.
    std::string check;
    if (QueryLines(db_, "PRAGMA quick_check(5)", check) != SQLITE_OK)
        return failed(sqlite3_extended_errcode(db_));
    if (check != "ok")
    {
        message = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }
    if (sqlite3_db_readonly(db_, "main") == 1)
    {
        message = "the file is read-only";
        return SQLITE_READONLY;
    }
    for (int i = 0; i < StatementCount; ++i)
        if (sqlite3_prepare_v3(db_, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK)
            return failed(sqlite3_extended_errcode(db_));
    if (!BeginTransaction())
        return failed(sqlite3_extended_errcode(db_));
    return SQLITE_OK;
}

bool KeyValueStore::BeginTransaction()
{
    sqlite3_stmt* stmt = statements_[Begin];
    StatementReset reset{stmt};
    return sqlite3_step(stmt) == SQLITE_DONE;
}

void KeyValueStore::Close()
{
    for (auto& stmt : statements_)
    {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    // Closing with the transaction open rolls back whatever was not saved.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::ReportError(std::string_view what) const
{
    std::string where = path_.empty() ? std::string("(memory)") : path_.string();
    Log::Error("Key-value store {0}: {1} failed: {2}", where, what, db_ ? sqlite3_errmsg(db_) : "not open");
}

std::string KeyValueStore::GetText(std::string_view key, std::string_view defaultValue)
{
    if (!db_)
        return std::string(defaultValue);
    sqlite3_stmt* stmt = statements_[Get];
    StatementReset reset{stmt};
    BindKey(stmt, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_TEXT)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        ReportError("reading \"" + std::string(key) + "\"");
    return std::string(defaultValue);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue)
{
    if (!db_)
        return defaultValue;
    sqlite3_stmt* stmt = statements_[Get];
    StatementReset reset{stmt};
    BindKey(stmt, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 1) == SQLITE_INTEGER)
    {
        sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        ReportError("reading \"" + std::string(key) + "\"");
    return defaultValue;
}

bool KeyValueStore::HasKey(std::string_view key)
{
    if (!db_)
        return false;
    sqlite3_stmt* stmt = statements_[Get];
    StatementReset reset{stmt};
    BindKey(stmt, key);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

bool KeyValueStore::RunWrite(Statement which, std::string_view key, const std::string_view* text,
                             const int* number)
{
    if (!db_)
        return false;
    sqlite3_stmt* stmt = statements_[which];
    StatementReset reset{stmt};
    if (which != DeleteEverything)
        BindKey(stmt, key);
    if (text)
        BindText(stmt, 2, *text);
    if (number)
        sqlite3_bind_int(stmt, 2, *number);
    if (sqlite3_step(stmt) == SQLITE_DONE)
        return true;
    ReportError(which == DeleteEverything ? std::string("deleting all keys")
                                          : "writing \"" + std::string(key) + "\"");
    // Some errors (a full disk, an I/O error) roll back the whole transaction.
    if (sqlite3_get_autocommit(db_))
    {
        Log::Error("Key-value store {0}: the changes since the last save were dropped", path_.string());
        BeginTransaction();
    }
    return false;
}

void KeyValueStore::SetText(std::string_view key, std::string_view value)
{
    RunWrite(SetTextValue, key, &value, nullptr);
}

void KeyValueStore::SetInt(std::string_view key, int value)
{
    RunWrite(SetIntValue, key, nullptr, &value);
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    RunWrite(Delete, key, nullptr, nullptr);
}

void KeyValueStore::DeleteAll()
{
    RunWrite(DeleteEverything, {}, nullptr, nullptr);
}

bool KeyValueStore::Save()
{
    if (!db_)
        return false;
    sqlite3_stmt* stmt = statements_[Commit];
    bool committed;
    {
        StatementReset reset{stmt};
        committed = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (!committed)
    {
        ReportError("saving");
        // A busy or failed commit can leave the transaction open; then the changes wait for the next Save().
        if (!sqlite3_get_autocommit(db_))
            return false;
    }
    if (!BeginTransaction())
        ReportError("starting a transaction");
    return committed;
}

std::string KeyValueStore::IntegrityCheck()
{
    return db_ ? RunIntegrityCheck(db_) : "not open";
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
