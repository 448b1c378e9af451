#pragma once
// The resources levels 6–20 of the first map are played with until the lead wires them in: the shipped
// catalogue with those levels appended to map 1, and the corgi as the equipped dog. Written into a
// folder that is then laid over the resource roots.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace actors_test {

inline constexpr int kFirstActorLevel = 6;
inline constexpr int kLastActorLevel = 20;

/// Prepares an asset overlay under `root` (searched before the shipped assets). The shipped catalogue
/// already lists levels 1–20 and the first skin's dog is the equipped one, so it starts empty; tests
/// drop replacement files into it.
inline void WriteActorLevelOverlay(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Dogs");
}

} // namespace actors_test
