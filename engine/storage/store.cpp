#include "engine/storage/store.h"

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/detail/sqlite_db.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <system_error>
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

} // namespace

struct Store::Impl {
    std::filesystem::path path;
    // Declared before the statements so that they are finalised before the connection closes.
    sqlite::Db db;
    sqlite::Statement upsert;
    sqlite::Statement remove;
    KeyMap<StoreValue> values;
    KeySet pending; // keys set or deleted since the last successful flush
    bool clearAll = false;
    bool flushFailed = false; // the last flush failed and said so; the same failure is not repeated

    sqlite::Status Connect();
    sqlite::Status Load();
    sqlite::Status LoadReadOnly();
    void Disconnect() {
        upsert.reset();
        remove.reset();
        db.reset();
    }
    sqlite::Status WritePending();
    void Touch(std::string_view key) {
        if (db && pending.find(key) == pending.end()) pending.emplace(key);
    }
};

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
    while ((code = sqlite3_step(load.get())) == SQLITE_ROW) {
        const auto* rawKey = reinterpret_cast<const char*>(sqlite3_column_text(load.get(), 0));
        std::string key = rawKey != nullptr ? rawKey : "";
        switch (sqlite3_column_type(load.get(), 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(load.get(), 1);
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                Log::Warning("Store: key ", key, " holds ", number, ", outside the integer range; ignored");
                break;
            }
            values.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
            break;
        }
        case SQLITE_FLOAT:
            values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(load.get(), 1)));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(load.get(), 1));
            int size = sqlite3_column_bytes(load.get(), 1);
            values.insert_or_assign(std::move(key), std::string(text, static_cast<std::size_t>(size)));
            break;
        }
        default:
            Log::Warning("Store: key ", key, " holds a value of no known kind; ignored");
            break;
        }
    }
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

sqlite::Status Store::Impl::WritePending() {
    if (clearAll)
        if (sqlite::Status s = sqlite::Exec(db.get(), "DELETE FROM kv"); !s.Ok()) return s;
    for (const std::string& key : pending) {
        auto found = values.find(key);
        sqlite3_stmt* statement = found == values.end() ? remove.get() : upsert.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values.end()) {
            const StoreValue& value = found->second;
            if (const auto* number = std::get_if<std::int32_t>(&value))
                sqlite3_bind_int(statement, 2, *number);
            else if (const auto* real = std::get_if<float>(&value))
                sqlite3_bind_double(statement, 2, *real);
            else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite::Status s = sqlite::StepOnce(db.get(), statement); !s.Ok()) return s;
    }
    return {};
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
        std::optional<std::filesystem::path> aside = MoveAside(path);
        if (aside) {
            Log::Error("Store file ", path.string(), " is damaged (", status.message, "); moved it to ",
                       aside->string(), " and starting from defaults");
            status = impl->Connect();
        }
    }
    if (!status.Ok()) {
        // A file that could be read but not written (a read-only data directory, a full disk) still
        // holds the player's progress: what was loaded plays on in memory, and nothing is saved.
        impl->Disconnect();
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

std::int32_t Store::GetInt(std::string_view key, std::int32_t fallback) const {
    const StoreValue* value = Find(key);
    const auto* number = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return number != nullptr ? *number : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    const StoreValue* value = Find(key);
    const auto* real = value != nullptr ? std::get_if<float>(value) : nullptr;
    return real != nullptr ? *real : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    const StoreValue* value = Find(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(fallback);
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
    if (s.pending.empty() && !s.clearAll) return true;
    sqlite::Status status = sqlite::Exec(s.db.get(), "BEGIN IMMEDIATE");
    if (status.Ok()) status = s.WritePending();
    if (status.Ok()) status = sqlite::Exec(s.db.get(), "COMMIT");
    if (!status.Ok()) {
        if (!sqlite3_get_autocommit(s.db.get())) sqlite::Exec(s.db.get(), "ROLLBACK");
        if (!s.flushFailed)
            Log::Error("Store flush to ", s.path.string(), " failed (", status.message, "); ",
                       s.pending.size(), " changes stay pending in memory and are retried at each flush");
        s.flushFailed = true;
        return false;
    }
    if (s.flushFailed) Log::Info("Store flush to ", s.path.string(), " works again");
    s.flushFailed = false;
    s.pending.clear();
    s.clearAll = false;
    return true;
}

std::size_t Store::PendingCount() const {
    return impl_->pending.size() + (impl_->clearAll ? 1 : 0);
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
