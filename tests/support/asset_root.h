#pragma once
// A fresh folder searched for resources before the others, for one scope: a test writes the documents,
// pictures or settings it needs into it, and the roots (and the resource cache) are put back at the end.

#include "engine/core/resources.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace support {

class AssetRoot {
public:
    /// What is searched after the folder.
    enum class Behind { CurrentRoots, Nothing };

    /// The folder in front of the roots in use, or as the only root.
    explicit AssetRoot(Behind behind = Behind::CurrentRoots)
        : AssetRoot(behind == Behind::CurrentRoots ? engine::Resources::Roots()
                                                   : std::vector<std::string>{}) {}
    /// The folder in front of exactly `behind`.
    explicit AssetRoot(std::vector<std::string> behind) : saved_(engine::Resources::Roots()) {
        behind.insert(behind.begin(), dir_.Path().string());
        engine::Resources::SetRoots(std::move(behind));
        engine::Resources::ClearCache();
    }
    ~AssetRoot() {
        engine::Resources::SetRoots(saved_);
        engine::Resources::ClearCache();
    }
    AssetRoot(const AssetRoot&) = delete;
    AssetRoot& operator=(const AssetRoot&) = delete;

    /// The folder.
    const std::filesystem::path& Path() const { return dir_.Path(); }
    /// A path inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    /// Writes `text` to the file `path` (relative to the folder), making its folders.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path, std::ios::binary) << text;
    }

private:
    TempDir dir_;
    std::vector<std::string> saved_;
};

} // namespace support
