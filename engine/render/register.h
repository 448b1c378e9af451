#pragma once
// Registers the rendering components (Camera, SpriteRenderer, LineRenderer, ParticleSystem) for documents,
// and the sprite loader with Resources. Call once at start-up (again is harmless).

namespace engine::render {

/// Registers every rendering component type and the sprite loader.
void RegisterComponents();

} // namespace engine::render
