#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it when the
// fixture ends. Shared by the storage, device and toolkit tests.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The directory.
    const std::filesystem::path& Path() const { return path_; }
    /// A path inside the directory.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace engine::testing
