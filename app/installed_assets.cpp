#include "app/installed_assets.h"

#include "engine/core/resources.h"

namespace app {

std::optional<std::filesystem::path> InstalledAssets() {
    std::error_code ec;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || binary.empty()) return std::nullopt;
    const std::filesystem::path assets = (binary.parent_path() / INK_INSTALLED_ASSETS).lexically_normal();
    // The catalogue is what every run reads first: a folder without it is not the game's assets.
    if (!std::filesystem::is_regular_file(assets / "Data" / "DataManager.json", ec)) return std::nullopt;
    return assets;
}

void UseInstalledAssets() {
    if (auto assets = InstalledAssets()) engine::Resources::SetRoots({assets->string()});
}

} // namespace app
