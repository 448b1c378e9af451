#pragma once
// Group commit: request threads queue records and wait; one committer thread takes everything queued
// and writes it in one transaction, then wakes the writers with their outcome. Under load a transaction
// carries as many records as arrived during the previous one, so the cost of a commit is shared.

#include "tools/services_server/server_store.h"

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

    GroupCommitter(WriteBatch write, Housekeeping housekeeping, int maxBatch);
    ~GroupCommitter();
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    /// Queues a record and waits until its batch has committed (or failed).
    StoreResult Add(StoredRecord record);

private:
    struct Pending {
        StoredRecord record;
        StoreResult result = StoreResult::Failed;
        bool done = false;
    };
    void Run();

    WriteBatch write_;
    Housekeeping housekeeping_;
    std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable committed_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace services::server::detail
