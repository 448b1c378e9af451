#pragma once
// The persistent key/value store. Every key holds one value: a 32-bit integer, a 32-bit float or a text.
// Reads come from memory and setters only change memory. CommitInBackground writes the pending changes
// in one transaction on a worker (the frame loop calls it at the end of every frame, so a result is on
// disk a moment after it is made, without the frame waiting for the disk); Flush writes them on the
// calling thread. A crash loses at most what was never committed. A damaged file is moved aside (never
// deleted) after every row that can still be read is taken from it; the store goes on with those rows
// and leaves the player a message under kSalvageKey.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// One stored value.
using StoreValue = std::variant<std::int32_t, float, std::string>;

class Store {
public:
    /// File name of the process-wide store inside the data directory.
    static constexpr std::string_view kFileName = "prefs.sqlite";
    /// Key of the text telling the player that a damaged save was salvaged; whoever shows it deletes it.
    static constexpr std::string_view kSalvageKey = "Store.SalvageMessage";

    /// Opens or creates the store file at `path`; never fails (a store that cannot write works from memory).
    static Store Open(const std::filesystem::path& path);
    /// The process-wide store, opened on first use in the data directory.
    static Store& Instance();
    /// Starts opening the process-wide store on a worker (the data directory must be set), so that the
    /// first Instance() need not wait for the file; what the opening logged is written by that Instance().
    static void OpenInstanceEarly();
    /// Flushes and closes the process-wide store; the next Instance() opens it again.
    static void CloseInstance();
    /// The process-wide store when it is open, else null (never opens it).
    static Store* OpenedInstance();

    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;
    /// Flushes what is pending, then closes the file.
    ~Store();

    /// True when the key holds a value of any kind.
    bool HasKey(std::string_view key) const;
    /// The integer under `key`, or `fallback` when the key is missing. A whole real (6.0) or a decimal
    /// text ('6') reads as that integer, any other kind as `fallback`; either says so once in the log.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    /// The float under `key`, or `fallback` when the key is missing; an integer reads as its float, a text
    /// as `fallback`; either says so once in the log.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    /// The text under `key`, or `fallback` when the key is missing or holds a number (logged once).
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// The value under `key`, or null; valid until the next change of the store.
    const StoreValue* Find(std::string_view key) const;

    /// Stores an integer in memory (replacing any value of the key).
    void SetInt(std::string_view key, std::int32_t value);
    /// Stores a float in memory (replacing any value of the key).
    void SetFloat(std::string_view key, float value);
    /// Stores a text in memory (replacing any value of the key).
    void SetString(std::string_view key, std::string_view value);
    /// Removes one key from memory; the next flush removes it from the file.
    void DeleteKey(std::string_view key);
    /// Removes every key from memory; the next flush empties the file.
    void DeleteAll();

    /// Waits for a commit in flight, then writes every pending change in one transaction; false (and an
    /// error line, once per run of failures) when they could not be written and stay pending.
    bool Flush();
    /// Starts writing the pending changes in one transaction on a worker and returns at once; does
    /// nothing while a commit is in flight (later changes wait for the next call), when nothing is
    /// pending, or for a second after a failed commit. True when a commit was started.
    bool CommitInBackground();
    /// Waits for the commit in flight, if any; false when it failed (its changes are pending again).
    bool WaitForCommit();
    /// Number of keys changed and not yet known to be on disk.
    std::size_t PendingCount() const;
    /// Every key with its value, sorted by key.
    std::vector<std::pair<std::string, StoreValue>> Entries() const;
    /// The file behind the store.
    const std::filesystem::path& Path() const;
    /// False when the file could not be opened and the store lives in memory only.
    bool IsPersistent() const;

private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
