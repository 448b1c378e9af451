/*
 * Ties each drawing component type to a name in the engine's registry, with one call per type.
 */
#include "game/drawing/register.h"

#include "engine/core/registry.h"
#include "game/drawing/ignore_collider.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/drawing/pd2_freezable_element.h"
#include "game/drawing/pd2_pointer.h"

namespace game::drawing {

void RegisterComponents() {
    using namespace JX_PhysicsDraw2D;
    // The string is the name documents use, so it has to stay the same when a class is renamed, or
    // existing documents no longer match.
    engine::Registry::Register<PD2_DrawingManager>("PD2_DrawingManager");
    engine::Registry::Register<PD2_Pointer>("PD2_Pointer");
    engine::Registry::Register<PD2_Drawing>("PD2_Drawing");
    engine::Registry::Register<PD2_FreezableElement>("PD2_FreezableElement");
    engine::Registry::Register<IgnoreCollider>("IgnoreCollider");
}

} // namespace game::drawing
