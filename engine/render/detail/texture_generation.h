#pragma once
// Internal: which display generation textures belong to. Bumped whenever a display's renderer goes away,
// so textures made for it stop touching the freed SDL handle.

#include <cstdint>

namespace engine::render::detail {

/// The generation of the live renderer (0 when none).
std::uint64_t RendererGeneration();
/// Starts a new generation for a renderer that was just made; returns it.
std::uint64_t BeginRendererGeneration();
/// Marks the live renderer as gone.
void EndRendererGeneration();

} // namespace engine::render::detail
