/*
 * Enters seven physics component types in the component registry, each under a text name spelled
 * like its class. The type goes in as the template argument and the name as a plain string, so a
 * new component needs both kept in step by hand.
 */
#include "engine/physics/register.h"

#include "engine/core/registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

namespace engine::physics {

void RegisterComponents() {
    Registry::Register<Rigidbody2D>("Rigidbody2D");
    Registry::Register<CircleCollider2D>("CircleCollider2D");
    Registry::Register<BoxCollider2D>("BoxCollider2D");
    Registry::Register<PolygonCollider2D>("PolygonCollider2D");
    Registry::Register<EdgeCollider2D>("EdgeCollider2D");
    Registry::Register<TargetJoint2D>("TargetJoint2D");
    Registry::Register<HingeJoint2D>("HingeJoint2D");
}

} // namespace engine::physics
