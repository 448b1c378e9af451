#pragma once
// Group commit: request threads queue records and wait; a committer thread takes everything queued
// and writes it in one transaction, then wakes the writers with their outcome. Under load a transaction
// carries as many records as arrived during the previous one, so the cost of a commit is shared. A store
// whose database takes several writers at once (PostgreSQL) runs several committers, each on its own
// connection, so one commit's flush to disk does not hold the next batch. A further committer starts only
// once the queue holds as many records as a transaction in flight: a transaction costs the database far
// more than a record in it, so small batches side by side would spend its CPU on commits, while one in
// flight and the next filling keeps both the commits and the wait for them few.

#include "tools/services_server/server_store.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace services::server::detail {

/// The committer thread of a store.
class GroupCommitter {
public:
    /// Writes one batch in one transaction: fills `results` (Stored or Duplicate per record) and returns
    /// true once committed, false (nothing stored) when the transaction failed.
    using WriteBatch =
        std::function<bool(std::span<StoredRecord* const> records, std::span<StoreResult> results)>;
    /// Housekeeping the committer runs between batches about once an hour (retention).
    using Housekeeping = std::function<void()>;

    /// One committer thread per entry of `writers` (each with a connection of its own).
    GroupCommitter(std::vector<WriteBatch> writers, Housekeeping housekeeping, int maxBatch);
    ~GroupCommitter();
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    /// Queues a record and waits until its batch has committed (or failed).
    StoreResult Add(StoredRecord record);
    /// Queues a record and returns at once; `then` runs with the outcome on a committer thread once its
    /// batch is decided (at once, on the caller's thread, when the committer is stopping). Every record
    /// queued gets its call, so a caller may count on it.
    void Submit(StoredRecord record, std::function<void(StoreResult)> then);
    /// Transactions committed and the records they carried, so far.
    CommitCounts Counts() const { return {commits_.load(), records_.load()}; }

private:
    /// One writer's record and, once its batch is decided, the outcome. The writer sleeps on `done`
    /// at once: a commit lasts far longer than spinning would pay off (a semaphore spins and yields first).
    /// A submitted record instead carries `then` and is owned by the queue until it is called.
    struct Pending {
        StoredRecord record;
        StoreResult result = StoreResult::Failed;
        std::atomic<std::uint32_t> done{0}; // set once, by the committer, after `result`
        std::function<void(StoreResult)> then;
        void Wait();
        void Finish(StoreResult outcome);
    };
    void Run(const WriteBatch& write, bool housekeeper);
    /// Whether a committer may take the queue now (under `mutex_`).
    bool MayStart() const;

    std::vector<WriteBatch> writers_;
    Housekeeping housekeeping_;
    std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending*> queue_;
    int idleCommitters_ = 0;
    std::size_t inFlight_ = 0;        // transactions being written
    std::size_t inFlightRecords_ = 0; // and the records they carry
    bool stopping_ = false;
    std::atomic<long long> commits_{0}, records_{0};
    std::vector<std::thread> threads_;
};

} // namespace services::server::detail
