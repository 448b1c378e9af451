#pragma once
// Registers the physics components for documents: Rigidbody2D, CircleCollider2D, BoxCollider2D,
// PolygonCollider2D, EdgeCollider2D and TargetJoint2D, with their serialised fields.

namespace engine::physics {

/// Registers every physics component type (calling it again does nothing).
void RegisterComponents();

} // namespace engine::physics
