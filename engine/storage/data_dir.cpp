/*
 * Keeps the data directory's path in one static value; Get fills in a default when none is set and
 * makes sure the directory exists on each call.
 */
#include "engine/storage/data_dir.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <system_error>

namespace engine::DataDir {
namespace {

std::filesystem::path& Chosen() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "inkguard";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local/share/inkguard";
    // Last resort when neither variable is usable: a folder under the working directory.
    return std::filesystem::current_path() / "inkguard-data";
}

} // namespace

void Set(const std::filesystem::path& path) {
    Chosen() = path;
}

std::filesystem::path Get() {
    std::filesystem::path& path = Chosen();
    // The default is stored, so later changes to the environment have no effect; setting an empty
    // path makes the next Get work it out again.
    if (path.empty()) path = DefaultPath();
    std::error_code error;
    // The error_code form reports failure without throwing, and an existing directory is no error.
    // The path is returned even after a failure.
    std::filesystem::create_directories(path, error);
    if (error) Log::Error("Cannot create the data directory ", path.string(), ": ", error.message());
    return path;
}

} // namespace engine::DataDir
