#pragma once
// Where an installed game finds its assets: beside its own binary, at the path the install step put
// them (INK_INSTALLED_ASSETS, relative to the binary's folder: "../share/inkguard/assets"). A game run
// from its build tree has no such folder and keeps the build's asset roots (the source and the build's
// generated assets).

#include <filesystem>
#include <optional>

namespace app {

/// The installed asset folder beside the running binary, or nullopt when it has none.
std::optional<std::filesystem::path> InstalledAssets();
/// Makes the installed asset folder, when there is one, the only asset root.
void UseInstalledAssets();

} // namespace app
