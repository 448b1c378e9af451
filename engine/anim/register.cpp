/*
 * Ties the type names used in documents to the two skeleton component classes, after registering
 * the skeleton loader.
 */
#include "engine/anim/register.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/registry.h"

namespace engine::anim {

void RegisterComponents() {
    RegisterSkeletonLoader();
    Registry::Register<SkeletonAnimation>("SkeletonAnimation");
    Registry::Register<SkeletonGraphic>("SkeletonGraphic");
}

} // namespace engine::anim
