#pragma once
// Registers the authored tween components for documents: TweenAnimation and PathTween.

namespace engine::tween {

/// Registers every tween component type with engine::Registry (idempotent).
void RegisterComponents();

} // namespace engine::tween
