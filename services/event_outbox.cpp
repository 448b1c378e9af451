/*
 * Keeps outgoing records in the preference store until a server confirms them, and sends them a
 * few at a time. Add appends, trims, stores and then drains; each reply comes back through
 * Finished, which removes a delivered record and drains again, so one success pulls the next
 * record along. The list of keys in flight keeps a record from being posted twice at once. A
 * generation number ties each reply to the outbox that sent it, so replies from before a Forget
 * change nothing.
 */
#include "services/event_outbox.h"

#include "engine/core/log.h"
#include "engine/device/reachability.h"
#include "engine/net/http.h"
#include "engine/net/json.h"
#include "engine/net/secrets.h"
#include "services/net_manager.h"
#include "services/net_monobehavior.h"
#include "toolkit/rw_player_prefs.h"

#include <algorithm>
#include <random>
#include <thread>

namespace services {

using RW::Tools::RWPlayerPrefs;

namespace {

// The flag sits beside the outbox so that replacing the whole slot also makes the next Instance()
// load again.
struct OutboxSlot {
    EventOutbox outbox;
    bool loaded = false;
};

OutboxSlot& Slot() {
    static OutboxSlot slot;
    return slot;
}

// Lives outside the slot because it must survive the slot's replacement.
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

// Wall-clock time, since the stamps are stored and compared in later runs, where a steady clock's
// values would mean nothing.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Looked up at each send, so a stored event log record goes to the address of the current run.
std::string TargetOf(const OutboxRecord& record) {
    return record.url.empty() ? TQNetWork::NetManager::Instance().uri : record.url;
}

} // namespace

EventOutbox& EventOutbox::Instance() {
    OutboxSlot& slot = Slot();
    if (!std::exchange(slot.loaded, true)) {
        slot.outbox.generation_ = Generation();
        slot.outbox.Load();
    }
    return slot.outbox;
}

// The count goes up first, so a post made under generation 0 finds 1 when its reply arrives and is
// ignored. Its record, if stored, is read again by the next Instance() and sent with the same key.
void EventOutbox::Forget() {
    ++Generation();
    Slot() = OutboxSlot{};
}

std::string EventOutbox::NewIdempotencyKey() {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(NowMs())};
    std::uint64_t high = random(), low = random();
    // Bits 12 to 15 of the high word are printed as digit 12, the first of the third group, which
    // therefore reads 4.
    high = (high & ~0xF000ull) | 0x4000ull;               // version 4
    // The top two bits become 10, so the first digit of the fourth group is 8, 9, a or b.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48); // variant 10xx
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        const std::uint64_t word = i < 16 ? high : low;
        // Takes digits from the top of each word down: digit 0 shifts by 60, digit 15 by 0, and
        // digit 16 starts the low word at 60 again. Dashes after digits 7, 11, 15 and 19 give
        // groups of 8-4-4-4-12.
        text += kHex[(word >> (60 - 4 * (i % 16))) & 0xF];
        if (i == 7 || i == 11 || i == 15 || i == 19) text += '-';
    }
    return text;
}

void EventOutbox::Load() {
    if (!RWPlayerPrefs::HasKey(kStoreKey)) return;
    std::optional<engine::Json> doc = engine::ParseJson(RWPlayerPrefs::GetString(kStoreKey), kStoreKey);
    // Points into `doc`, which has to outlive the loop below.
    const engine::Json* list =
        doc && doc->is_object() && doc->contains("records") ? &(*doc)["records"] : nullptr;
    if (list == nullptr || !list->is_array()) {
        engine::Log::Warning("Event outbox: the stored outbox is unreadable; its records are dropped");
        RWPlayerPrefs::DeleteKey(kStoreKey);
        return;
    }
    std::size_t unreadable = 0;
    for (const engine::Json& item : *list) {
        OutboxRecord record;
        // Key, creation time and body are required; address and key flag may be absent because
        // Store leaves them out at their defaults. One bad record is skipped without losing the
        // rest.
        try {
            record.idempotencyKey = item.at("key").get<std::string>();
            record.url = item.value("url", std::string());
            record.requireKey = item.value("keyed", false);
            record.createdMs = item.at("created").get<std::int64_t>();
            record.body = item.at("body").get<std::string>();
        } catch (const engine::Json::exception&) {
            ++unreadable;
            continue;
        }
        records_.push_back(std::move(record));
    }
    if (unreadable > 0)
        engine::Log::Warning("Event outbox: dropped ", unreadable, " unreadable stored records");
    const std::size_t before = records_.size();
    Trim();
    if (records_.size() != before || unreadable > 0) Store(false);
}

void EventOutbox::Trim() {
    const std::int64_t oldest =
        NowMs() - std::chrono::duration_cast<std::chrono::milliseconds>(kMaxAge).count();
    const std::size_t before = records_.size();
    // A record in flight is spared whatever its age, as its reply may still confirm it.
    std::erase_if(records_, [&](const OutboxRecord& r) {
        return r.createdMs < oldest &&
               std::find(inFlight_.begin(), inFlight_.end(), r.idempotencyKey) == inFlight_.end();
    });
    if (const std::size_t old = before - records_.size(); old > 0)
        engine::Log::Warning("Event outbox: dropped ", old, " records older than 7 days, unsent");
    if (records_.size() > kMaxRecords) {
        const std::size_t over = records_.size() - kMaxRecords;
        // New records join at the back, so the front holds the oldest: with 503 records the first
        // 3 go.
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(over));
        engine::Log::Warning("Event outbox: full at ", kMaxRecords, " records; dropped the oldest ", over,
                             " unsent");
    }
}

void EventOutbox::Store(bool flush) {
    // An empty outbox is stored as no key at all, which Load takes as nothing to read.
    if (records_.empty()) {
        if (RWPlayerPrefs::HasKey(kStoreKey)) RWPlayerPrefs::DeleteKey(kStoreKey);
        if (flush) RWPlayerPrefs::Save();
        return;
    }
    engine::Json list = engine::Json::array();
    for (const OutboxRecord& r : records_) {
        engine::Json item{{"key", r.idempotencyKey}, {"created", r.createdMs}, {"body", r.body}};
        if (!r.url.empty()) item["url"] = r.url;
        if (r.requireKey) item["keyed"] = true;
        list.push_back(std::move(item));
    }
    engine::Json doc{{"records", std::move(list)}};
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw and the outbox
    // would not be stored.
    RWPlayerPrefs::SetString(kStoreKey, doc.dump(-1, ' ', false, engine::Json::error_handler_t::replace),
                             flush);
}

void EventOutbox::Add(std::string body, std::string url, bool requireKey) {
    records_.push_back({NewIdempotencyKey(), std::move(url), requireKey, NowMs(), std::move(body)});
    // Trimmed before storing, so the stored list keeps to the limits, and stored before draining,
    // so the record is kept before its first send.
    Trim();
    // The frame's store commit, on the store's worker, puts it on disk: the frame loop waits for no fsync.
    Store(false);
    Drain();
}

// Goes through the records oldest first. One that cannot go now is passed over, so an unreachable
// address does not hold up records for another.
void EventOutbox::Drain() {
    bool offlineLogged = false;
    for (const OutboxRecord& record : records_) {
        if (inFlight_.size() >= kMaxInFlight) break;
        if (std::find(inFlight_.begin(), inFlight_.end(), record.idempotencyKey) != inFlight_.end()) continue;
        const std::string url = TargetOf(record);
        if (url.empty()) continue; // the event log's address comes with the event log's start
        if (!engine::Device::IsReachable(url)) {
            if (!std::exchange(offlineLogged, true))
                engine::Log::Warning(engine::Secrets::RedactUrl(url), ": offline, not sent (",
                                     records_.size(), " records wait in the outbox)");
            continue;
        }
        // The callback gets copies of the key and generation, because the record may have moved or
        // gone from the vector by the time the reply comes.
        const std::string key = record.idempotencyKey;
        const std::uint64_t generation = generation_;
        engine::HttpRequest request = NetMonobehavior::Post(
            url, record.body, record.requireKey,
            [key, generation](const engine::HttpResponse& response) {
                if (generation != Generation()) return;
                Instance().Finished(key, response.IsSuccess());
            },
            key);
        if (request.Done()) continue; // refused before it started; it waits for the next contact
        inFlight_.push_back(key);
    }
}

void EventOutbox::Finished(const std::string& idempotencyKey, bool delivered) {
    // Freed first, so that the drain below can use the place. A failure returns without draining;
    // otherwise a failing server would be asked again at once, over and over.
    std::erase(inFlight_, idempotencyKey);
    if (!delivered) return; // kept, with its key, for the next contact
    std::erase_if(records_, [&](const OutboxRecord& r) { return r.idempotencyKey == idempotencyKey; });
    // A lost removal costs only a second copy the server recognises by its key: no flush here.
    Store(false);
    Drain();
}

void EventOutbox::DrainAtQuit() {
    Drain();
    const auto deadline = std::chrono::steady_clock::now() + kQuitDrain;
    // Ends early once nothing is in flight, even if failed records still wait. The steady clock
    // keeps the limit true when the system time is changed.
    while (!inFlight_.empty() && std::chrono::steady_clock::now() < deadline) {
        engine::HttpClient::Instance().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Flushed here because no later frame will commit the store.
    Store(true);
}

} // namespace services
