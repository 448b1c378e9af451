#pragma once
// The user data directory: where the store, the install identifier, logs and the stand-in SDKs' sinks
// live. `--data-dir` sets it; otherwise it is $XDG_DATA_HOME/inkguard, or ~/.local/share/inkguard.

#include <filesystem>

namespace engine::DataDir {

/// Uses `path` as the data directory from now on (created on the next Get).
void Set(const std::filesystem::path& path);

/// The data directory, created on demand; logs an error when it cannot be created.
std::filesystem::path Get();

} // namespace engine::DataDir
