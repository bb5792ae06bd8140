#pragma once
// Commits the key-value store's changes on a thread of its own, so the game never waits for
// the disk. Each batch is written in one transaction with a full sync, in the order handed over.
// Batches handed over while one is being written are merged (the newest value of a key wins),
// so a slow disk never builds a queue. A batch that fails is logged and kept, and goes to the
// disk together with the next one. Where there are no threads (a browser page) the same commits
// run within Submit(), Flush() and the destructor instead.
#include "engine/storage/StoreBatch.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

class StoreWriter
{
public:
    // Why the last commit failed. A full disk and a file-size limit are the same to the player:
    // nothing more can be written until space is freed.
    enum class Failure
    {
        None,
        NoSpace,
        Other,
    };

    struct CloseConnection
    {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;

    // Takes over `db`, an open connection set up for the store's table; `file` names it in logs.
    StoreWriter(Connection db, std::filesystem::path file);
    // Writes everything handed over (a failed batch gets one more try), then closes the file.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Hands `batch` over and returns at once. False when the last commit failed: its changes
    // are not on disk yet and go along with this batch.
    bool Submit(StoreBatch batch);
    // Waits until everything handed over is on disk, trying a failed batch once more. False
    // when some of it could not be written.
    bool Flush();
    // Waits until everything handed over has been tried once; a failed batch is kept for the
    // next Submit(), not tried again. False when it failed.
    bool WaitUntilWritten();
    // SQLite's integrity check of the file, run between commits.
    std::string IntegrityCheck();
    // How the last commit ended; None once a later one succeeded.
    Failure LastFailure();

private:
    void Run();
    // Writes what is queued where no thread does, then waits for the writer to be idle.
    bool WaitIdle(std::unique_lock<std::mutex>& lock);
    // Commits what is queued with `lock` released meanwhile, and keeps it when that fails.
    void WriteQueued(std::unique_lock<std::mutex>& lock);
    // One transaction; logs and says why when SQLite refuses any part of it.
    Failure Commit(const StoreBatch& batch);
    static Failure FailureOf(int code, int systemError);
    bool Apply(const StoreBatch& batch);
    bool Execute(const char* sql);

    Connection db_;
    std::filesystem::path file_;
    // Held while the connection is in use, so diagnostics never interleave with a commit.
    std::mutex connectionMutex_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<StoreBatch> queued_;
    // The last batch that could not be committed, waiting for the next save; never set while
    // another batch is queued.
    std::optional<StoreBatch> failed_;
    Failure lastFailure_ = Failure::None;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
