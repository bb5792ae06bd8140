#include "engine/storage/StoreWriter.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SqliteQueries.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace
{
// Another program holding the file (a records dump, say) is waited for on this thread, not
// reported as a failure.
constexpr int kBusyTimeoutMs = 2000;

// A page has no threads to spare: there each batch is committed within the call that hands it over.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

// A statement prepared for one commit and finalized when it ends.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ready() const { return stmt_ != nullptr; }
    // Binds the key and the text or the integer of `value` (none for a delete), runs, resets.
    bool Run(const std::string& key, const StoreBatch::Value* value)
    {
        sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value && value->text)
            // A null pointer would bind SQL NULL, so empty texts always point somewhere.
            sqlite3_bind_text(stmt_, 2, value->text->empty() ? "" : value->text->data(),
                              static_cast<int>(value->text->size()), SQLITE_STATIC);
        else if (value && value->number)
            sqlite3_bind_int64(stmt_, 2, *value->number);
        bool done = sqlite3_step(stmt_) == SQLITE_DONE;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return done;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};
} // namespace

void StoreWriter::CloseConnection::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

StoreWriter::StoreWriter(Connection db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file))
{
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if (kWriterThread)
        thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter()
{
    {
        std::unique_lock lock(mutex_);
        if (failed_ && !queued_)
            queued_ = std::move(failed_);
        failed_.reset();
        stopping_ = true;
        if (!kWriterThread && queued_)
            WriteQueued(lock);
    }
    if (kWriterThread)
    {
        wake_.notify_one();
        thread_.join();
    }
    if (failed_)
        Log::Error("Key-value store {0}: closed with changes that could not be written; they are lost",
                   file_.string());
}

bool StoreWriter::Submit(StoreBatch batch)
{
    bool lastCommitted;
    {
        std::unique_lock lock(mutex_);
        lastCommitted = !failed_;
        if (batch.Empty() && !failed_)
            return true;
        if (failed_)
        {
            batch = StoreBatch::Merge(std::move(*failed_), std::move(batch));
            failed_.reset();
        }
        queued_ = queued_ ? StoreBatch::Merge(std::move(*queued_), std::move(batch)) : std::move(batch);
        if (!kWriterThread)
        {
            WriteQueued(lock);
            return lastCommitted;
        }
    }
    wake_.notify_one();
    return lastCommitted;
}

bool StoreWriter::Flush()
{
    std::unique_lock lock(mutex_);
    if (failed_ && !queued_)
    {
        queued_ = std::move(failed_);
        failed_.reset();
        wake_.notify_one();
    }
    return WaitIdle(lock);
}

bool StoreWriter::WaitUntilWritten()
{
    std::unique_lock lock(mutex_);
    return WaitIdle(lock);
}

bool StoreWriter::WaitIdle(std::unique_lock<std::mutex>& lock)
{
    if (!kWriterThread && queued_)
        WriteQueued(lock);
    idle_.wait(lock, [this] { return !queued_ && !writing_; });
    return !failed_;
}

std::string StoreWriter::IntegrityCheck()
{
    std::lock_guard lock(connectionMutex_);
    return RunIntegrityCheck(db_.get());
}

void StoreWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        wake_.wait(lock, [this] { return queued_ || stopping_; });
        if (!queued_)
            return;
        WriteQueued(lock);
    }
}

void StoreWriter::WriteQueued(std::unique_lock<std::mutex>& lock)
{
    StoreBatch batch = std::move(*queued_);
    queued_.reset();
    writing_ = true;
    lock.unlock();
    const Failure failure = Commit(batch);
    const bool committed = failure == Failure::None;
    // Large texts are freed here, not while the game thread may wait for the lock.
    if (committed)
    {
        batch = {};
        PersistDataDirectory();
    }
    lock.lock();
    writing_ = false;
    lastFailure_ = failure;
    if (!committed)
    {
        if (queued_)
            queued_ = StoreBatch::Merge(std::move(batch), std::move(*queued_));
        else
            failed_ = std::move(batch);
    }
    idle_.notify_all();
}

StoreWriter::Failure StoreWriter::LastFailure()
{
    std::lock_guard lock(mutex_);
    return lastFailure_;
}

StoreWriter::Failure StoreWriter::Commit(const StoreBatch& batch)
{
    std::lock_guard lock(connectionMutex_);
    if (Execute("BEGIN IMMEDIATE") && Apply(batch) && Execute("COMMIT"))
        return Failure::None;
    // SQLite does not always keep the system's error of a failed write; this thread's errno does.
    int systemError = sqlite3_system_errno(db_.get());
    systemError = systemError != 0 ? systemError : errno;
    const Failure failure = FailureOf(sqlite3_extended_errcode(db_.get()), systemError);
    std::string reason = sqlite3_errmsg(db_.get());
    if (failure == Failure::NoSpace)
        reason += std::string(" (") + std::strerror(systemError) + ")";
    Log::Error(
        "Key-value store {0}: saving failed: {1}{2}; the changes are kept and written with the next save",
        file_.string(), reason,
        failure == Failure::NoSpace ? ", the disk is full or the file-size limit is reached" : "");
    // Some errors (a full disk, an I/O error) have rolled the transaction back already.
    if (!sqlite3_get_autocommit(db_.get()))
        Execute("ROLLBACK");
    return failure;
}

// A file-size limit reaches SQLite as a failed write (EFBIG), a full disk as SQLITE_FULL or ENOSPC.
StoreWriter::Failure StoreWriter::FailureOf(int code, int systemError)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL ||
        (primary == SQLITE_IOERR && (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT)))
        return Failure::NoSpace;
    return Failure::Other;
}

bool StoreWriter::Apply(const StoreBatch& batch)
{
    sqlite3* db = db_.get();
    if (batch.clearFirst && !Execute("DELETE FROM kv"))
        return false;
    Statement setText(db, R"(INSERT OR REPLACE INTO kv ("key", "text", "int") VALUES (?1, ?2, NULL))");
    Statement setInt(db, R"(INSERT OR REPLACE INTO kv ("key", "text", "int") VALUES (?1, NULL, ?2))");
    Statement remove(db, R"(DELETE FROM kv WHERE "key" = ?1)");
    if (!setText.Ready() || !setInt.Ready() || !remove.Ready())
        return false;
    for (const auto& [key, value] : batch.changes)
    {
        Statement& statement = !value ? remove : value->text ? setText : setInt;
        if (!statement.Run(key, value ? &*value : nullptr))
            return false;
    }
    return true;
}

bool StoreWriter::Execute(const char* sql)
{
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
