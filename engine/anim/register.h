#pragma once
// Registers the skeleton components (SkeletonAnimation, SkeletonGraphic) for documents, and the skeleton
// loader with Resources. Call once at start-up (again is harmless).

namespace engine::anim {

/// Registers every skeleton component type and the skeleton loader.
void RegisterComponents();

} // namespace engine::anim
