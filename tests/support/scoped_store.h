#pragma once
// The process-wide store opened from a fresh data directory for one scope: what a test saves lands in its
// own temporary folder and is flushed and closed at the end.

#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <string>

namespace support {

class ScopedStore {
public:
    /// Closes any open store and points the data directory at a fresh folder.
    ScopedStore() {
        engine::Store::CloseInstance();
        engine::DataDir::Set(dir_.Path());
    }
    /// Flushes and closes the store and forgets the folder.
    ~ScopedStore() {
        engine::Store::CloseInstance();
        engine::DataDir::Set({});
    }
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;

    /// Closes the store as quitting does; the next use opens it again, like a new run.
    void Restart() { engine::Store::CloseInstance(); }
    /// The data directory.
    const std::filesystem::path& Path() const { return dir_.Path(); }
    /// A path inside the data directory.
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

private:
    TempDir dir_;
};

} // namespace support
