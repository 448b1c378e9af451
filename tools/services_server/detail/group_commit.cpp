/*
 * Gathers records from many threads into shared transactions. `Add` and `Submit` push onto one
 * queue under `mutex_`; each committer thread loops in `Run`, taking a batch, writing it with the
 * lock released, then handing out outcomes through `Pending::Finish`. The in-flight counters, also
 * under the lock, let `MayStart` hold back a further committer until enough records wait. On
 * stopping, new records are refused but queued ones are still written.
 */
#include "tools/services_server/detail/group_commit.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <unordered_set>

namespace services::server::detail {

GroupCommitter::GroupCommitter(std::vector<WriteBatch> writers, Housekeeping housekeeping, int maxBatch)
    : writers_(std::move(writers)), housekeeping_(std::move(housekeeping)),
      maxBatch_(static_cast<std::size_t>(maxBatch > 0 ? maxBatch : 1)) {
    // Only the first committer does the housekeeping, so it never runs twice at once.
    for (std::size_t i = 0; i < writers_.size(); ++i)
        threads_.emplace_back([this, i] {
            pthread_setname_np(pthread_self(), "committer");
            Run(writers_[i], i == 0);
        });
}

GroupCommitter::~GroupCommitter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void GroupCommitter::Pending::Wait() {
    // The kernel sleeps only if `done` is still 0, so a `Finish` between the load and the call is
    // not missed. The loop covers wake-ups for other reasons.
    while (done.load(std::memory_order_acquire) == 0)
        syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&done), FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr,
                0);
}

void GroupCommitter::Pending::Finish(StoreResult outcome) {
    if (then) {
        // The callback is moved out first because `delete this` destroys the member holding it.
        std::function<void(StoreResult)> call = std::move(then);
        delete this;
        call(outcome);
        return;
    }
    result = outcome;
    // The writer may return and free this the moment `done` is set: the address is only used, not read.
    auto* word = reinterpret_cast<std::uint32_t*>(&done);
    // Storing before waking matters: a writer woken while `done` is still 0 would sleep again with
    // no further wake to come. Release pairs with the acquire in `Wait`, making `result` visible.
    done.store(1, std::memory_order_release);
    syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

StoreResult GroupCommitter::Add(StoredRecord record) {
    // Lives on this stack while the queue points at it, which holds because `Wait` returns only
    // after `Finish` has set `done`.
    Pending pending{std::move(record)};
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return StoreResult::Failed;
        queue_.push_back(&pending);
        // A committer that is busy takes the record with its next batch: waking it would be wasted.
        if (idleCommitters_ > 0 && MayStart()) queued_.notify_one();
    }
    pending.Wait();
    return pending.result;
}

void GroupCommitter::Submit(StoredRecord record, std::function<void(StoreResult)> then) {
    auto pending = std::make_unique<Pending>();
    pending->record = std::move(record);
    pending->then = std::move(then);
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(pending.release());
            if (idleCommitters_ > 0 && MayStart()) queued_.notify_one();
            return;
        }
    }
    // Runs after the lock is released, so `then` may call back into the committer without
    // deadlock.
    pending.release()->Finish(StoreResult::Failed);
}

bool GroupCommitter::MayStart() const {
    // Compares the queue with the average batch in flight, without dividing: two transactions
    // carrying 30 records need 15 queued (15 * 2 >= 30); 14 are not enough.
    return !queue_.empty() && (inFlight_ == 0 || queue_.size() * inFlight_ >= inFlightRecords_);
}

void GroupCommitter::Run(const WriteBatch& write, bool housekeeper) {
    using Clock = std::chrono::steady_clock;
    auto nextHousekeeping = Clock::now();
    std::vector<Pending*> batch;
    std::vector<StoredRecord*> unique;
    std::vector<std::size_t> uniqueAt;
    std::vector<StoreResult> results;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            ++idleCommitters_;
            // The one-second limit lets housekeeping come round even when no records arrive.
            queued_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_ || MayStart(); });
            --idleCommitters_;
            // Writers already queued are committed even when stopping, so none waits forever.
            if (queue_.empty() && stopping_) return;
            // Tested again because the wait may have timed out with a queue still too short to
            // start on.
            if (stopping_ || MayStart())
                while (!queue_.empty() && batch.size() < maxBatch_) {
                    batch.push_back(queue_.front());
                    queue_.pop_front();
                }
            inFlight_ += !batch.empty();
            inFlightRecords_ += batch.size();
        }
        if (housekeeper && Clock::now() >= nextHousekeeping) {
            if (housekeeping_) housekeeping_();
            nextHousekeeping = Clock::now() + std::chrono::hours(1);
        }
        if (batch.empty()) continue;

        // A key repeated inside one batch is written once; its repeats share the first one's outcome.
        unique.clear();
        // Maps each batch position to its place in `unique`, SIZE_MAX marking a repeat: keys A, B,
        // A and an empty one give 0, 1, SIZE_MAX, 2. Records without a key are never merged.
        uniqueAt.assign(batch.size(), 0);
        std::unordered_set<std::string_view> keys;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const std::string& key = batch[i]->record.idempotencyKey;
            if (!key.empty() && !keys.insert(key).second) {
                uniqueAt[i] = SIZE_MAX;
                continue;
            }
            uniqueAt[i] = unique.size();
            unique.push_back(&batch[i]->record);
        }
        results.assign(unique.size(), StoreResult::Stored);
        bool ok = write(unique, results);
        if (ok) {
            ++commits_;
            records_ += static_cast<long long>(unique.size());
        }
        std::vector<bool> alone;
        if (!ok && unique.size() > 1) {
            // One record the database refuses must not take the others down with it: retry each alone.
            alone.assign(unique.size(), false);
            for (std::size_t i = 0; i < unique.size(); ++i)
                alone[i] = write(std::span(&unique[i], 1), std::span(&results[i], 1));
        }
        {
            // This committer takes the next batch itself when it may: no one need be woken for it.
            std::lock_guard lock(mutex_);
            // Lowered by the whole batch, repeats included, to match what was added when it was
            // taken.
            --inFlight_;
            inFlightRecords_ -= batch.size();
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            StoreResult result = uniqueAt[i] == SIZE_MAX ? StoreResult::Duplicate : results[uniqueAt[i]];
            // The 0 for a repeat is only a placeholder; the next line tests for SIZE_MAX before
            // reading `alone[at]`.
            std::size_t at = uniqueAt[i] == SIZE_MAX ? 0 : uniqueAt[i];
            bool committed = ok || (!alone.empty() && uniqueAt[i] != SIZE_MAX && alone[at]);
            // The `Pending` may be gone once this returns, so nothing may read it, or the `unique`
            // pointers into it, afterwards.
            batch[i]->Finish(committed ? result : StoreResult::Failed);
        }
        batch.clear();
    }
}

} // namespace services::server::detail
