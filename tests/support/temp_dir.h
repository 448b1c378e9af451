#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it when it goes out of
// scope. Every file a test or a benchmark writes lands in one of these, never in the source or build tree
// or the user's folders.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace support {

class TempDir {
public:
    /// Makes "inkguard-test-XXXXXX" under the temporary folder; Path() is empty when that fails.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty() && !keep_) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The directory.
    const std::filesystem::path& Path() const { return path_; }
    /// A path inside the directory.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    /// Leaves the directory in place at the end, so that what a failing test wrote can be looked at.
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

} // namespace support
