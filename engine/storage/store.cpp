#include "engine/storage/store.h"

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/detail/sqlite_db.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class Value> using KeyMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// `value` carries no declared type on purpose: without column affinity SQLite keeps each value's own
// storage class (INTEGER, REAL, TEXT), which is how the three kinds are told apart on loading.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr std::string_view kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kLoad = "SELECT key, value FROM kv";
constexpr const char* kHasTable = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'";

// A file we cannot read as our store (corrupt, not a database, or tables of another shape): it is moved
// aside, never deleted. Busy, permission and I/O failures leave the file where it is.
bool IsDamage(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

std::string Stamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Renames the file and its WAL companions to "<name>.damaged-<time>[-n]"; false when the main file stays.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    std::filesystem::path aside;
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        std::string suffix = ".damaged-";
        suffix.append(Stamp());
        if (attempt > 0) suffix.append("-").append(std::to_string(attempt));
        aside = path;
        aside += suffix;
        if (!std::filesystem::exists(aside, error)) break;
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("Cannot move the damaged store ", path.string(), " aside: ", error.message());
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = path, to = aside;
        from += companion;
        to += companion;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
    }
    return aside;
}

// One transaction's worth of changes: the value each key had when the commit was started (none: the
// key is deleted), and whether the file is emptied first.
struct Changes {
    bool clearAll = false;
    std::vector<std::pair<std::string, std::optional<StoreValue>>> rows;
};

// Reads the row under `statement` into `values`; false when its value is of no kind we keep.
bool ReadRow(sqlite3_stmt* statement, KeyMap<StoreValue>& values) {
    const auto* rawKey = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string key = rawKey != nullptr ? rawKey : "";
    switch (sqlite3_column_type(statement, 1)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(statement, 1);
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            Log::Warning("Store: key ", key, " holds ", number, ", outside the integer range; ignored");
            return false;
        }
        values.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
        return true;
    }
    case SQLITE_FLOAT:
        values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(statement, 1)));
        return true;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        int size = sqlite3_column_bytes(statement, 1);
        values.insert_or_assign(std::move(key), std::string(text, static_cast<std::size_t>(size)));
        return true;
    }
    default:
        Log::Warning("Store: key ", key, " holds a value of no known kind; ignored");
        return false;
    }
}

// What could still be read from a damaged file, and how many entries it seemed to hold.
struct Salvage {
    KeyMap<StoreValue> values;
    std::size_t seen = 0;
};

// Keeps every row read before the first error. The table's own b-tree is walked (NOT INDEXED) so that
// a damaged key index hides nothing, forwards and then backwards so that the rows behind a damaged page
// are reached from the other end. Opened read-only: the file is set aside exactly as it was.
Salvage SalvageRows(const std::filesystem::path& path) {
    Salvage salvage;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite::Db db(raw);
    if (code != SQLITE_OK) return salvage;
    KeySet keys;
    for (const char* sql : {"SELECT key, value FROM kv NOT INDEXED",
                            "SELECT key, value FROM kv NOT INDEXED ORDER BY rowid DESC"}) {
        sqlite::Statement statement;
        if (!sqlite::Prepare(db.get(), sql, statement).Ok()) continue;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
            if (key == nullptr || !keys.emplace(key).second) continue;
            ReadRow(statement.get(), salvage.values);
        }
    }
    salvage.seen = keys.size();
    // The key index may still count rows whose table pages are gone: entries that were not recovered.
    for (const char* sql : {"SELECT count(*) FROM kv NOT INDEXED", "SELECT count(key) FROM kv"}) {
        std::string text;
        if (!sqlite::QueryText(db.get(), sql, text).Ok()) continue;
        std::size_t count = 0;
        std::from_chars(text.data(), text.data() + text.size(), count);
        salvage.seen = std::max(salvage.seen, count);
    }
    return salvage;
}

sqlite::Status RollBackOn(sqlite3* db, sqlite::Status status) {
    if (!status.Ok() && !sqlite3_get_autocommit(db)) sqlite::Exec(db, "ROLLBACK");
    return status;
}

} // namespace

struct Store::Impl {
    std::filesystem::path path;
    // Declared before the statements so that they are finalised before the connection closes.
    sqlite::Db db;
    sqlite::Statement upsert;
    sqlite::Statement remove;
    KeyMap<StoreValue> values;
    KeySet pending; // keys set or deleted since the changes in flight were taken
    bool clearAll = false;
    bool flushFailed = false; // the last commit failed and said so; the same failure is not repeated
    mutable KeySet misread;   // keys read as another kind than they hold, already logged
    // The commit worker, started with the first background commit. While a commit is in flight the
    // worker alone uses the connection and `inFlightChanges`; the main thread waits for `done` first.
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool inFlight = false; // main thread only: a commit was handed over and not yet settled
    bool jobReady = false, jobDone = false, quit = false; // under `mutex`
    sqlite::Status jobStatus;
    Changes inFlightChanges;
    std::chrono::steady_clock::time_point retryAt{};

    ~Impl() {
        if (!worker.joinable()) return;
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        worker.join();
    }
    void RunWorker() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return jobReady || quit; });
            if (quit) return;
            jobReady = false;
            lock.unlock();
            sqlite::Status status = Write(inFlightChanges);
            lock.lock();
            jobStatus = std::move(status);
            jobDone = true;
            wake.notify_all();
        }
    }
    bool CommitDone() {
        std::lock_guard lock(mutex);
        return jobDone;
    }

    sqlite::Status Connect();
    sqlite::Status Load();
    sqlite::Status LoadReadOnly();
    void Disconnect() {
        upsert.reset();
        remove.reset();
        db.reset();
    }
    void Touch(std::string_view key) {
        if (db && pending.find(key) == pending.end()) pending.emplace(key);
    }
    bool HasPending() const { return clearAll || !pending.empty(); }
    Changes TakePending();
    sqlite::Status Write(const Changes& changes);
    bool Finish(const sqlite::Status& status, Changes& changes);
    bool Settle();
    template <class... Parts> void Misread(std::string_view key, const Parts&... parts) const {
        if (misread.emplace(key).second) Log::Warning("Store: key ", key, parts...);
    }
};

Changes Store::Impl::TakePending() {
    Changes changes;
    changes.clearAll = clearAll;
    changes.rows.reserve(pending.size());
    for (const std::string& key : pending) {
        auto found = values.find(key);
        changes.rows.emplace_back(key, found == values.end() ? std::nullopt
                                                             : std::optional<StoreValue>(found->second));
    }
    pending.clear();
    clearAll = false;
    return changes;
}

// Runs on the main thread or on the commit worker, never on both at once; it touches only the
// connection, its statements and `changes`.
sqlite::Status Store::Impl::Write(const Changes& changes) {
    sqlite3* handle = db.get();
    sqlite::Status status = sqlite::Exec(handle, "BEGIN IMMEDIATE");
    if (status.Ok() && changes.clearAll) status = sqlite::Exec(handle, "DELETE FROM kv");
    for (const auto& [key, value] : changes.rows) {
        if (!status.Ok()) break;
        sqlite3_stmt* statement = value ? upsert.get() : remove.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* number = std::get_if<std::int32_t>(&*value))
                sqlite3_bind_int(statement, 2, *number);
            else if (const auto* real = std::get_if<float>(&*value))
                sqlite3_bind_double(statement, 2, *real);
            else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        status = sqlite::StepOnce(handle, statement);
    }
    if (status.Ok()) status = sqlite::Exec(handle, "COMMIT");
    return RollBackOn(handle, std::move(status));
}

// A failed commit's keys are pending again: the next commit writes their values as they are by then.
bool Store::Impl::Finish(const sqlite::Status& status, Changes& changes) {
    if (!status.Ok()) {
        clearAll = clearAll || changes.clearAll;
        for (auto& row : changes.rows)
            pending.insert(std::move(row.first));
        if (!flushFailed)
            Log::Error("Store flush to ", path.string(), " failed (", status.message, "); ", pending.size(),
                       " changes stay pending in memory and are retried at each flush");
        flushFailed = true;
        retryAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    } else if (flushFailed) {
        Log::Info("Store flush to ", path.string(), " works again");
        flushFailed = false;
    }
    changes = {};
    return status.Ok();
}

bool Store::Impl::Settle() {
    if (!inFlight) return true;
    sqlite::Status status;
    {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return jobDone; });
        jobDone = false;
        status = std::move(jobStatus);
    }
    inFlight = false;
    return Finish(status, inFlightChanges);
}

sqlite::Status Store::Impl::Connect() {
    if (sqlite::Status s = sqlite::OpenFile(path, db); !s.Ok()) return s;
    sqlite3_busy_timeout(db.get(), 200);
    // Everything that only reads comes first, so that a file we refuse is moved aside exactly as it was.
    std::string text;
    if (sqlite::Status s = sqlite::QueryText(db.get(), "PRAGMA quick_check", text); !s.Ok()) return s;
    if (text != "ok") return {SQLITE_CORRUPT, "quick_check: " + text};
    if (sqlite::Status s = sqlite::QueryText(db.get(), kHasTable, text); !s.Ok()) return s;
    if (text != "0")
        if (sqlite::Status s = Load(); !s.Ok()) return s;
    if (sqlite::Status s = sqlite::QueryText(db.get(), "PRAGMA journal_mode=WAL", text); !s.Ok()) return s;
    // Some file systems cannot share the WAL index; the rollback journal is slower but just as safe.
    if (text != "wal") Log::Warning("Store ", path.string(), " runs in journal mode ", text, ", not wal");
    // A committed flush must survive a power cut too, not only a killed process.
    if (sqlite::Status s = sqlite::Exec(db.get(), "PRAGMA synchronous=FULL"); !s.Ok()) return s;
    if (sqlite::Status s = sqlite::Exec(db.get(), kSchema); !s.Ok()) return s;
    if (sqlite::Status s = sqlite::Prepare(db.get(), kUpsert, upsert); !s.Ok()) return s;
    return sqlite::Prepare(db.get(), kDelete, remove);
}

sqlite::Status Store::Impl::Load() {
    sqlite::Statement load;
    if (sqlite::Status s = sqlite::Prepare(db.get(), kLoad, load); !s.Ok()) return s;
    int code;
    while ((code = sqlite3_step(load.get())) == SQLITE_ROW)
        ReadRow(load.get(), values);
    if (code != SQLITE_DONE) return {code, sqlite3_errmsg(db.get())};
    return {};
}

// For a file we may not write. A read-only connection to a WAL file still needs its shared-memory
// companion; when that cannot be created either, the file is read as immutable (its main file only,
// which holds everything up to the last checkpoint).
sqlite::Status Store::Impl::LoadReadOnly() {
    std::string uri = "file:";
    for (char ch : path.string()) {
        if (ch == '%' || ch == '?' || ch == '#')
            uri += ch == '%' ? "%25" : ch == '?' ? "%3f" : "%23";
        else
            uri += ch;
    }
    sqlite::Status status;
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        int code =
            sqlite3_open_v2((uri + query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db.reset(raw);
        std::string text;
        if (code != SQLITE_OK)
            status = {code, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
        else
            status = sqlite::QueryText(db.get(), kHasTable, text);
        if (!status.Ok()) continue;
        values.clear();
        return text == "0" ? status : Load();
    }
    return status;
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::Store(Store&& other) noexcept = default;
Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        if (impl_) Flush();
        impl_ = std::move(other.impl_);
    }
    return *this;
}
Store::~Store() {
    if (impl_) Flush();
}

Store Store::Open(const std::filesystem::path& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    sqlite::Status status = impl->Connect();
    if (!status.Ok() && IsDamage(status.code)) {
        impl->Disconnect();
        impl->values.clear();
        Salvage salvage = SalvageRows(path);
        std::optional<std::filesystem::path> aside = MoveAside(path);
        std::size_t recovered = salvage.values.size();
        if (aside) {
            Log::Error("Store file ", path.string(), " is damaged (", status.message, "); moved it to ",
                       aside->string(), " and recovered ", recovered, " of ", salvage.seen, " entries");
            status = impl->Connect();
        }
        // Without a new file the recovered entries still play on, in memory.
        for (auto& [key, value] : salvage.values) {
            impl->values.insert_or_assign(key, std::move(value));
            impl->Touch(key);
        }
        if (aside && status.Ok()) {
            std::string message = "Your save was damaged; " + std::to_string(recovered) + " of " +
                                  std::to_string(salvage.seen) + " entries were recovered";
            impl->values.insert_or_assign(std::string(kSalvageKey), std::move(message));
            impl->Touch(kSalvageKey);
            Changes changes = impl->TakePending();
            impl->Finish(impl->Write(changes), changes);
        }
    }
    if (!status.Ok()) {
        // A file that could be read but not written (a read-only data directory, a full disk) still
        // holds the player's progress: what was loaded plays on in memory, and nothing is saved.
        impl->Disconnect();
        impl->pending.clear();
        if (impl->values.empty() && !IsDamage(status.code) && std::filesystem::exists(path)) {
            if (!impl->LoadReadOnly().Ok()) impl->values.clear();
            impl->Disconnect();
        }
        if (impl->values.empty())
            Log::Error("Store file ", path.string(), " cannot be used (", status.message,
                       "); keeping values in memory only, saving is off");
        else
            Log::Error("Store file ", path.string(), " cannot be written (", status.message,
                       "); playing on with the ", impl->values.size(), " values it holds, saving is off");
        impl->Disconnect();
    }
    return Store(std::move(impl));
}

namespace {
std::unique_ptr<Store>& InstanceSlot() {
    // Touch the log first: statics die in reverse order of construction, and the store's last flush at
    // exit may still write a line.
    Log::Count(LogLevel::Info);
    static std::unique_ptr<Store> slot;
    return slot;
}

// The process-wide store being opened on a worker, for the file at `path`.
struct Opening {
    std::filesystem::path path;
    std::future<std::pair<Store, std::vector<LogLine>>> result;
};

Opening& OpeningSlot() {
    Log::Count(LogLevel::Info); // as above: the log outlives a store never taken
    static Opening opening;
    return opening;
}

// The store the worker opened, with its lines written; nullopt when none was being opened.
std::optional<Store> TakeOpened(std::filesystem::path& path) {
    Opening& opening = OpeningSlot();
    if (!opening.result.valid()) return std::nullopt;
    auto [store, lines] = opening.result.get();
    Log::WriteAll(lines);
    path = opening.path;
    return std::optional<Store>(std::move(store));
}
} // namespace

void Store::OpenInstanceEarly() {
    Opening& opening = OpeningSlot();
    if (InstanceSlot() || opening.result.valid()) return;
    opening.path = DataDir::Get() / kFileName;
    opening.result = std::async(std::launch::async, [path = opening.path] {
        Log::Deferral deferral;
        Store store = Open(path);
        return std::make_pair(std::move(store), deferral.Take());
    });
}

Store& Store::Instance() {
    std::unique_ptr<Store>& slot = InstanceSlot();
    if (!slot) {
        const std::filesystem::path path = DataDir::Get() / kFileName;
        std::filesystem::path openedFor;
        // One opened for a data directory set differently since is closed again, unused.
        if (std::optional<Store> opened = TakeOpened(openedFor); opened && openedFor == path)
            slot = std::make_unique<Store>(std::move(*opened));
        if (!slot) slot = std::make_unique<Store>(Open(path));
    }
    return *slot;
}

Store* Store::OpenedInstance() {
    return InstanceSlot().get();
}

void Store::CloseInstance() {
    std::filesystem::path unused;
    TakeOpened(unused);
    InstanceSlot().reset();
}

bool Store::HasKey(std::string_view key) const {
    return impl_->values.find(key) != impl_->values.end();
}

const StoreValue* Store::Find(std::string_view key) const {
    auto found = impl_->values.find(key);
    return found == impl_->values.end() ? nullptr : &found->second;
}

namespace {
// A real or a text that stands for a whole 32-bit integer, written as one.
std::optional<std::int32_t> AsWhole(const StoreValue& value) {
    if (const auto* real = std::get_if<float>(&value)) {
        double whole = std::trunc(static_cast<double>(*real));
        if (!std::isfinite(*real) || whole != *real || whole < std::numeric_limits<std::int32_t>::min() ||
            whole > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(whole);
    }
    const std::string& text = std::get<std::string>(value);
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

const char* KindName(const StoreValue& value) {
    return std::holds_alternative<std::int32_t>(value) ? "an integer"
           : std::holds_alternative<float>(value)      ? "a real"
                                                       : "a text";
}
} // namespace

std::int32_t Store::GetInt(std::string_view key, std::int32_t fallback) const {
    const StoreValue* value = Find(key);
    if (value == nullptr) return fallback;
    if (const auto* number = std::get_if<std::int32_t>(value)) return *number;
    if (std::optional<std::int32_t> whole = AsWhole(*value)) {
        impl_->Misread(key, " holds ", KindName(*value), " where an integer is expected; reading it as ",
                       *whole);
        return *whole;
    }
    impl_->Misread(key, " holds ", KindName(*value), " that is not a whole 32-bit integer; using ", fallback);
    return fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    const StoreValue* value = Find(key);
    if (value == nullptr) return fallback;
    if (const auto* real = std::get_if<float>(value)) return *real;
    if (const auto* number = std::get_if<std::int32_t>(value)) {
        impl_->Misread(key, " holds an integer where a real is expected; reading it as ", *number);
        return static_cast<float>(*number);
    }
    impl_->Misread(key, " holds a text where a real is expected; using ", fallback);
    return fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    const StoreValue* value = Find(key);
    if (value == nullptr) return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    impl_->Misread(key, " holds ", KindName(*value), " where a text is expected; using the default");
    return std::string(fallback);
}

void Store::SetInt(std::string_view key, std::int32_t value) {
    impl_->values.insert_or_assign(std::string(key), value);
    impl_->Touch(key);
}

void Store::SetFloat(std::string_view key, float value) {
    impl_->values.insert_or_assign(std::string(key), value);
    impl_->Touch(key);
}

void Store::SetString(std::string_view key, std::string_view value) {
    impl_->values.insert_or_assign(std::string(key), std::string(value));
    impl_->Touch(key);
}

void Store::DeleteKey(std::string_view key) {
    auto found = impl_->values.find(key);
    if (found == impl_->values.end()) return;
    impl_->values.erase(found);
    impl_->Touch(key);
}

void Store::DeleteAll() {
    impl_->values.clear();
    impl_->pending.clear();
    impl_->clearAll = impl_->db != nullptr;
}

bool Store::Flush() {
    Impl& s = *impl_;
    if (!s.db) return false;
    bool settled = s.Settle();
    if (!s.HasPending()) return settled;
    Changes changes = s.TakePending();
    return s.Finish(s.Write(changes), changes);
}

bool Store::CommitInBackground() {
    Impl& s = *impl_;
    if (!s.db) return false;
    if (s.inFlight) {
        if (!s.CommitDone()) return false;
        s.Settle();
    }
    if (!s.HasPending() || std::chrono::steady_clock::now() < s.retryAt) return false;
    s.inFlightChanges = s.TakePending();
    if (!s.worker.joinable()) s.worker = std::thread([&s] { s.RunWorker(); });
    {
        std::lock_guard lock(s.mutex);
        s.jobReady = true;
    }
    s.inFlight = true;
    s.wake.notify_all();
    return true;
}

bool Store::WaitForCommit() {
    return impl_->Settle();
}

std::size_t Store::PendingCount() const {
    const Impl& s = *impl_;
    return s.pending.size() + (s.clearAll ? 1 : 0) + s.inFlightChanges.rows.size() +
           (s.inFlightChanges.clearAll ? 1 : 0);
}

std::vector<std::pair<std::string, StoreValue>> Store::Entries() const {
    std::vector<std::pair<std::string, StoreValue>> entries(impl_->values.begin(), impl_->values.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

const std::filesystem::path& Store::Path() const {
    return impl_->path;
}

bool Store::IsPersistent() const {
    return impl_->db != nullptr;
}

} // namespace engine
