#pragma once
// Registers the drawing components for documents: PD2_DrawingManager, PD2_Pointer, PD2_Drawing,
// PD2_FreezableElement and IgnoreCollider.

namespace game::drawing {

/// Registers every drawing component type (again is harmless).
void RegisterComponents();

} // namespace game::drawing
