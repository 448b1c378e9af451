#pragma once
// Group commit: request threads queue records and wait; a committer thread takes everything queued
// and writes it in one transaction, then wakes the writers with their outcome. Under load a transaction
// carries as many records as arrived during the previous one, so the cost of a commit is shared. A store
// whose database takes several writers at once (PostgreSQL) runs several committers, each on its own
// connection, so one commit's flush to disk does not hold the next batch.

#include "tools/services_server/server_store.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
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
    /// Transactions committed and the records they carried, so far.
    CommitCounts Counts() const { return {commits_.load(), records_.load()}; }

private:
    struct Pending {
        StoredRecord record;
        StoreResult result = StoreResult::Failed;
        std::binary_semaphore done{0}; // released once, by the committer, when `result` is set
    };
    void Run(const WriteBatch& write, bool housekeeper);

    std::vector<WriteBatch> writers_;
    Housekeeping housekeeping_;
    std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending*> queue_;
    int idleCommitters_ = 0;
    bool stopping_ = false;
    std::atomic<long long> commits_{0}, records_{0};
    std::vector<std::thread> threads_;
};

} // namespace services::server::detail
